#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

struct InputState {
    InputSource* source = nullptr;
    PadSource* pad_source = nullptr;
    RawInput raw;
    RawInput previous;
    std::vector<Touch> touches;
    std::map<int, Vector2> ended;  // fingers lifted this frame
    bool text_input = false;
};

InputState& S() {
    static InputState state;
    return state;
}

// While a text field has the keyboard, the keys that type are the field's: a player typing a
// name must not toggle full screen with "f" or pause with "p". Editing and control keys
// (backspace, arrows, return, escape, the pad's) still reach the game.
bool TypedKey(const std::string& key) {
    return S().text_input && (key.size() == 1 || key == "space");
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range gives a default Touch.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetKey(const std::string& key) {
    return S().raw.keys.count(key) > 0 && !TypedKey(key);
}
bool Input::GetKeyDown(const std::string& key) {
    return S().raw.keys.count(key) && !S().previous.keys.count(key) && !TypedKey(key);
}
bool Input::GetKeyUp(const std::string& key) {
    return !S().raw.keys.count(key) && S().previous.keys.count(key) && !TypedKey(key);
}

bool Input::anyKeyDown() {
    for (const auto& k : S().raw.keys)
        if (!S().previous.keys.count(k) && !TypedKey(k)) return true;
    return false;
}

bool Input::GetMouseButton(int button) {
    return S().raw.mouse_buttons.count(button) > 0;
}
bool Input::GetMouseButtonDown(int button) {
    return S().raw.mouse_buttons.count(button) && !S().previous.mouse_buttons.count(button);
}
bool Input::GetMouseButtonUp(int button) {
    return !S().raw.mouse_buttons.count(button) && S().previous.mouse_buttons.count(button);
}
Vector2 Input::mousePosition() {
    return S().raw.mouse;
}
Vector2 Input::mouseScrollDelta() {
    return S().raw.scroll;
}
Vector3 Input::acceleration() {
    return S().raw.acceleration;
}

bool Input::gamepadConnected() {
    return S().raw.pad_connected;
}
Vector2 Input::gamepadStick() {
    return S().raw.pad_stick;
}
void Input::SetPadSource(PadSource* source) {
    S().pad_source = source;
}
PadSource* Input::padSource() {
    return S().pad_source;
}

void Input::SetTextInput(bool on) {
    S().text_input = on;
}
bool Input::textInputActive() {
    return S().text_input;
}
const std::string& Input::inputString() {
    static const std::string none;
    return S().text_input ? S().raw.text : none;
}
int Input::GetKeyPresses(const std::string& key) {
    const auto& presses = S().raw.key_presses;
    const int n = static_cast<int>(std::count(presses.begin(), presses.end(), key));
    // A source without a press list (a script) still reports the key's first frame.
    return n == 0 && GetKeyDown(key) ? 1 : n;
}

void Input::SetSource(InputSource* source) {
    S().source = source;
}

void Input::Update() {
    RawInput raw = S().raw;
    raw.scroll = Vector2(0, 0);
    raw.text.clear();  // text and presses belong to one frame, as the wheel does
    raw.key_presses.clear();
    if (S().source) S().source->Poll(raw);
    if (S().pad_source) S().pad_source->PollPad(raw);
    Feed(raw);
}

void Input::Feed(const RawInput& raw) {
    InputState& s = S();
    s.previous = s.raw;
    s.raw = raw;
    s.touches.clear();
    for (const auto& [id, pos] : s.raw.fingers) {
        Touch t;
        t.fingerId = id;
        t.position = pos;
        auto before = s.previous.fingers.find(id);
        if (before == s.previous.fingers.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = pos - before->second;
            t.phase = t.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        s.touches.push_back(t);
    }
    // A lifted finger shows once more, as ended, where it was last.
    for (const auto& [id, pos] : s.previous.fingers) {
        if (s.raw.fingers.count(id)) continue;
        Touch t;
        t.fingerId = id;
        t.position = pos;
        t.phase = TouchPhase::Ended;
        s.touches.push_back(t);
    }
    std::sort(s.touches.begin(), s.touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

void Input::Reset() {
    S() = InputState{};
}

InputSystem& InputSystem::Get() {
    return Joined(Instance(), "The input system");
}

InputSystem& InputSystem::Instance() {
    static InputSystem system;
    return system;
}

}  // namespace engine
