// Menu: the halloween level's list on the map panel, and the labels of the survival and halloween
// lists the bridge fills (the drawing is game/online/LeaderboardLists.cpp).
#include "game/online/LeaderboardLists.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game {

void Menu::RatingListFields(engine::FieldList<Menu>& f) {
    f.Add("rating_surv_pos", &Menu::rating_surv_pos)
        .Add("rating_surv_name", &Menu::rating_surv_name)
        .Add("rating_surv_points", &Menu::rating_surv_points)
        .Add("rating_surv_error_label", &Menu::rating_surv_error_label)
        .Add("rating_surv_flag_prefab", &Menu::rating_surv_flag_prefab)
        .Add("rating_surv_marker", &Menu::rating_surv_marker)
        .Add("rating_halloween_block", &Menu::rating_halloween_block)
        .Add("rating_halloween_pos", &Menu::rating_halloween_pos)
        .Add("rating_halloween_name", &Menu::rating_halloween_name)
        .Add("rating_halloween_pumpkins", &Menu::rating_halloween_pumpkins)
        .Add("rating_halloween_points", &Menu::rating_halloween_points)
        .Add("rating_halloween_name_check", &Menu::rating_halloween_name_check)
        .Add("halloween_error_label_1", &Menu::halloween_error_label_1)
        .Add("lvl_panel_halloween_rating_bg", &Menu::lvl_panel_halloween_rating_bg);
}

}  // namespace game
