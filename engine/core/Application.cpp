#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// An empty variable counts as unset. XDG_CACHE_HOME=/c gives /c/rotten-road; without it, HOME=/h
// gives /h/.cache/rotten-road. With neither, the path is relative to the working directory. The
// folder is not created here.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v) return std::filesystem::path(v) / "rotten-road";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback / "rotten-road";
}

struct AppState {
    bool editor = false;
    bool headless = false;
    int target_fps = -1;
    bool focused = true;
    int focus_changed_frame = -1;
    std::filesystem::path data = XdgFolder("XDG_DATA_HOME", ".local/share");
    std::filesystem::path cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    bool quit = false;
    int exit_code = 0;
    int width = 1280;
    int height = 720;
    bool full_screen = false;
    bool never_sleep = false;
    int refresh_rate = 60;
    void (*url_opener)(const std::string&) = nullptr;
    std::vector<std::string> opened_urls;
    bool background = false;
    int background_changed_frame = -1;
};

AppState& S() {
    static AppState state;
    return state;
}

}  // namespace

bool Application::isEditor() {
    return S().editor;
}
void Application::SetEditor(bool editor) {
    S().editor = editor;
}
RuntimePlatform Application::platform() {
    return S().editor ? RuntimePlatform::LinuxEditor : RuntimePlatform::LinuxPlayer;
}
bool Application::isMobilePlatform() {
    return false;
}
bool Application::isHeadless() {
    return S().headless;
}
void Application::SetHeadless(bool headless) {
    S().headless = headless;
}
int Application::targetFrameRate() {
    return S().target_fps;
}
void Application::SetTargetFrameRate(int fps) {
    S().target_fps = fps;
}
bool Application::isFocused() {
    return S().focused;
}

void Application::SetFocused(bool focused, bool between_frames) {
    // A repeated report must not renew the stamp, or the same change would show again in a later
    // frame.
    if (S().focused == focused) return;
    S().focused = focused;
    // A change reported after frame 10's updates is stamped 11 and becomes visible once BeginFrame
    // raises the count to 11.
    S().focus_changed_frame = Time::frameCount() + (between_frames ? 1 : 0);
}

bool Application::focusLostThisFrame() {
    return !S().focused && S().focus_changed_frame == Time::frameCount();
}
bool Application::focusGainedThisFrame() {
    return S().focused && S().focus_changed_frame == Time::frameCount();
}

std::filesystem::path Application::persistentDataPath() {
    return S().data;
}
std::filesystem::path Application::temporaryCachePath() {
    return S().cache;
}

void Application::SetDataPaths(std::filesystem::path data, std::filesystem::path cache) {
    S().data = std::move(data);
    S().cache = std::move(cache);
}

void Application::OpenURL(const std::string& url) {
    S().opened_urls.push_back(url);
    if (url.empty()) return;
    Log::Info("Open URL: " + url);
    if (S().url_opener) S().url_opener(url);
}

void Application::SetUrlOpener(void (*opener)(const std::string& url)) {
    S().url_opener = opener;
}

const std::vector<std::string>& Application::openedUrls() {
    return S().opened_urls;
}

bool Application::isInBackground() {
    return S().background;
}

void Application::SetInBackground(bool background) {
    if (S().background == background) return;
    S().background = background;
    S().background_changed_frame = Time::frameCount() + 1;
}

bool Application::wentToBackgroundThisFrame() {
    return S().background && S().background_changed_frame == Time::frameCount();
}

bool Application::cameFromBackgroundThisFrame() {
    return !S().background && S().background_changed_frame == Time::frameCount();
}

void Application::Quit(int exit_code) {
    S().quit = true;
    S().exit_code = exit_code;
}

bool Application::QuitRequested() {
    return S().quit;
}
int Application::ExitCode() {
    return S().exit_code;
}

void Application::Reset() {
    // The folders outlive a reset. They are copied first because a new AppState reads the
    // environment again, which would undo SetDataPaths.
    auto data = S().data, cache = S().cache;
    S() = AppState{};
    S().data = data;
    S().cache = cache;
}

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}

void Screen::SetResolution(int width, int height) {
    // Both sizes must be positive or neither changes: (800, 0) leaves the old width too.
    if (width > 0 && height > 0) {
        S().width = width;
        S().height = height;
    }
}

float Screen::dpi() {
    return 96.0f;
}
int Screen::refreshRate() {
    return S().refresh_rate;
}
void Screen::SetRefreshRate(int hz) {
    if (hz > 0) S().refresh_rate = hz;
}
bool Screen::fullScreen() {
    return S().full_screen;
}
void Screen::SetFullScreen(bool full) {
    S().full_screen = full;
}
void Screen::SetNeverSleep(bool never) {
    S().never_sleep = never;
}
bool Screen::neverSleep() {
    return S().never_sleep;
}

}  // namespace engine
