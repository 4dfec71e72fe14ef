#pragma once
// Input as the game reads it each frame: touches with phases (a held mouse button is one
// touch), keys, the mouse, and the accelerometer. A back-end (the window, or a script in a
// headless run) hands over the raw state once per frame; phases and edges are worked out here.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/World.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What the devices say now.
struct RawInput {
    std::map<int, Vector2> fingers;  // finger id -> position (pixels, origin bottom left)
    std::set<std::string> keys;      // held keys by name: "escape", "space", "left", "a" ...
    Vector3 acceleration{0, 0, 0};   // the device's tilt, in g
    Vector2 mouse{0, 0};
    std::set<int> mouse_buttons;
    Vector2 scroll{0, 0};
    // Text entered this frame, UTF-8: what was typed and what was pasted (Ctrl+V), in order.
    // Only filled while text input is on; a scripted source writes it directly.
    std::string text;
    // Key presses this frame including the keyboard's auto-repeat, by the names of `keys`, so
    // that a held Backspace keeps deleting. A source without repeats leaves it empty.
    std::vector<std::string> key_presses;
    // Game controllers: whether one is connected, and its left stick (-1..1, y up). Its buttons
    // are held keys of their own ("gamepad a", "gamepad leftshoulder", "gamepad dpup" ...).
    bool pad_connected = false;
    Vector2 pad_stick{0, 0};
};

// A controller's wanted state, for a scripted run that plays a pad: its held buttons by the
// names after "gamepad " and its left stick.
struct PadState {
    std::set<std::string> buttons;
    Vector2 stick{0, 0};
};

// Where the game controllers are read: the window, which has SDL's. A scripted run drives a
// virtual controller through it, so the pad's input takes the same way as a real one's.
class PadSource {
public:
    virtual ~PadSource() = default;
    // Called once per frame after the input source: fills the raw state's pad fields and keys.
    virtual void PollPad(RawInput& raw) = 0;
    // Plugs in a virtual controller on first use and sets its state; false when there is none.
    virtual bool DriveVirtualPad(const PadState& state) = 0;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame, before anything of the frame runs.
    virtual void Poll(RawInput& raw) = 0;
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();

    static Vector3 acceleration();

    // --- game controllers ---
    static bool gamepadConnected();
    // The left stick, -1..1 on each axis, y up (0 without a controller).
    static Vector2 gamepadStick();
    static void SetPadSource(PadSource* source);
    static PadSource* padSource();

    // --- text entry ---
    // A text field with the keyboard asks for text input while it has focus; the window
    // turns the platform's text entry on (IME, key repeat into text) and off with it. While it
    // is on, the keys that type (one-character names and "space") read as not pressed.
    static void SetTextInput(bool on);
    static bool textInputActive();
    // The text entered this frame, UTF-8 (empty when none or when text input is off).
    static const std::string& inputString();
    // How often the key went down this frame, the keyboard's auto-repeat included (a held
    // Backspace deletes on); 0 when it did not.
    static int GetKeyPresses(const std::string& key);

    // The frame's input step: the source fills the raw state, phases follow.
    static void SetSource(InputSource* source);
    static void Update();
    static void Feed(const RawInput& raw);  // for a back-end that polls itself
    static void Reset();
};

// Takes part in the frame (its input step).
class InputSystem : public EngineSystem {
public:
    void OnInput() override { Input::Update(); }
    static InputSystem& Get();       // once assembled into the frame (AssembleEngine); throws before
    static InputSystem& Instance();  // for the assembly
};

}  // namespace engine
