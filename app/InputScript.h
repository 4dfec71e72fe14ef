#pragma once
// --script FILE: timed input for a headless run, one command per line:
//   SECONDS VERB [ARG]     # a comment
// SECONDS counts unscaled seconds since the program started, or since the last
// "scene NAME [N]" line, which waits for the N-th load of that scene (default: the next).
// Verbs: press NAME / release NAME (a held finger on that interface object, at its
// collider's centre through the interface camera), tap NAME (press, release a frame later),
// tilt X (accelerometer x), key NAME (pressed for one frame), scene NAME [N], quit, and
// type TEXT (the rest of the line typed into the text field that has the keyboard, for one
// frame), window NAME, which waits until the window NAME is the current top-level or child window and
// restarts the clock there, as "scene" does. A name that is no window of the menu fails the run
// (exit 3) when its line comes up; so does a wait still open when the run ends. shown NAME
// waits the same way until an active object NAME (or path) exists: what the game shows once
// the server answered, such as a replay line.
// NAME may be a path such as "w_pause/pause_resume".
// Held keys: keydown NAME / keyup NAME. A game controller, plugged in by its first line:
// pad BUTTON (pressed for one frame), paddown BUTTON / padup BUTTON (held), stick X,Y (the left
// stick, each -1..1, y up, held until the next stick line); BUTTON by SDL's names (a, b, start,
// leftshoulder, dpup ...). In a window the pad is SDL's virtual controller.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace app {

struct ScriptLine {
    int number = 0;
    double seconds = 0;
    std::string verb;
    std::string arg;
    int count = 1;  // for scene
};

class InputScript : public engine::InputSource {
public:
    // Reads the file; false with `error` naming the line when it is malformed.
    bool Load(const std::string& file, std::string* error);
    bool Parse(const std::string& text, std::string* error);
    // Once the build list is known: false with `error` naming the first "scene" line whose scene
    // is not in it (such a wait could never end).
    bool CheckScenes(const std::function<bool(const std::string&)>& known, std::string* error) const;

    void Poll(engine::RawInput& raw) override;
    void OnSceneLoaded(const std::string& name);

    // Set when a target could not be used at its time (exit 3), or by "quit".
    const std::string& failure() const { return failure_; }
    bool quit() const { return quit_; }
    // The script ends the run itself with a "quit" line.
    bool HasQuitLine() const;
    // A "window" wait that never ended, as the failure the run exits with (empty when none).
    std::string OpenWait() const;

private:
    bool Resolve(const std::string& name, engine::Vector2* screen);

    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    double origin_ = 0;  // unscaled time the current block counts from
    bool waiting_scene_ = false;
    std::string wanted_scene_;
    bool waiting_window_ = false;
    std::string wanted_window_;
    bool waiting_shown_ = false;  // the wait is a "shown" one: for an object, not a window
    int waiting_line_ = 0;
    int wanted_count_ = 0;
    std::map<std::string, int> scene_loads_;
    std::map<std::string, int> fingers_;  // held target -> finger id
    std::map<int, engine::Vector2> finger_pos_;
    std::vector<std::string> release_next_;  // taps lift a frame later
    std::vector<std::string> keys_next_frame_;
    std::set<std::string> held_keys_;
    engine::PadState pad_;
    bool pad_plugged_ = false;
    std::vector<std::string> pad_next_frame_;  // one-frame presses to let go
    float tilt_ = 0;
    int next_finger_ = 1;
    std::string failure_;
    bool quit_ = false;
};

}  // namespace app
