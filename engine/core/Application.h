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

    static std::filesystem::path persistentDataPath();  // the profile and analytics
    static std::filesystem::path temporaryCachePath();   // screenshots, shared files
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
