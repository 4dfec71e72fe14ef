#pragma once
// What the running program is: editor (development) or player build, the platform, the
// screen, the data folders, and a quit request.
#include <filesystem>
#include <string>
#include <vector>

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

    // Opens an address in the desktop's browser. The window back-end installs the opener; a
    // headless run only logs the address. Every address asked for is kept for tests.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(void (*opener)(const std::string& url));
    static const std::vector<std::string>& openedUrls();

    // The program went to the background (its window minimised) or came back; like focus, a
    // change belongs to the frame after it was reported.
    static bool isInBackground();
    static void SetInBackground(bool background);
    static bool wentToBackgroundThisFrame();
    static bool cameFromBackgroundThisFrame();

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
    // The display's refresh rate in hertz (60 when unknown, as a headless run's).
    static int refreshRate();
    static void SetRefreshRate(int hz);
    static bool fullScreen();
    static void SetFullScreen(bool full);
    // The screen never dims while the game runs (a desktop ignores it; kept for the call).
    static void SetNeverSleep(bool never);
    static bool neverSleep();
};

}  // namespace engine
