#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and the input source that
// reads its events (mouse button 1 is finger 0, keys by SDL's lower-case names, game controllers
// as they are plugged in, with the mappings of a gamecontrollerdb.txt beside the profile, typed and pasted
// text while the game asks for text input). No SDL type leaves this header.
#include <memory>
#include <string>

#include "engine/input/Input.h"

namespace engine {

struct WindowSettings {
    std::string title = "Rotten Road";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullScreen = false;
};

class SdlWindow : public InputSource, public PadSource {
public:
    // Null (with the reason in `error`) when there is no display or no suitable GL context.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string* error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles the window's events (quit, resize, focus, full screen) and fills the input.
    void Poll(RawInput& raw) override;
    // The connected game controllers' buttons, left stick and d-pad.
    void PollPad(RawInput& raw) override;
    // SDL's virtual joystick, plugged in as a standard game controller on first use.
    bool DriveVirtualPad(const PadState& state) override;
    // Reads SDL_GameControllerDB mapping lines from the file when it is there; the count added.
    static int LoadControllerMappings(const std::string& file);
    // The window's own events alone, for a run whose input comes from elsewhere (a script);
    // called between frames.
    void HandleEvents();
    void SwapBuffers();

    int width() const;  // the drawable size in pixels
    int height() const;
    bool focused() const;
    bool fullScreen() const;
    void SetFullScreen(bool full);
    // The GL context's version string, for the log.
    std::string glVersion() const;

private:
    void Pump(bool between_frames);
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Lower-case SDL key name ("left", "space", "a") as the game's input asks for keys.
std::string KeyName(const char* sdl_name);

}  // namespace engine
