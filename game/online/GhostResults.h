#pragma once
// The results window of a ghost race: who raced whom.
#include <string>

namespace game {

class Menu;

// "me <color=#EEBAB4FF>vs</color> \n rival", the ghost block's text.
std::string GhostVersusText(const std::string& player, const std::string& rival);
// Shows the ghost block with the player's name against the chosen replay's; hides it without one.
void ShowGhostBlock(Menu& menu);

}  // namespace game
