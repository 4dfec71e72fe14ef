#include "app/InputScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"

namespace app {
namespace {

// A line's time is at most a day: anything beyond is a typo (or nan, inf, 1e308), not a wait.
constexpr double kMaxSeconds = 86400;

// The key names the window reports (SDL's names, lower case): one character, or one of these.
bool IsKeyName(const std::string& name) {
    static const std::set<std::string> named = {
        "escape", "space", "return", "backspace", "tab",    "delete",   "insert", "home", "end",
        "left",   "right", "up",     "down",      "pageup", "pagedown", "f1",     "f2",   "f3",
        "f4",     "f5",    "f6",     "f7",        "f8",     "f9",       "f10",    "f11",  "f12"};
    if (name.size() == 1)
        return name[0] > ' ' && name[0] < 0x7f && !std::isupper(static_cast<unsigned char>(name[0]));
    return named.count(name) > 0;
}

// A game controller's buttons by SDL's names, as "gamepad NAME" keys read them.
bool IsPadButton(const std::string& name) {
    static const std::set<std::string> buttons = {"a",
                                                  "b",
                                                  "x",
                                                  "y",
                                                  "back",
                                                  "guide",
                                                  "start",
                                                  "leftstick",
                                                  "rightstick",
                                                  "leftshoulder",
                                                  "rightshoulder",
                                                  "dpup",
                                                  "dpdown",
                                                  "dpleft",
                                                  "dpright",
                                                  "lefttrigger",
                                                  "righttrigger"};
    return buttons.count(name) > 0;
}

// "X,Y" with both in -1..1.
bool ParseStick(const std::string& arg, engine::Vector2* out) {
    const size_t comma = arg.find(',');
    if (comma == std::string::npos) return false;
    float v[2] = {0, 0};
    const std::string parts[2] = {arg.substr(0, comma), arg.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        auto [p, e] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), v[i]);
        if (e != std::errc() || p != parts[i].data() + parts[i].size() || !(v[i] >= -1 && v[i] <= 1))
            return false;
    }
    *out = engine::Vector2(v[0], v[1]);
    return true;
}

// Carriage returns are stripped as well, so files with Windows line endings parse. The early
// return for blank text guarantees that the second search finds something.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A window of the menu: an object of the persistent interface with a window component.
bool IsMenuWindow(const std::string& name) {
    for (engine::GameObject* candidate : engine::World::Get().Objects())
        if (candidate->alive() && candidate->name() == name && candidate->GetComponent<game::WindowGUI>())
            return true;
    return false;
}

}  // namespace

bool InputScript::Load(const std::string& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        *error =
            "--script " + file + ": " +
            (std::filesystem::is_directory(file, ec) ? "is a folder, not a script file" : "no such file");
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        *error = "--script " + file + ": the file cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool InputScript::Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        number++;
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string seconds, verb, arg, extra;
        words >> seconds >> verb >> arg >> extra;
        // "type" takes the rest of the line as its text, spaces and all.
        if (verb == "type") {
            const size_t at = line.find("type") + 4;
            arg = Trim(line.substr(at));
            extra.clear();
        }
        ScriptLine l;
        l.number = number;
        l.verb = verb;
        l.arg = arg;
        auto bad = [&](const std::string& why) {
            *error = "script line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        auto [ptr, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), l.seconds);
        if (ec != std::errc() || ptr != seconds.data() + seconds.size() || !std::isfinite(l.seconds) ||
            l.seconds < 0 || l.seconds > kMaxSeconds)
            return bad("bad time (seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + ")");
        const bool needs_arg = verb == "press" || verb == "release" || verb == "tap" || verb == "tilt" ||
                               verb == "key" || verb == "scene" || verb == "window" || verb == "shown" ||
                               verb == "type" || verb == "keydown" || verb == "keyup" || verb == "pad" ||
                               verb == "paddown" || verb == "padup" || verb == "stick";
        if (!needs_arg && verb != "quit") return bad("unknown verb '" + verb + "'");
        if (needs_arg && arg.empty()) return bad("'" + verb + "' needs an argument");
        if (!needs_arg && !arg.empty()) return bad("too many words");
        if ((verb == "key" || verb == "keydown" || verb == "keyup") && !IsKeyName(arg))
            return bad("unknown key '" + arg + "'");
        if ((verb == "pad" || verb == "paddown" || verb == "padup") && !IsPadButton(arg))
            return bad("unknown controller button '" + arg + "'");
        engine::Vector2 stick;
        if (verb == "stick" && !ParseStick(arg, &stick)) return bad("stick needs X,Y each from -1 to 1");
        if (verb == "tilt") {
            float x = 0;
            auto [p2, e2] = std::from_chars(arg.data(), arg.data() + arg.size(), x);
            if (e2 != std::errc() || p2 != arg.data() + arg.size()) return bad("tilt needs a number");
        }
        if (verb == "scene" && !extra.empty()) {
            auto [p3, e3] = std::from_chars(extra.data(), extra.data() + extra.size(), l.count);
            if (e3 != std::errc() || l.count < 1) return bad("scene count must be 1 or more");
        } else if (!extra.empty()) {
            return bad("too many words");
        }
        lines_.push_back(l);
    }
    return true;
}

void InputScript::OnSceneLoaded(const std::string& name) {
    // Loads are counted even when no line is waiting, because wanted_count_ is a total since the
    // script began.
    int n = ++scene_loads_[name];
    if (waiting_scene_ && name == wanted_scene_ && n >= wanted_count_) {
        waiting_scene_ = false;
        origin_ = engine::Time::unscaledTime();
    }
}

// Succeeds only for exactly one living match that is active. Inactive objects count as matches
// too, so a hidden twin makes a plain name ambiguous and a path is needed. On false, screen is
// left untouched.
bool InputScript::Resolve(const std::string& name, engine::Vector2* screen) {
    engine::GameObject* go = nullptr;
    int matches = 0;
    for (engine::GameObject* candidate : engine::World::Get().Objects()) {
        if (!candidate->alive()) continue;
        bool hit = false;
        if (name.find('/') == std::string::npos) {
            hit = candidate->name() == name;
        } else {
            // a path: the object's own name is the last part, its ancestors the rest
            std::string path = name;
            engine::Transform* t = candidate->transform();
            hit = true;
            // Walks from the last part upwards: for "w_pause/pause_resume" the candidate must be
            // pause_resume and its direct parent w_pause. The path need not begin at a root, but
            // it cannot skip a level.
            while (!path.empty()) {
                size_t slash = path.rfind('/');
                std::string part = slash == std::string::npos ? path : path.substr(slash + 1);
                if (!t || t->gameObject()->name() != part) {
                    hit = false;
                    break;
                }
                path = slash == std::string::npos ? std::string() : path.substr(0, slash);
                t = t->parent();
            }
        }
        if (hit) {
            go = candidate;
            matches++;
        }
    }
    if (!go || matches > 1 || !go->activeInHierarchy() || !game::Menu::I || !game::Menu::I->cam_menu)
        return false;
    auto* col = go->GetComponent<engine::Collider>();
    // The collider's centre is in local space, hence the transform; without a collider the
    // object's own position serves.
    engine::Vector3 at = col ? go->transform()->TransformPoint(col->center) : go->transform()->position();
    engine::Vector3 p = game::Menu::I->cam_menu->WorldToScreenPoint(at);
    *screen = engine::Vector2(p.x, p.y);
    return true;
}

void InputScript::Poll(engine::RawInput& raw) {
    raw.keys = held_keys_;
    raw.text.clear();
    for (const auto& k : keys_next_frame_) raw.keys.insert(k);
    keys_next_frame_.clear();
    for (const auto& b : pad_next_frame_) pad_.buttons.erase(b);
    pad_next_frame_.clear();
    for (const auto& name : release_next_) {
        auto it = fingers_.find(name);
        if (it != fingers_.end()) {
            finger_pos_.erase(it->second);
            fingers_.erase(it);
        }
    }
    release_next_.clear();
    const double now = engine::Time::unscaledTime();
    if (waiting_window_ && (waiting_shown_ ? engine::GameObject::Find(wanted_window_) != nullptr
                                           : game::Menu::CurrentWindowName() == wanted_window_ ||
                                                 game::Menu::CurrentChildName() == wanted_window_)) {
        waiting_window_ = false;
        origin_ = now;
    }
    while (next_ < lines_.size() && failure_.empty() && !waiting_scene_ && !waiting_window_) {
        const ScriptLine& l = lines_[next_];
        if (now + 1e-9 < origin_ + l.seconds) break;
        next_++;
        auto fail = [&](const std::string& why) {
            failure_ = "script line " + std::to_string(l.number) + ": " + why;
            engine::Log::Error(failure_);
            engine::Application::Quit(3);
        };
        if (l.verb == "press" || l.verb == "tap") {
            engine::Vector2 screen;
            if (!Resolve(l.arg, &screen)) {
                fail("'" + l.arg + "' is missing, inactive or not unique");
                break;
            }
            int finger = fingers_.count(l.arg) ? fingers_[l.arg] : next_finger_++;
            fingers_[l.arg] = finger;
            finger_pos_[finger] = screen;
            if (l.verb == "tap") release_next_.push_back(l.arg);
        } else if (l.verb == "release") {
            auto it = fingers_.find(l.arg);
            if (it != fingers_.end()) {
                finger_pos_.erase(it->second);
                fingers_.erase(it);
            }
        } else if (l.verb == "tilt") {
            tilt_ = std::stof(l.arg);
        } else if (l.verb == "key") {
            raw.keys.insert(l.arg);
        } else if (l.verb == "keydown") {
            held_keys_.insert(l.arg);
            raw.keys.insert(l.arg);
        } else if (l.verb == "keyup") {
            held_keys_.erase(l.arg);
            raw.keys.erase(l.arg);
        } else if (l.verb == "pad" || l.verb == "paddown") {
            pad_plugged_ = true;
            pad_.buttons.insert(l.arg);
            if (l.verb == "pad") pad_next_frame_.push_back(l.arg);
        } else if (l.verb == "padup") {
            pad_plugged_ = true;
            pad_.buttons.erase(l.arg);
        } else if (l.verb == "stick") {
            pad_plugged_ = true;
            ParseStick(l.arg, &pad_.stick);
        } else if (l.verb == "type") {
            raw.text += l.arg;
        } else if (l.verb == "scene") {
            wanted_scene_ = l.arg;
            wanted_count_ = scene_loads_[l.arg] + l.count;
            waiting_scene_ = true;
        } else if (l.verb == "shown") {
            // An object the game shows when something arrives (a list line from the server).
            wanted_window_ = l.arg;
            waiting_line_ = l.number;
            waiting_shown_ = true;
            waiting_window_ = engine::GameObject::Find(l.arg) == nullptr;
            if (!waiting_window_) origin_ = now;
        } else if (l.verb == "window") {
            waiting_shown_ = false;
            if (!IsMenuWindow(l.arg)) {
                fail("'" + l.arg + "' is no window of the menu");
                break;
            }
            wanted_window_ = l.arg;
            waiting_line_ = l.number;
            waiting_window_ = true;
            if (game::Menu::CurrentWindowName() == l.arg || game::Menu::CurrentChildName() == l.arg) {
                waiting_window_ = false;
                origin_ = now;
            }
        } else if (l.verb == "quit") {
            quit_ = true;
            engine::Application::Quit(0);
        }
    }
    raw.fingers = finger_pos_;
    raw.acceleration = engine::Vector3(tilt_, 0, 0);
    // The pad goes through the window's controllers when there is a window (a virtual one,
    // read back as a real one would be); a headless run reads the script's state directly.
    if (!pad_plugged_) return;
    engine::PadSource* pads = engine::Input::padSource();
    if (pads && pads->DriveVirtualPad(pad_)) return;
    raw.pad_connected = true;
    raw.pad_stick = pad_.stick;
    for (const auto& b : pad_.buttons) raw.keys.insert("gamepad " + b);
}

bool InputScript::CheckScenes(const std::function<bool(const std::string&)>& known,
                              std::string* error) const {
    for (const ScriptLine& l : lines_)
        if (l.verb == "scene" && !known(l.arg)) {
            *error =
                "script line " + std::to_string(l.number) + ": no scene '" + l.arg + "' in the build list";
            return false;
        }
    return true;
}

std::string InputScript::OpenWait() const {
    if (!waiting_window_) return {};
    if (waiting_shown_)
        return "script line " + std::to_string(waiting_line_) + ": '" + wanted_window_ + "' was never shown";
    return "script line " + std::to_string(waiting_line_) + ": the window '" + wanted_window_ +
           "' never opened";
}

// Looks at the whole script, played or not, because Loop picks its default time limit before the
// first frame.
bool InputScript::HasQuitLine() const {
    for (const ScriptLine& line : lines_)
        if (line.verb == "quit") return true;
    return false;
}

}  // namespace app
