#pragma once
// The button command table, by window group. Every pressable interface object is named by its
// command; PreClick (menu_buttons.cpp) runs the command bound to the pressed object's name.
// A command whose service this build does not carry yet leaves that step out.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class Menu;
class WindowGUI;

using MenuCommand = std::function<void(Menu&, engine::GameObject*)>;
using MenuCommandTable = std::unordered_map<std::string, MenuCommand>;

const MenuCommandTable& MenuCommands();

// The groups, each in its own file.
void AddTitleCommands(MenuCommandTable& t);      // title menu, its dialogs, settings, help, promotion
void AddGarageCommands(MenuCommandTable& t);     // map, leaderboards, garage, shop, saves, rate-me
void AddRaceCommands(MenuCommandTable& t);       // pause, revive, results, intro windows
void AddDeveloperCommands(MenuCommandTable& t);  // the developer cheat window
void AddAdvertCommands(MenuCommandTable& t);     // adverts and cross-promotion (menu_adverts.cpp)

// Shared by the groups.
// Shows a window as a top-level window when the scene has it.
void ShowWindow(const engine::Ref<WindowGUI>& window);
// A press whose service is not part of this build: logged for the developer, nothing else.
void LogMissingService(const std::string& command, const std::string& service);

}  // namespace game
