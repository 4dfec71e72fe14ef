// Menu: the console layout. A pad player sits further from the screen and has no finger to
// reach a corner, so the windows' corner buttons come in from the edges, the garage's
// camera opens wider and the pad's button pictures show on the garage buttons.
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/core/Platform.h"
#include "game/ui/CameraGarage.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/world/ScreenPoser.h"

namespace game {

namespace {

// A poser's top margin for the two layouts, as the windows were first laid out for a touch
// screen: the console layout shifts each by the difference between the two.
struct ConsoleMargin {
    const char* name;
    float console;
    float touch;
    bool garage;  // held back while GO's lock runs
    float console_scale = 1;
};

constexpr ConsoleMargin kMargins[] = {
    {"panel_settings", -0.7f, 0, false},  {"panel_info", -0.7f, 0, false},
    {"map_back", -1.9f, -1.2f, false},    {"about_back", -2.1f, -1.4f, false},
    {"achiev_back", -1.9f, -1.2f, false}, {"_stats_block", -1.65f, -1.15f, false, 0.85f},
    {"butt_go", -2.1f, -1.4f, true},      {"butt_back", -2.1f, -1.4f, true},
    {"upgrades_panel", -0.8f, 0, true},   {"car_prev", -0.5f, 0, true},
    {"car_next", -0.5f, 0, true}};

bool ConsolePlatform() {
    return kBuildPlatform == SN_PLATFORM::XBOX_CONSOLE || kBuildPlatform == SN_PLATFORM::NINTENDO_SWITCH ||
           kBuildPlatform == SN_PLATFORM::PLAY_STATION;
}

// The poser that places the object: its own, or its holder's (a button sits in a positioned
// block).
ScreenPoser* PoserOf(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* own = go->GetComponent<ScreenPoser>()) return own;
    engine::Transform* parent = go->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<ScreenPoser>() : nullptr;
}

engine::GameObject* FindUnder(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

// The margins as authored, noted the first time each poser is laid out.
std::map<const ScreenPoser*, float>& AuthoredMargins() {
    static std::map<const ScreenPoser*, float> margins;
    return margins;
}

// The point the garage camera orbits, as the garage scene placed it: the console layout sets it
// 0.5 above its parent where the touch layout has 0.6. The garage scene is loaded afresh on each
// visit, so a new pivot is measured again.
struct CarPivot {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 authored;
};

void PlaceCarPivot(bool console) {
    static CarPivot pivot;
    engine::GameObject* go = engine::GameObject::Find("car_pivot");
    if (!go) return;
    if (pivot.object.get() != go)
        pivot = {engine::Ref<engine::GameObject>(go), go->transform()->localPosition()};
    engine::Vector3 p = pivot.authored;
    p.y += console ? 0.5f - 0.6f : 0.0f;
    go->transform()->set_localPosition(p);
}

}  // namespace

bool Menu::IsConsoleVersionUI() const {
    return gamepad.IsGamePadInput || ConsolePlatform();
}

void Menu::CheckForConsoleVersion() {
    engine::Log::Info("CheckForConsoleVersion");
    const bool console = IsConsoleVersionUI();
    const bool go_lock = engine::Time::realtimeSinceStartup() <= butt_go_last_time_clicked;
    if (is_garage) {
        // Wider by as much as 63 is to 55 over the screen shape's own angle.
        CameraGarage::field_of_view = garage_field_of_view + (console ? 63.0f - 55.0f : 0.0f);
        if (engine::Camera* main = engine::Camera::main()) main->fieldOfView = CameraGarage::field_of_view;
        PlaceCarPivot(console);
    }
    for (const ConsoleMargin& m : kMargins) {
        for (const engine::Ref<WindowGUI>* w : {&w_main_menu, &w_map, &w_about, &w_achiements, &w_garage}) {
            if (!*w) continue;
            engine::GameObject* go = FindUnder((*w)->gameObject(), m.name);
            ScreenPoser* poser = PoserOf(go);
            if (!poser) continue;
            auto [it, fresh] = AuthoredMargins().try_emplace(poser, poser->margin_top);
            const bool use_console = console && !(m.garage && go_lock);
            poser->margin_top = it->second + (use_console ? m.console - m.touch : 0);
            if (m.console_scale != 1) {
                const float s = use_console ? m.console_scale : 1;
                go->transform()->set_localScale(engine::Vector3(s, s, s));
            }
        }
    }
    ChangePosers();
}

namespace {

// A pad button's badge beside the garage button it works: a round plate with the button's name,
// made from the interface's own plate and font (no controller maker's art).
void Badge(engine::GameObject* button, const std::string& label, const engine::Vector3& offset) {
    if (!button) return;
    const std::string name = "pad_icon_" + label;
    for (engine::Transform* child : button->transform()->children())
        if (child->gameObject()->name() == name) return;
    engine::GameObject* badge = engine::GameObject::Create(name);
    badge->transform()->SetParent(button->transform(), false);
    const engine::Vector3 s = button->transform()->lossyScale();
    const float size = 0.5f;
    badge->transform()->set_localPosition(
        engine::Vector3(s.x > 0 ? offset.x / s.x : 0, s.y > 0 ? offset.y / s.y : 0, -0.1f));
    badge->transform()->set_localScale(
        engine::Vector3(s.x > 0 ? size / s.x : 1, s.y > 0 ? size / s.y : 1, 1));
    badge->set_layer(button->layer());
    auto* plate = badge->AddComponent<engine::MeshRenderer>();
    plate->mesh = engine::MeshKind::Quad;
    plate->sharedMaterial = engine::Resources::Load<engine::Material>("button_accent_round");
    engine::GameObject* text_go = engine::GameObject::Create("label");
    text_go->transform()->SetParent(badge->transform(), false);
    text_go->transform()->set_localPosition(engine::Vector3(0, 0, -0.05f));
    text_go->transform()->set_localScale(engine::Vector3(1 / size, 1 / size, 1));
    text_go->set_layer(button->layer());
    auto* text = text_go->AddComponent<engine::TextMesh>();
    text->set_text(label);
    text->characterSize = label.size() > 2 ? 0.14f : 0.22f;
    text->font = "DejaVuSans-Bold";
}

}  // namespace

void Menu::CheckGamePadGarageButtons() {
    // The garage's pad shortcuts: Start races, the shoulders turn the cars.
    Badge(butt_go.get(), "START", engine::Vector3(-1.4f, 0.45f, 0));
    Badge(arrow_car_prev.get(), "LB", engine::Vector3(0, -0.6f, 0));
    Badge(arrow_car_next.get(), "RB", engine::Vector3(0, -0.6f, 0));
    const bool show = gamepad.IsGamePadInput && IsGamepadAvailable();
    if (!w_garage) return;
    for (engine::Transform* t : w_garage->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name().rfind("pad_icon", 0) == 0) t->gameObject()->SetActive(show);
}

}  // namespace game
