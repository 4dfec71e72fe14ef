// Menu: a press on an interface object. The object's name is its command; every press, from a
// finger, the mouse, a key or a pad, goes through PreClick, which flashes the object, plays the
// button sound, waits a tenth of a second and then runs the command. Names not in the table do
// nothing beyond the feedback. The table itself lives in the menu_commands_*.cpp files.
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Routine.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/ui/menu_commands.h"

namespace game {

namespace {

// Presses on this layer are ignored entirely.
constexpr int kIgnoredLayer = 21;

}  // namespace

void ShowWindow(const engine::Ref<WindowGUI>& window) {
    if (window) window->Show();
}

void LogMissingService(const std::string& command, const std::string& service) {
    Main::DebugLog(command + ": " + service + " are not part of this build");
}

const MenuCommandTable& MenuCommands() {
    static const MenuCommandTable table = [] {
        MenuCommandTable t;
        AddTitleCommands(t);
        AddGarageCommands(t);
        AddRaceCommands(t);
        AddDeveloperCommands(t);
        AddAdvertCommands(t);
        return t;
    }();
    return table;
}

// A null object or one on the ignored layer returns before any feedback. Otherwise the tint and
// sound happen at once, while the command waits in ClickButton.
void Menu::PreClick(engine::GameObject* obj, bool is_sound) {
    if (!obj || obj->layer() == kIgnoredLayer) return;
    if (auto* renderer = obj->GetComponent<engine::Renderer>();
        renderer && renderer->activeMaterial() && renderer->activeMaterial()->HasProperty("_Color")) {
        // The old colour must be saved before the light one is written; ClickButton restores it
        // from color_last.
        last_gui = renderer;
        color_last = renderer->activeMaterial()->data.color;
        renderer->material()->data.color = color_light;
    }
    if (is_sound) SoundScript::PlaySound(SoundScript::Button);
    // The name is taken now, so the command can still be found if the object is destroyed during
    // the wait.
    StartRoutine(ClickButton(engine::Ref<engine::GameObject>(obj), obj->name()));
}

// Both parameters are taken by value because the routine outlives PreClick's call; a reference to
// the name could dangle after the first co_await.
engine::Routine Menu::ClickButton(engine::Ref<engine::GameObject> obj, std::string name) {
    // While this is false, Escape ignores the back key, so a window cannot change between a press
    // and its command. It turns true again once the command has run.
    isNullClick = false;
    const engine::Vector3 scale = obj ? obj->transform()->localScale() : engine::Vector3(1, 1, 1);
    // Only x and y shrink: a scale of (2, 2, 1) becomes (1.94, 1.94, 1). With a joystick the size
    // is left alone.
    if (obj && !Main::isJoystick)
        obj->transform()->set_localScale(engine::Vector3(scale.x * 0.97f, scale.y * 0.97f, scale.z));
    // Real time is used because Pause sets the time scale to 0, and buttons of the pause window
    // must still finish their click.
    const float until = engine::Time::realtimeSinceStartup() + 0.1f;
    while (engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
    // The object is tested again since it may have gone during the wait. The saved scale is put
    // back as it was, which avoids rounding drift over many presses.
    if (obj && !Main::isJoystick) obj->transform()->set_localScale(scale);
    // The look is restored before the command runs, because the command may hide the window or
    // load another scene. Clearing last_gui keeps a later press without a tintable material from
    // recolouring this object.
    if (last_gui) last_gui->material()->data.color = color_last;
    last_gui.reset();
    RunCommand(name, obj.get());
    isNullClick = true;
}

bool Menu::RunCommand(const std::string& name, engine::GameObject* obj) {
    auto it = MenuCommands().find(name);
    if (it == MenuCommands().end()) return false;
    commands_run.push_back(name);
    it->second(*this, obj);
    return true;
}

}  // namespace game
