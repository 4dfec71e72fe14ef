#include "game/ui/InputNickname.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/ui/Menu.h"
#include "game/ui/PlayerIdentity.h"

namespace game {

namespace {

// The caret's off half still takes its room, so the text does not shift as it blinks.
constexpr const char* kCaretOn = "|";
constexpr const char* kCaretOff = "<color=#00000000>|</color>";

// Letters of every script, by the C library's Unicode tables (glibc's C.UTF-8 is built in);
// where that locale is missing, Latin, Greek and Cyrillic still count.
bool IsLetter(char32_t c) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8) return iswalpha_l(static_cast<wint_t>(c), utf8) != 0;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    if (c == 0xD7 || c == 0xF7) return false;  // × and ÷ sit among the Latin-1 letters
    return (c >= 0xC0 && c <= 0x24F) || (c >= 0x386 && c <= 0x3FF) || (c >= 0x400 && c <= 0x481) ||
           (c >= 0x48A && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1EFF);
}

// Decodes one UTF-8 sequence at `i`; a broken one reads as U+FFFD and is passed over.
char32_t Decode(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
        i += 1;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, c = b & 0x07, min = 0x10000;
    } else {
        i += 1;
        return 0xFFFD;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut off at the end
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cb = byte(i + static_cast<size_t>(k));
        if ((cb & 0xC0) != 0x80) {
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

}  // namespace

bool InputNickname::IsAllowed(char32_t c) {
    if (c == U' ' || c == U'_' || c == U'-' || c == U'.') return true;
    if (c >= U'0' && c <= U'9') return true;
    if (c < 0x80) return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    if (c == 0xFFFD) return false;
    return IsLetter(c);
}

std::u32string InputNickname::Filter(const std::string& utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = Decode(utf8, i);
        if (IsAllowed(c)) out.push_back(c);
    }
    return out;
}

std::string InputNickname::ToUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void InputNickname::OnEnable() {
    enable_time = engine::Time::time();
    is_end_edit = false;
    SetText(PlayerIdentity::player().name);
    read_only_ = true;
    focused_ = false;
    Show();
}

void InputNickname::OnDisable() {
    if (focused_) {
        Focus(false);
        IsEndEdit();
    }
}

void InputNickname::IsEndEdit() {
    is_end_edit = true;
}

// The name as the server gave it, unfiltered and uncut: only what the player types is checked.
void InputNickname::SetText(const std::string& text) {
    text_ = text;
    chars_.clear();
    size_t i = 0;
    while (i < text_.size()) chars_.push_back(Decode(text_, i));
    caret_ = static_cast<int>(chars_.size());
    Show();
}

void InputNickname::Focus(bool focus) {
    if (focus && read_only_) return;
    if (focus == focused_) return;
    focused_ = focus;
    engine::Input::SetTextInput(focus);
    caret_blink_start_ = engine::Time::realtimeSinceStartup();
    Show();
}

void InputNickname::Update() {
    if (read_only_ && engine::Time::time() - enable_time >= kReadOnlySeconds &&
        PlayerIdentity::player().id != 0)
        read_only_ = false;
    bool clicked_anywhere = false;
    const bool on_field = ClickedOnField(&clicked_anywhere);
    if (on_field && !focused_) {
        Focus(true);
    } else if (clicked_anywhere && !on_field && focused_) {
        Focus(false);
        IsEndEdit();
    }
    if (focused_) Edit();
    Show();
}

void InputNickname::Edit() {
    using engine::Input;
    const int before = caret_;
    const std::u32string was = chars_;
    if (!Input::inputString().empty()) Insert(Input::inputString());
    for (int i = Input::GetKeyPresses("backspace"); i > 0 && caret_ > 0; --i) {
        chars_.erase(static_cast<size_t>(caret_ - 1), 1);
        caret_--;
    }
    for (int i = Input::GetKeyPresses("delete"); i > 0 && caret_ < static_cast<int>(chars_.size()); --i)
        chars_.erase(static_cast<size_t>(caret_), 1);
    const int size = static_cast<int>(chars_.size());
    caret_ = std::clamp(caret_ - Input::GetKeyPresses("left") + Input::GetKeyPresses("right"), 0, size);
    if (Input::GetKeyPresses("home") > 0) caret_ = 0;
    if (Input::GetKeyPresses("end") > 0) caret_ = size;
    if (chars_ != was) text_ = ToUtf8(chars_);
    // Any edit shows the caret at once, as text fields do.
    if (chars_ != was || caret_ != before) caret_blink_start_ = engine::Time::realtimeSinceStartup();
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) {
        Focus(false);
        IsEndEdit();
    }
}

// Typed and pasted text alike: what is not allowed is dropped, what does not fit is cut.
void InputNickname::Insert(const std::string& utf8) {
    std::u32string add = Filter(utf8);
    const size_t room =
        static_cast<size_t>(kMaxLength) - std::min(chars_.size(), static_cast<size_t>(kMaxLength));
    if (add.size() > room) add.resize(room);
    if (add.empty()) return;
    chars_.insert(static_cast<size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
}

bool InputNickname::ClickedOnField(bool* clicked_anywhere) const {
    const auto& touches = engine::Input::touches();
    if (touches.empty() || touches.front().phase != engine::TouchPhase::Began) return false;
    *clicked_anywhere = true;
    if (!input) return false;
    engine::Camera* cam = Menu::I && Menu::I->cam_menu ? Menu::I->cam_menu.get() : engine::Camera::main();
    if (!cam) return false;
    const engine::Vector2 p = touches.front().position;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Vector3(p.x, p.y, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction(), &hit, kTapRayLength)) return false;
    // The collider may sit on the text itself (or inside it) or on the field that holds it.
    engine::GameObject* go = hit.gameObject();
    return go && (go == input.get() || go == gameObject() || go->transform()->IsChildOf(input->transform()));
}

std::string InputNickname::DisplayText() const {
    if (!focused_) return text_;
    const float t = engine::Time::realtimeSinceStartup() - caret_blink_start_;
    const bool on = std::fmod(t, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    std::u32string head = chars_.substr(0, static_cast<size_t>(caret_));
    std::u32string tail = chars_.substr(static_cast<size_t>(caret_));
    return ToUtf8(head) + (on ? kCaretOn : kCaretOff) + ToUtf8(tail);
}

void InputNickname::Show() {
    if (!input) return;
    if (auto* tm = input->GetComponent<engine::TextMesh>()) tm->set_text(DisplayText());
}

}  // namespace game
