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
    static InputSystem& Get();  // registered with the world on first use
};

}  // namespace engine
