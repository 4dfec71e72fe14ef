#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Stick deflection that counts as a press.
constexpr Sint16 kStickPress = 16000;

float StickAxis(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Key presses and releases both pass through here, so a release erases exactly the string its
// press inserted. A null name gives an empty string.
std::string KeyName(const char* sdl_name) {
    std::string name = sdl_name ? sdl_name : "";
    // tolower is undefined for negative values, so the bytes of non-ASCII key names go in as
    // unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::set<std::string> keys;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    bool focused = true;
    bool full_screen = false;  // what the window was last set to
    int width = 0, height = 0;
    Vector2 scroll{0, 0};
    // Buttons pressed since the last poll: a click whose press and release both fall between two
    // frames (a touchpad tap, a quick click) still reaches the game as one frame held.
    Uint32 pressed_since_poll = 0;
    std::set<std::string> keys_pressed_since_poll;  // the same for keys tapped between frames
    std::string text;                               // entered since the last poll
    std::vector<std::string> key_presses;           // every key down since the last poll, repeats too
    bool text_input = false;                        // SDL's text entry is on

    // SDL's text entry follows the game's wish (a focused text field).
    void SyncTextInput() {
        if (Input::textInputActive() == text_input) return;
        text_input = Input::textInputActive();
        if (text_input)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    void Paste() {
        if (!SDL_HasClipboardText()) return;
        char* clip = SDL_GetClipboardText();
        if (clip) text += clip;
        SDL_free(clip);
    }

    void UpdateSize() {
        SDL_GL_GetDrawableSize(window, &width, &height);
        Screen::SetResolution(width, height);
    }

    SDL_Joystick* virtual_pad = nullptr;  // a scripted run's controller
    int virtual_index = -1;

    void AddController(int device_index) {
        if (!SDL_IsGameController(device_index)) return;
        // Plugged in by us and then announced by SDL: one controller, opened once.
        if (controllers.count(SDL_JoystickGetDeviceInstanceID(device_index))) return;
        SDL_GameController* pad = SDL_GameControllerOpen(device_index);
        if (!pad) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        controllers[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
    }

    // An ID that was never opened, such as a plain joystick's, is ignored.
    void RemoveController(SDL_JoystickID id) {
        auto it = controllers.find(id);
        if (it == controllers.end()) return;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
        Log::Info("Game controller disconnected");
    }

    // Gamepads press keys of their own ("gamepad a", "gamepad left"), so the game maps them
    // to its buttons the same way it maps the keyboard.
    void PadKeys(std::set<std::string>& out, Vector2* stick) const {
        for (const auto& [id, pad] : controllers) {
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
                auto button = static_cast<SDL_GameControllerButton>(b);
                if (SDL_GameControllerGetButton(pad, button))
                    out.insert("gamepad " + KeyName(SDL_GameControllerGetStringForButton(button)));
            }
            Sint16 x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
            Sint16 y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
            // The stick of the most pushed pad; SDL's y grows downwards, ours up.
            Vector2 v(StickAxis(x), -StickAxis(y));
            if (v.sqrMagnitude() > stick->sqrMagnitude()) *stick = v;
            if (x < -kStickPress) out.insert("gamepad left");
            if (x > kStickPress) out.insert("gamepad right");
            if (y < -kStickPress) out.insert("gamepad up");
            if (y > kStickPress) out.insert("gamepad down");
            if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kStickPress)
                out.insert("gamepad righttrigger");
            if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kStickPress)
                out.insert("gamepad lefttrigger");
        }
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        *error = std::string("SDL could not start its video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL's off-screen and dummy drivers open a "window" nobody can see: that is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        *error = std::string("there is no display (SDL video driver: ") + driver + ")";
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Full screen stays up when the player switches away; the game pauses instead.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (!impl->window) {
        *error = std::string("the window could not open: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(impl->window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Adaptive vsync where the driver has it, else plain vsync.
    if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    impl->UpdateSize();
    impl->full_screen = settings.fullScreen;
    // SDL starts with text entry on; the game turns it on only while a text field has focus,
    // so that keys pressed in a race are no text (and no input-method window pops up).
    SDL_StopTextInput();
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(impl)));
    Screen::SetFullScreen(settings.fullScreen);
    Application::SetFocused(true);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window->impl_->window), &mode) == 0)
        Screen::SetRefreshRate(mode.refresh_rate);
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warning("The browser could not open " + url + ": " + SDL_GetError());
    });
    return window;
}

SdlWindow::~SdlWindow() {
    Application::SetUrlOpener(nullptr);
    for (auto& [id, pad] : impl_->controllers) SDL_GameControllerClose(pad);
    if (impl_->virtual_pad) {
        SDL_JoystickClose(impl_->virtual_pad);
        SDL_JoystickDetachVirtual(impl_->virtual_index);
    }
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

void SdlWindow::HandleEvents() {
    Pump(true);
}

void SdlWindow::Poll(RawInput& raw) {
    Impl& d = *impl_;
    Pump(false);
    raw = RawInput{};
    raw.keys = d.keys;
    raw.keys.insert(d.keys_pressed_since_poll.begin(), d.keys_pressed_since_poll.end());
    d.keys_pressed_since_poll.clear();
    int mx = 0, my = 0, ww = 0, wh = 0;
    Uint32 buttons = SDL_GetMouseState(&mx, &my) | d.pressed_since_poll;
    d.pressed_since_poll = 0;
    SDL_GetWindowSize(d.window, &ww, &wh);
    // Mouse in window points; the screen is in drawable pixels with its origin bottom left.
    float sx = ww > 0 ? static_cast<float>(d.width) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(d.height) / static_cast<float>(wh) : 1.0f;
    Vector2 mouse(static_cast<float>(mx) * sx, static_cast<float>(d.height) - static_cast<float>(my) * sy);
    raw.mouse = mouse;
    // The game numbers mouse buttons 0 left, 1 right, 2 middle.
    if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) raw.mouse_buttons.insert(0);
    if (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) raw.mouse_buttons.insert(1);
    if (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) raw.mouse_buttons.insert(2);
    if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) raw.fingers[0] = mouse;
    raw.scroll = d.scroll;
    raw.text = std::move(d.text);
    raw.key_presses = std::move(d.key_presses);
    d.text.clear();
    d.key_presses.clear();
}

void SdlWindow::PollPad(RawInput& raw) {
    Impl& d = *impl_;
    // A virtual controller's state is taken over at SDL's next update; read it this frame.
    if (d.virtual_pad) SDL_GameControllerUpdate();
    for (auto it = raw.keys.begin(); it != raw.keys.end();)
        it = it->rfind("gamepad ", 0) == 0 ? raw.keys.erase(it) : std::next(it);
    raw.pad_stick = Vector2(0, 0);
    d.PadKeys(raw.keys, &raw.pad_stick);
    raw.pad_connected = !d.controllers.empty();
}

bool SdlWindow::DriveVirtualPad(const PadState& state) {
    Impl& d = *impl_;
    if (!d.virtual_pad) {
        d.virtual_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (d.virtual_index < 0) {
            Log::Warning(std::string("No virtual game controller: ") + SDL_GetError());
            return false;
        }
        d.virtual_pad = SDL_JoystickOpen(d.virtual_index);
        if (!d.virtual_pad) {
            Log::Warning(std::string("The virtual game controller does not open: ") + SDL_GetError());
            SDL_JoystickDetachVirtual(d.virtual_index);
            return false;
        }
        d.AddController(d.virtual_index);
    }
    // The virtual device's buttons and axes are numbered as SDL's standard controller's.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        auto button = static_cast<SDL_GameControllerButton>(b);
        const bool down = state.buttons.count(KeyName(SDL_GameControllerGetStringForButton(button))) > 0;
        SDL_JoystickSetVirtualButton(d.virtual_pad, b, down ? 1 : 0);
    }
    auto axis = [](float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); };
    SDL_JoystickSetVirtualAxis(d.virtual_pad, SDL_CONTROLLER_AXIS_LEFTX, axis(state.stick.x));
    SDL_JoystickSetVirtualAxis(d.virtual_pad, SDL_CONTROLLER_AXIS_LEFTY, axis(-state.stick.y));
    const bool right = state.buttons.count("righttrigger") > 0, left = state.buttons.count("lefttrigger") > 0;
    SDL_JoystickSetVirtualAxis(d.virtual_pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, right ? 32767 : 0);
    SDL_JoystickSetVirtualAxis(d.virtual_pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, left ? 32767 : 0);
    return true;
}

int SdlWindow::LoadControllerMappings(const std::string& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
        Log::Warning("The controller mappings in " + file + " could not be read: " + SDL_GetError());
    else
        Log::Info("Controller mappings read from " + file + ": " + std::to_string(added));
    return added;
}

void SdlWindow::Pump(bool between_frames) {
    Impl& d = *impl_;
    d.scroll = Vector2(0, 0);
    d.SyncTextInput();
    // The game asks for full screen through Screen (its F key); the window follows.
    if (Screen::fullScreen() != d.full_screen) SetFullScreen(Screen::fullScreen());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) d.UpdateSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    d.focused = false;
                    // Keys held while switching away would stay down for ever.
                    d.keys.clear();
                    Log::Info("The window lost focus");
                    Application::SetFocused(false, between_frames);
                }
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetInBackground(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetInBackground(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    d.focused = true;
                    Application::SetFocused(true, between_frames);
                }
                break;
            case SDL_KEYDOWN: {
                std::string name = KeyName(SDL_GetKeyName(e.key.keysym.sym));
                d.keys.insert(name);
                if (!e.key.repeat) d.keys_pressed_since_poll.insert(name);
                d.key_presses.push_back(name);
                if (d.text_input && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) &&
                    !e.key.repeat)
                    d.Paste();
                break;
            }
            case SDL_TEXTINPUT:
                if (d.text_input) d.text += e.text.text;
                break;
            case SDL_KEYUP:
                d.keys.erase(KeyName(SDL_GetKeyName(e.key.keysym.sym)));
                break;
            case SDL_MOUSEBUTTONDOWN:
                d.pressed_since_poll |= SDL_BUTTON(e.button.button);
                break;
            case SDL_MOUSEWHEEL:
                d.scroll = d.scroll + Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                d.AddController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                d.RemoveController(e.cdevice.which);
                break;
            default:
                break;
        }
    }
    // Between frames nobody reads the keyboard (a script drives the input): drop what came.
    if (between_frames) {
        d.text.clear();
        d.key_presses.clear();
        d.keys_pressed_since_poll.clear();
    }
    // Full screen left some other way (the window manager): the game's flag follows the window.
    if (fullScreen() != d.full_screen) {
        d.full_screen = fullScreen();
        Screen::SetFullScreen(d.full_screen);
        d.UpdateSize();
    }
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

int SdlWindow::width() const {
    return impl_->width;
}
int SdlWindow::height() const {
    return impl_->height;
}
bool SdlWindow::focused() const {
    return impl_->focused;
}

bool SdlWindow::fullScreen() const {
    // The desktop flag includes the plain full-screen bit, so the whole mask is compared rather
    // than tested for nonzero.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::SetFullScreen(bool full) {
    if (SDL_SetWindowFullscreen(impl_->window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not change: ") + SDL_GetError());
        Screen::SetFullScreen(impl_->full_screen);  // asked once, not again every frame
        return;
    }
    impl_->full_screen = full;
    Screen::SetFullScreen(full);
    // Updates the size at once, without waiting for the resize event.
    impl_->UpdateSize();
}

// Needs the GL context to be current, as Open leaves it.
std::string SdlWindow::glVersion() const {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kVersion = 0x1F02;  // GL_VERSION, without pulling GL headers in here
    const unsigned char* text = get ? get(kVersion) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

}  // namespace engine
