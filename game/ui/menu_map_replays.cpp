// Menu: the replay block of the map's level panel. A ghost level with points lists other
// players' replays of it; one picked and downloaded lights the ghost GO.
#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/online/ReplayController.h"
#include "game/ui/Menu.h"
#include "game/ui/MenuLook.h"
#include "game/world/Level.h"

namespace game {

void Menu::SetStatusButtonGHOST(bool is_active) {
    if (!map_go_with_ghost) return;
    look::Paint(map_go_with_ghost.get(), is_active ? engine::Color(1, 1, 1, 1) : inactive_color);
    for (engine::Transform* child : map_go_with_ghost->transform()->children())
        if (child->gameObject()->name() == "ghost_ready") child->gameObject()->SetActive(is_active);
    if (is_active) Main::start_realtime = engine::Time::realtimeSinceStartup();
}

void Menu::UpdateMapReplays(Level& level, bool ghosts) {
    if (replay_title_label) replay_title_label->gameObject()->SetActive(ghosts);
    ReplayController* rc = ReplayController::I.get();
    if (rc) {
        for (auto* label : {&rc->replay_error_label_1, &rc->replay_error_label_2})
            if (*label) (*label)->set_text("");
        look::SetActive(rc->replay_panel, false);
    }
    SetStatusButtonGHOST(false);
    if (!ghosts || !rc) return;
    rc->CleanReplayPanel();
    ReplayController::current_replay.reset();
    if (replay_title_label) replay_title_label->color = engine::Color(1, 1, 1, 1);
    if (level.GetCurrentPoints() == 0) {
        if (rc->replay_error_label_1 && Translate::I)
            Main::SetText(rc->replay_error_label_1.get(), Translate::I->DoTranslate("UNLOCK_AFTER_FINISHED"),
                          5);
    } else {
        rc->ChangeReplayTab(false);
    }
}

}  // namespace game
