#include "game/online/GhostResults.h"

#include "game/online/BridgePHP.h"
#include "game/online/ReplayController.h"
#include "game/ui/Menu.h"

namespace game {

std::string GhostVersusText(const std::string& player, const std::string& rival) {
    return player + " <color=#EEBAB4FF>vs</color> \n" + rival;
}

void ShowGhostBlock(Menu& menu) {
    const bool shown = static_cast<bool>(ReplayController::current_replay);
    if (menu.complete_ghost_block) menu.complete_ghost_block->SetActive(shown);
    if (shown && menu.complete_ghost_label)
        menu.complete_ghost_label->set_text(
            GhostVersusText(BridgePHP::player.name, ReplayController::current_replay->name));
}

}  // namespace game
