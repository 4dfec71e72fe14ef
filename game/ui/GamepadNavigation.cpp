// GamePadController: input-mode detection, the highlight and its pulse, the directional search,
// select and back, and the button each window starts on.
#include "game/ui/GamepadNavigation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "game/core/Main.h"
#include "game/ui/ConsoleTipsBottom.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game {

namespace {

constexpr int kIgnoredLayer = 21;         // never pressed, never highlighted
constexpr float kModeCheckPeriod = 0.1f;  // seconds of unscaled time
constexpr float kStickMove = 0.25f;
constexpr float kStickRepeatFirst = 0.5f;     // a held stick moves again after this...
constexpr float kStickRepeatRestart = 0.35f;  // ...and then every 0.15 s

bool Visible(const engine::Ref<WindowGUI>& window) {
    return window && window->gameObject()->activeInHierarchy();
}

engine::Vector3 Flat(const engine::Vector3& v) {
    return engine::Vector3(v.x, v.y, 0);
}

bool AnyDown(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (engine::Input::GetKeyDown(k)) return true;
    return false;
}

bool AnyHeld(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (engine::Input::GetKey(k)) return true;
    return false;
}

engine::Renderer* LookOf(engine::GameObject* button) {
    if (!button) return nullptr;
    if (auto* own = button->GetComponent<engine::Renderer>()) return own;
    // A command button's plate is its child "img".
    for (engine::Transform* child : button->transform()->children())
        if (child->gameObject()->name() == "img")
            return child->gameObject()->GetComponent<engine::Renderer>();
    return nullptr;
}

engine::GameObject* FindChild(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto* col : root->GetComponentsInChildren<engine::Collider>(true))
        if (col->gameObject()->name() == name) return col->gameObject();
    return nullptr;
}

bool InUpgrades(const Menu& menu, const engine::GameObject* go) {
    if (!menu.upgrades_panel || !menu.upgrades_panel->activeInHierarchy() || !go) return false;
    const engine::Transform* t = go->transform();
    for (int up = 0; up < 3 && t; ++up) t = t->parent();
    return t && t->gameObject() == menu.upgrades_panel.get();
}

// The pad's tips along the bottom edge slide in for a pad player and out when the pointer is back.
void ShowTipsBar(Menu& menu, bool show) {
    if (!menu.console_tips_bottom) return;
    auto* bar = menu.console_tips_bottom->GetComponent<ConsoleTipsBottom>();
    if (!bar) return;
    if (show && !menu.console_tips_bottom->activeSelf()) menu.console_tips_bottom->SetActive(true);
    if (menu.console_tips_bottom->activeInHierarchy()) bar->AnimPanelVoid(show);
}

}  // namespace

int ChooseInDirection(const engine::Vector3& origin, const engine::Vector3& direction,
                      const std::vector<NavCandidate>& candidates) {
    // On the screen's plane: the interface stacks its layers in depth, which the player never sees.
    const engine::Vector3 from = Flat(origin);
    const engine::Vector3 dir = Flat(direction);
    int best = -1;
    float best_score = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const NavCandidate& c = candidates[i];
        engine::Vector3 target = Flat(c.has_bounds ? c.bounds.ClosestPoint(origin) : c.position);
        const engine::Vector3 v = target - from;
        const float d = engine::Vector3::Dot(dir, v);
        if (d <= 0) continue;
        const float score = d / v.sqrMagnitude();
        // Scores that differ only by rounding are equal: the first listed keeps the place.
        if (best < 0 || score > best_score * (1 + 1e-5f)) {
            best = static_cast<int>(i);
            best_score = score;
        }
    }
    return best;
}

float HighlightPulse(float seconds_since_selected) {
    const float t = (seconds_since_selected + 0.3f) * 1.75f;
    return 1 - std::abs(std::fmod(t, 2.0f) - 1);
}

float HighlightAmplitude(const std::string& name, float local_scale_x, bool in_upgrades) {
    if (local_scale_x > 3) return 0.07f;
    if (name == "car_next" || name == "car_prev" || name == "panel_hide" || name == "help_close" ||
        name == "help_page_next" || name == "help_page_prev")
        return 0.2f;
    if (name == "butt_paint_or_upgrades" || in_upgrades) return 0.15f;
    return 0.1f;
}

engine::GameObject* GamePadController::DefaultButton(const WindowGUI& window) {
    // What a window offers first: the step forward, or the harmless answer of a question.
    static const std::map<std::string, std::string> defaults = {{"w_main_menu", "main_play"},
                                                                {"w_garage", "butt_go"},
                                                                {"w_complete", "complete_to_garage"},
                                                                {"w_intro_1", "intro_1_go"},
                                                                {"w_intro_2", "intro_2_go"},
                                                                {"w_pause", "pause_resume"},
                                                                {"w_exit", "exit_cancel"},
                                                                {"w_rate_me_old", "rate_me_later"},
                                                                {"w_item_buy", "item_ok"},
                                                                {"w_bad_car", "bad_car_go"},
                                                                {"w_revive", "revive_cancel"},
                                                                {"w_help", "help_close"},
                                                                {"w_settings", "settings_back"},
                                                                {"w_about", "about_back"},
                                                                {"w_achiements", "achiev_back"},
                                                                {"w_garage_no_money", "no_money_close"}};
    auto it = defaults.find(window.gameObject()->name());
    if (it == defaults.end()) return nullptr;
    return FindChild(window.gameObject(), it->second);
}

bool GamePadController::isControllerInput() {
    if (AnyDown({"gamepad a", "gamepad b", "gamepad x", "gamepad y", "gamepad leftshoulder",
                 "gamepad rightshoulder", "gamepad back", "gamepad start", "gamepad dpup", "gamepad dpdown",
                 "gamepad dpleft", "gamepad dpright"}))
        return true;
    const engine::Vector2 stick = engine::Input::gamepadStick();
    return std::abs(stick.x) > 0.5f || std::abs(stick.y) > 0.5f ||
           engine::Input::GetKey("gamepad righttrigger");
}

bool GamePadController::isMouseKeyboard() {
    // A finger is the mouse's first button on a desktop.
    if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1) ||
        engine::Input::GetMouseButton(2) || engine::Input::touchCount() > 0)
        return true;
    // The race's keys: throttle and brake, tilt, nitro and the gun.
    return AnyHeld(
        {"up", "down", "w", "s", "left", "right", "a", "d", "space", "left shift", "left ctrl", "return"});
}

bool GamePadController::IsNavigating(Menu& menu) const {
    const bool pad = Menu::IsGamepadAvailable() && IsGamePadInput;
    if (!pad && !is_keyboard_navigation) return false;
    // The race's own interface is driven by the race's buttons.
    return !(menu.w_gameplay && menu.w_gameplay->IsCurrent() && !WindowGUI::current_child);
}

bool GamePadController::Usable(const engine::GameObject* go) const {
    if (!go || !go->activeInHierarchy() || go->layer() == kIgnoredLayer) return false;
    auto* col = go->GetComponent<engine::Collider>();
    return col && col->enabled();
}

void GamePadController::CheckInputMode(Menu& menu) {
    const float now = engine::Time::unscaledTime();
    // At once on a press (a click or a tap can be over within a check's period), else 10 times a second.
    const bool touched =
        engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    if (now < timer_last_check && !engine::Input::anyKeyDown() && !engine::Input::GetMouseButtonDown(0) &&
        !touched)
        return;
    const bool available = Menu::IsGamepadAvailable();
    const bool pad_came = available && !IsGamepadAvailableLast;
    const bool pad_went = !available && IsGamepadAvailableLast;
    if (isControllerInput() || pad_came) {
        IsGamePadInput = true;
        is_keyboard_navigation = false;
        if (IsGamePadInput != IsGamePadInputLast) {
            // The push that wakes the pad shows the highlight; it does not move it yet.
            is_but_alredy_selected = true;
            engine::Log::Info("isControllerInput. IsGamePadInput: True");
            ShowTipsBar(menu, true);
            menu.CheckGamePadGarageButtons();
            menu.CheckForConsoleVersion();
            menu.CheckPauseButton();
        }
    } else if (isMouseKeyboard() || pad_went) {
        IsGamePadInput = false;
        if (IsGamePadInput != IsGamePadInputLast) {
            engine::Log::Info("isMouseKeyboard. IsGamePadInput: False");
            ShowTipsBar(menu, false);
            menu.CheckGamePadGarageButtons();
            if (!Menu::is_garage && !Menu::is_paused) menu.OnPause();
            menu.CheckForConsoleVersion();
            DisableCurrentButton();
            if (!Menu::is_garage) menu.CheckPauseButton();
        }
    }
    // The run-wide flag the map, the presses and the help read follows the mode when it changes.
    if (IsGamePadInput != IsGamePadInputLast || available != IsGamepadAvailableLast)
        Main::isJoystick = available && IsGamePadInput;
    IsGamePadInputLast = IsGamePadInput;
    IsGamepadAvailableLast = available;
    timer_last_check = now + kModeCheckPeriod;
}

void GamePadController::Update(Menu& menu) {
    // Arrows and Return take over the highlight; the mouse gives it back to the pointer.
    if (AnyDown({"up", "down", "left", "right", "return"})) is_keyboard_navigation = true;
    const bool touched =
        engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1) || touched) {
        if (is_keyboard_navigation) DisableCurrentButton();
        is_keyboard_navigation = false;
    }
    CheckInputMode(menu);

    if (!menu.isNullClick || Main::isBlockInputThenLoadingLevel) return;
    if (menu.block_screen_bg && menu.block_screen_bg->activeInHierarchy()) return;
    if (Menu::is_garage && engine::Time::realtimeSinceStartup() <= menu.butt_go_last_time_clicked) return;

    if (!IsNavigating(menu)) {
        DisableCurrentButton();
        PointerHover(menu);
        return;
    }
    EndHover();
    // The buttons follow the window on screen.
    const WindowGUI* root =
        WindowGUI::current_child ? WindowGUI::current_child.get() : WindowGUI::current.get();
    if (root != collected_window_.get()) JoystickLoadBoxColliders(menu);

    const bool pad = Main::isJoystick;
    // 1. The garage's shoulder buttons turn the cars, Start races; in the race's help the pages.
    if (pad && Menu::is_garage && menu.w_garage && menu.w_garage->IsCurrent() && !WindowGUI::current_child) {
        if (engine::Input::GetKeyDown("gamepad leftshoulder")) menu.CarPrev();
        if (engine::Input::GetKeyDown("gamepad rightshoulder")) menu.CarNext();
        const bool blocked = (menu.garage_block_bg && menu.garage_block_bg->activeInHierarchy()) ||
                             (menu.w_background && menu.w_background->activeInHierarchy() &&
                              menu.w_background->GetComponent<WindowGUI>() &&
                              menu.w_background->GetComponent<WindowGUI>()->IsCurrent());
        if (engine::Input::GetKeyDown("gamepad start") && !blocked && Usable(menu.butt_go.get())) {
            menu.StartRaceGo(-1);
            return;
        }
    }
    if (pad && !Menu::is_garage && Visible(menu.w_help)) {
        if (engine::Input::GetKeyDown("gamepad leftshoulder")) menu.ButtonPauseHelpLeft();
        if (engine::Input::GetKeyDown("gamepad rightshoulder")) menu.ButtonPauseHelpRight();
    }
    // Back: the pad's B (Escape is the menu's own back key already).
    if (pad && (engine::Input::GetKeyDown(backButton) || engine::Input::GetKeyDown("gamepad back"))) {
        menu.Escape();
        return;
    }
    // 2. Select presses the highlighted button.
    const bool select =
        pad ? (engine::Input::GetKeyDown(selectButton) || engine::Input::GetKeyDown("gamepad leftstick"))
            : engine::Input::GetKeyDown("return");
    if (select && Usable(current_button.get())) {
        menu.PreClick(current_button.get(), true);
        return;
    }
    // 3. The pulse.
    Highlight(menu);
    // 4. A highlight that went away, or none yet.
    if (current_button && !current_button->activeInHierarchy()) DisableCurrentButton();
    if (!current_button) {
        SetCurrentButton(menu, SearchNewButton(menu));
        return;  // the first push shows where the highlight is
    }
    // 5. A push moves it.
    engine::Vector3 direction;
    if (ArrowPushed(&direction)) JoystickUse(menu, direction);
}

bool GamePadController::ArrowPushed(engine::Vector3* direction) {
    // The keyboard's arrows and the pad's d-pad move once a press (with the keyboard's repeat).
    struct Arrow {
        const char* key;
        const char* pad;
        engine::Vector3 dir;
    };
    static const Arrow arrows[] = {{"up", "gamepad dpup", engine::Vector3(0, 1, 0)},
                                   {"down", "gamepad dpdown", engine::Vector3(0, -1, 0)},
                                   {"left", "gamepad dpleft", engine::Vector3(-1, 0, 0)},
                                   {"right", "gamepad dpright", engine::Vector3(1, 0, 0)}};
    for (const Arrow& a : arrows)
        if (engine::Input::GetKeyPresses(a.key) > 0 || engine::Input::GetKeyDown(a.pad)) {
            *direction = a.dir;
            return true;
        }
    // The stick: once at the push, again after half a second held, then every 0.15 s.
    const engine::Vector2 stick = engine::Input::gamepadStick();
    if (std::abs(stick.x) <= kStickMove && std::abs(stick.y) <= kStickMove) {
        is_but_alredy_selected = false;
        timerActiveLS = 0;
        return false;
    }
    if (is_but_alredy_selected) {
        timerActiveLS += engine::Time::unscaledDeltaTime();
        if (timerActiveLS > kStickRepeatFirst) {
            is_but_alredy_selected = false;
            timerActiveLS = kStickRepeatRestart;
        }
        return false;
    }
    *direction = engine::Vector3(stick.x, stick.y, 0);
    return true;
}

void GamePadController::Highlight(Menu& menu) {
    if (!current_button) return;
    if (menu.w_map && menu.w_map->IsCurrent() && Main::current_level_clicks == 1) return;
    if (!captured_) {
        current_button_ren = engine::Ref<engine::Renderer>(LookOf(current_button.get()));
        if (current_button_ren && current_button_ren->material())
            current_button_col = current_button_ren->material()->data.color;
        current_button_trans = engine::Ref<engine::Transform>(current_button->transform());
        current_button_start_scale = current_button->transform()->localScale();
        captured_ = true;
    }
    const float p = HighlightPulse(engine::Time::realtimeSinceStartup() - last_time_selected_button);
    PlaceFrame(current_button.get(), 0.6f + 0.4f * p);
    if (current_button_ren && current_button_ren->material())
        current_button_ren->material()->data.color =
            joystick_color_1 + (joystick_color_2 - joystick_color_1) * p;
    if (current_button_trans) {
        const float a = HighlightAmplitude(current_button->name(), current_button_start_scale.x,
                                           InUpgrades(menu, current_button.get()));
        const engine::Vector3 s = current_button_start_scale;
        current_button_trans->set_localScale(engine::Vector3(s.x * (1 + a * p), s.y * (1 + a * p), s.z));
    }
}

void GamePadController::EndHover() {
    if (hovered_ && !current_button) PlaceFrame(nullptr, 0);
    hovered_.reset();
}

void GamePadController::PointerHover(Menu& menu) {
    // Only a real pointer: a headless run's mouse never moves, and a finger has no hover.
    if (engine::Application::isHeadless() || !menu.cam_menu || engine::Input::touchCount() > 0) {
        EndHover();
        return;
    }
    const engine::Vector2 m = engine::Input::mousePosition();
    const engine::Ray ray = menu.cam_menu->ScreenPointToRay(engine::Vector3(m.x, m.y, 0));
    engine::RaycastHit hit;
    engine::GameObject* over = nullptr;
    if (engine::Physics::Raycast(ray.origin, ray.direction(), &hit, 40, menu.raycastLayers.value) &&
        hit.collider->gameObject()->layer() != kIgnoredLayer)
        over = hit.collider->gameObject();
    if (over == hovered_.get()) return;
    EndHover();
    if (!over) return;
    hovered_ = engine::Ref<engine::GameObject>(over);
    PlaceFrame(over, 0.45f);
}

void GamePadController::PlaceFrame(engine::GameObject* button, float alpha) {
    if (!button) {
        if (frame_) frame_->SetActive(false);
        return;
    }
    if (!frame_) {
        engine::GameObject* frame = engine::GameObject::Create("gamepad_highlight");
        auto* ren = frame->AddComponent<engine::MeshRenderer>();
        ren->mesh = engine::MeshKind::Quad;
        ren->sharedMaterial = engine::Resources::Load<engine::Material>("button_accent");
        frame_ = engine::Ref<engine::GameObject>(frame);
    }
    engine::Transform* t = frame_->transform();
    if (t->parent() != button->transform()) t->SetParent(button->transform(), false);
    frame_->set_layer(button->layer());
    frame_->SetActive(true);
    // A border of about 0.1 units whatever the button's size, just behind its plate.
    const engine::Vector3 s = button->transform()->lossyScale();
    const float bx = s.x > 0 ? 0.2f / s.x : 0, by = s.y > 0 ? 0.2f / s.y : 0;
    t->set_localPosition(engine::Vector3(0, 0, 0.02f));
    t->set_localRotation(engine::Quaternion::identity);
    t->set_localScale(engine::Vector3(1 + bx, 1 + by, 1));
    if (auto* ren = frame_->GetComponent<engine::Renderer>(); ren && ren->material())
        ren->material()->data.color = engine::Color(1.0f, 0.85f, 0.4f, alpha);
}

void GamePadController::SetCurrentButton(Menu& menu, engine::GameObject* button) {
    if (!button) return;
    DisableCurrentButton();
    if (engine::Renderer* look = LookOf(button); look && look->material()) {
        const engine::Color c = look->material()->data.color;
        joystick_color_1 = engine::Color(std::min(1.0f, c.r * 1.1f), std::min(1.0f, c.g * 1.1f),
                                         std::min(1.0f, c.b * 1.1f), c.a);
        joystick_color_2.a = c.a;
    }
    const bool listed = std::any_of(window_buttons.begin(), window_buttons.end(),
                                    [&](const auto& b) { return b.get() == button; });
    const bool garage = menu.w_garage && menu.w_garage->IsCurrent();
    const bool remembered_window = !garage && !(menu.w_settings && menu.w_settings->IsCurrent()) &&
                                   !(menu.w_achiements && menu.w_achiements->IsCurrent());
    const bool garage_top =
        garage && (!WindowGUI::current_child ||
                   (menu.w_garage_tutorial && WindowGUI::current_child == menu.w_garage_tutorial));
    if ((listed && remembered_window) || garage_top) last_button = engine::Ref<engine::GameObject>(button);
    current_button = engine::Ref<engine::GameObject>(button);
    captured_ = false;
    last_time_selected_button = engine::Time::realtimeSinceStartup();
    // Moving over a level on the map chooses it.
    if (button->name() == "lvl_1" && Usable(button) && menu.w_map && menu.w_map->IsCurrent())
        menu.PreClick(button, false);
}

void GamePadController::DisableCurrentButton() {
    if (captured_) {
        if (current_button_ren && current_button_ren->material())
            current_button_ren->material()->data.color = current_button_col;
        if (current_button_trans) current_button_trans->set_localScale(current_button_start_scale);
    }
    captured_ = false;
    current_button.reset();
    PlaceFrame(nullptr, 0);
    current_button_ren.reset();
    current_button_trans.reset();
}

void GamePadController::OnCreated(Menu& menu) {
    menu.item_color_anim_4.a = 0.55f;
    menu.arrow_car_anim_color = engine::Color(0.17f, 0.58f, 0.17f, 1);
}

engine::GameObject* GamePadController::SearchShopItemsForPurchase(Menu& menu) const {
    // Fuel, wheels, gun, nitro, armour: the order a player reads the upgrades in.
    static const char* order[] = {"fuel", "wh", "gun", "nit", "arm"};
    for (const char* prefix : order)
        for (const auto& item : menu.shop_items)
            if (item && item->buy_button && item->buy_button->name().rfind(prefix, 0) == 0 &&
                item->is_need_color_animation && Usable(item->buy_button.get()))
                return item->buy_button.get();
    return nullptr;
}

engine::GameObject* GamePadController::SearchNewButton(Menu& menu) {
    const bool child = static_cast<bool>(WindowGUI::current_child);
    // The button to come back to, when its window is the one on screen again.
    const bool listed = std::any_of(window_buttons.begin(), window_buttons.end(),
                                    [&](const auto& b) { return b.get() == last_button.get(); });
    if (last_button && listed && !child && Usable(last_button.get())) return last_button.get();
    if (menu.w_garage && menu.w_garage->IsCurrent() && !child) {
        if (last_button && last_button->name() == "car_next" && !Usable(menu.arrow_car_next.get()) &&
            Usable(menu.arrow_car_prev.get()))
            return menu.arrow_car_prev.get();
        if (last_button && last_button->name() == "car_prev" && !Usable(menu.arrow_car_prev.get()) &&
            Usable(menu.arrow_car_next.get()))
            return menu.arrow_car_next.get();
        if (auto* upgrade = SearchShopItemsForPurchase(menu)) return upgrade;
        if (Usable(menu.butt_go.get())) return menu.butt_go.get();
        if (Usable(menu.car_buy.get())) return menu.car_buy.get();
    }
    if (menu.w_map && menu.w_map->IsCurrent() && !child && menu.levels.size() > 8 && menu.levels[8] &&
        menu.levels[8]->current_points <= 0) {
        for (size_t i = 1; i <= 8; ++i) {
            if (!menu.levels[i] || menu.levels[i]->current_points > 0) continue;
            engine::GameObject* point = FindChild(menu.levels[i]->gameObject(), "lvl_1");
            if (Usable(point)) return point;
        }
    }
    if (child)
        if (auto* d = DefaultButton(*WindowGUI::current_child); Usable(d)) return d;
    if (WindowGUI::current)
        if (auto* d = DefaultButton(*WindowGUI::current); Usable(d)) return d;
    for (const auto& b : window_buttons)
        if (Usable(b.get())) return b.get();
    return nullptr;
}

void GamePadController::JoystickUse(Menu& menu, const engine::Vector3& direction) {
    engine::Vector3 origin = current_button      ? current_button->transform()->position()
                             : menu.w_background ? menu.w_background->transform()->position()
                                                 : engine::Vector3(0, 0, 0);
    const bool map_confirmed = menu.w_map && menu.w_map->IsCurrent() && Main::current_level_clicks == 2;
    std::vector<NavCandidate> candidates;
    std::vector<engine::GameObject*> objects;
    for (const auto& b : window_buttons) {
        engine::GameObject* go = b.get();
        if (go == current_button.get() || !Usable(go)) continue;
        if (map_confirmed && go->name() == "lvl_1") continue;
        if (go->name() == "car_buy_with_lock") continue;
        NavCandidate c;
        c.position = go->transform()->position();
        if (auto* col = go->GetComponent<engine::Collider>()) {
            c.has_bounds = true;
            c.bounds = col->bounds();
        }
        candidates.push_back(c);
        objects.push_back(go);
    }
    const int best = ChooseInDirection(origin, direction, candidates);
    if (best >= 0) SetCurrentButton(menu, objects[static_cast<size_t>(best)]);
    is_but_alredy_selected = true;
}

void GamePadController::JoystickLoadBoxColliders(Menu& menu) {
    if (last_button && menu.w_garage && menu.w_garage->IsCurrent() && !WindowGUI::current_child &&
        Usable(last_button.get()))
        SetCurrentButton(menu, last_button.get());
    WindowGUI* root = WindowGUI::current_child ? WindowGUI::current_child.get() : WindowGUI::current.get();
    collected_window_ = engine::Ref<WindowGUI>(root);
    window_buttons.clear();
    if (!root) return;
    for (auto* box : root->gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
        engine::GameObject* go = box->gameObject();
        if (go->layer() == kIgnoredLayer || go->name() == "about_main_logo") continue;
        if (std::none_of(window_buttons.begin(), window_buttons.end(),
                         [&](const auto& b) { return b.get() == go; }))
            window_buttons.emplace_back(go);
    }
    if (menu.w_garage_tutorial && root == menu.w_garage_tutorial.get()) {
        engine::GameObject* first = nullptr;
        for (const auto& item : menu.shop_items) {
            if (!item || !item->buy_button || item->CurrentLvl() != 0) continue;
            if (menu.ShopItemPrice(*item, 0) > Menu::GetCoins()) continue;
            window_buttons.push_back(item->buy_button);
            if (!first) first = item->buy_button.get();
        }
        if (first) SetCurrentButton(menu, first);
    }
    if (current_button && std::none_of(window_buttons.begin(), window_buttons.end(),
                                       [&](const auto& b) { return b.get() == current_button.get(); }))
        DisableCurrentButton();
}

}  // namespace game
