// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"
#include "game/online/BridgeStatus.h"
#include "game/online/Leaderboard.h"
#include "game/online/RateMeTextBox.h"
#include "game/online/ReplayController.h"
#include "game/online/ReplayGUI.h"

namespace game {

void BridgeStatusView::Fields(engine::FieldList<BridgeStatusView>& f) {
    f.Add("server_status_renderer", &BridgeStatusView::server_status_renderer);
}

void RateMeTextBox::Fields(engine::FieldList<RateMeTextBox>& f) {
    f.Add("label", &RateMeTextBox::label)
        .Add("placeholder", &RateMeTextBox::placeholder)
        .Add("wrap_width", &RateMeTextBox::wrap_width);
}

void ReplayGUI::Fields(engine::FieldList<ReplayGUI>& f) {
    f.Add("r_pos_name", &ReplayGUI::r_pos_name)
        .Add("r_time", &ReplayGUI::r_time)
        .Add("r_points", &ReplayGUI::r_points)
        .Add("r_selected", &ReplayGUI::r_selected);
}

void RatingController::Fields(engine::FieldList<RatingController>& f) {
    f.Add("r_pos", &RatingController::r_pos)
        .Add("r_name", &RatingController::r_name)
        .Add("r_points", &RatingController::r_points)
        .Add("tab_items", &RatingController::tab_items)
        .Add("tab_active", &RatingController::tab_active)
        .Add("tab_inactive", &RatingController::tab_inactive)
        .Add("segment_renderers", &RatingController::segment_renderers)
        .Add("local_segment_textmesh", &RatingController::local_segment_textmesh)
        .Add("loading_go", &RatingController::loading_go)
        .Add("error_label", &RatingController::error_label)
        .Add("flag_prefab", &RatingController::flag_prefab)
        .Add("flag_container", &RatingController::flag_container)
        .Add("google_play_rating_butt", &RatingController::google_play_rating_butt)
        .Add("game_center_rating_butt", &RatingController::game_center_rating_butt)
        .Add("scroll_point", &RatingController::scroll_point)
        .Add("scroll_top_pos", &RatingController::scroll_top_pos)
        .Add("scroll_bottom_pos", &RatingController::scroll_bottom_pos)
        .Add("speedFactor", &RatingController::speedFactor);
}

void ReplayController::Fields(engine::FieldList<ReplayController>& f) {
    f.Add("replay_panel", &ReplayController::replay_panel)
        .Add("replay_title", &ReplayController::replay_title)
        .Add("replay_error_label_1", &ReplayController::replay_error_label_1)
        .Add("replay_error_label_2", &ReplayController::replay_error_label_2)
        .Add("replay_loading", &ReplayController::replay_loading)
        .Add("lvl_panel_replay_bg", &ReplayController::lvl_panel_replay_bg)
        .Add("replay_lines_container", &ReplayController::replay_lines_container)
        .Add("replay_line_gui", &ReplayController::replay_line_gui)
        .Add("replay_tab_all_bg", &ReplayController::replay_tab_all_bg)
        .Add("replay_list_title", &ReplayController::replay_list_title)
        .Add("invite_friends_text", &ReplayController::invite_friends_text)
        .Add("coming_soon", &ReplayController::coming_soon);
}

}  // namespace game
