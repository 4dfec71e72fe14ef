#pragma once
// What the running program is: editor (development) or player build, the platform, the
// screen, the data folders, and a quit request.
#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, Android, IPhonePlayer, WebGL, WindowsPlayer };

class Application {
public:
    static bool isEditor();
    static void SetEditor(bool editor);
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static bool isHeadless();
    static void SetHeadless(bool headless);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Whether the window has the player's attention. The platform reports changes; the frame
    // in which the focus went (or came back) reads focusLostThisFrame (focusGainedThisFrame),
    // so a game can pause itself from its own per-frame code.
    static bool isFocused();
    // Reported between frames (after one frame's updates), a change belongs to the next frame.
    static void SetFocused(bool focused, bool between_frames = false);
    static bool focusLostThisFrame();
    static bool focusGainedThisFrame();

    static std::filesystem::path persistentDataPath();  // the profile and analytics
    static std::filesystem::path temporaryCachePath();  // screenshots, shared files
    static void SetDataPaths(std::filesystem::path data, std::filesystem::path cache);

    static void Quit(int exit_code = 0);
    static bool QuitRequested();
    static int ExitCode();

    static void Reset();
};

// The (virtual, when headless) screen.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    static float dpi();
    static bool fullScreen();
    static void SetFullScreen(bool full);
    // The screen never dims while the game runs (a desktop ignores it; kept for the call).
    static void SetNeverSleep(bool never);
    static bool neverSleep();
};

}  // namespace engine
