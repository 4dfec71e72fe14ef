#include "game/online/RateMeTextBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Main.h"
#include "game/ui/InputNickname.h"
#include "game/ui/Menu.h"

namespace game {

namespace {

// Every character but the control ones (a line break included: the box wraps by itself).
std::u32string Printable(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        const int extra = b < 0x80             ? 0
                          : (b & 0xE0) == 0xC0 ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        if (extra < 0) {  // a stray continuation byte or worse: passed over
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(extra) >= utf8.size() && extra > 0) break;  // cut off at the end
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cb = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        i += static_cast<size_t>(extra) + 1;
        if (!ok || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0x10FFFF ||
            (c >= 0xD800 && c <= 0xDFFF))
            continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

void RateMeTextBox::OnDisable() {
    Focus(false);
}

void RateMeTextBox::Clear() {
    chars_.clear();
    text_.clear();
    caret_ = 0;
    Show();
}

void RateMeTextBox::SetEditable(bool editable) {
    editable_ = editable;
    if (!editable) Focus(false);
    Show();
}

void RateMeTextBox::Focus(bool focus) {
    if (focus && !editable_) return;
    if (focus == focused_) return;
    focused_ = focus;
    engine::Input::SetTextInput(focus);
    caret_blink_start_ = engine::Time::realtimeSinceStartup();
    Show();
}

void RateMeTextBox::Insert(const std::string& utf8) {
    std::u32string add = Printable(utf8);
    const size_t room = kMaxLength - std::min(chars_.size(), kMaxLength);
    if (add.size() > room) add.resize(room);
    if (add.empty()) return;
    chars_.insert(caret_, add);
    caret_ += add.size();
    text_ = InputNickname::ToUtf8(chars_);
}

bool RateMeTextBox::TappedOnBox(bool* tapped_anywhere) const {
    const auto& touches = engine::Input::touches();
    if (touches.empty() || touches.front().phase != engine::TouchPhase::Began) return false;
    *tapped_anywhere = true;
    engine::Camera* cam = Menu::I && Menu::I->cam_menu ? Menu::I->cam_menu.get() : engine::Camera::main();
    if (!cam) return false;
    const engine::Vector2 p = touches.front().position;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Vector3(p.x, p.y, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction(), &hit, 40)) return false;
    engine::GameObject* go = hit.gameObject();
    return go && (go == gameObject() || go->transform()->IsChildOf(transform()));
}

void RateMeTextBox::Update() {
    bool tapped_anywhere = false;
    const bool on_box = TappedOnBox(&tapped_anywhere);
    if (on_box && !focused_)
        Focus(true);
    else if (tapped_anywhere && !on_box && focused_)
        Focus(false);
    if (focused_) {
        using engine::Input;
        const std::u32string was = chars_;
        if (!Input::inputString().empty()) Insert(Input::inputString());
        for (int i = Input::GetKeyPresses("backspace"); i > 0 && caret_ > 0; --i) chars_.erase(--caret_, 1);
        for (int i = Input::GetKeyPresses("delete"); i > 0 && caret_ < chars_.size(); --i)
            chars_.erase(caret_, 1);
        const int moved = Input::GetKeyPresses("right") - Input::GetKeyPresses("left");
        caret_ = static_cast<size_t>(
            std::clamp(static_cast<int>(caret_) + moved, 0, static_cast<int>(chars_.size())));
        if (chars_ != was) {
            text_ = InputNickname::ToUtf8(chars_);
            caret_blink_start_ = engine::Time::realtimeSinceStartup();
        }
        if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) Focus(false);
    }
    Show();
}

void RateMeTextBox::Show() {
    if (placeholder) placeholder->gameObject()->SetActive(chars_.empty() && !focused_);
    if (!label) return;
    std::string shown = text_;
    if (focused_) {
        const float t = engine::Time::realtimeSinceStartup() - caret_blink_start_;
        const bool on = std::fmod(t, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
        shown = InputNickname::ToUtf8(chars_.substr(0, caret_)) + (on ? "|" : "<color=#00000000>|</color>") +
                InputNickname::ToUtf8(chars_.substr(caret_));
    }
    Main::SetText(label.get(), shown, wrap_width);
}

}  // namespace game
