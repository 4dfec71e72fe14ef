// Menu: the help window, browsed from the pause window or opened by the race as a tutorial page.
#include "game/ui/Menu.h"

namespace game {

void Menu::ShowHelp(int, bool) {}

}  // namespace game
