// The authored fields of this folder's types, defined in one file: only here do their field
// lists meet the JSON codecs, so the headers declare them without the JSON library.
#include "engine/resources/ResourceFields.h"
#include "engine/scene/Fields.h"
#include "game/ui/Button.h"
#include "game/ui/CameraGarage.h"
#include "game/ui/CoinsGUI.h"
#include "game/ui/ConsoleTipsBottom.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/HelpItem.h"
#include "game/ui/HintsInLoading.h"
#include "game/ui/HouseAdvertWindows.h"
#include "game/ui/InputNickname.h"
#include "game/ui/LevelTasks.h"
#include "game/ui/ListClip.h"
#include "game/ui/LogsScroll.h"
#include "game/ui/MapController.h"
#include "game/ui/Menu.h"
#include "game/ui/RewardedVideoWindow.h"
#include "game/ui/ScrollUniversal.h"
#include "game/ui/ShopItem.h"
#include "game/ui/TutorialArrowAnim.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Achievement.h"
#include "game/world/objDestructorHints.h"

namespace game {

void Button::Fields(engine::FieldList<Button>& f) {
    f.Add("col", &Button::col)
        .Add("trans", &Button::trans)
        .Add("trans_img_for_scale", &Button::trans_img_for_scale);
}

void CameraGarage::Fields(engine::FieldList<CameraGarage>& f) {
    f.Add("car_object", &CameraGarage::car_object)
        .Add("halloween_garage_objects", &CameraGarage::halloween_garage_objects)
        .Add("speedFactor", &CameraGarage::speedFactor)
        .Add("smooth_inertia", &CameraGarage::smooth_inertia)
        .Add("auto_rotate_speed", &CameraGarage::auto_rotate_speed)
        .Add("deltaY", &CameraGarage::deltaY)
        .Add("deltaX", &CameraGarage::deltaX)
        .Add("distance", &CameraGarage::distance)
        .Add("min_angleX", &CameraGarage::min_angleX)
        .Add("max_angleX", &CameraGarage::max_angleX)
        .Add("min_distance", &CameraGarage::min_distance)
        .Add("max_distance", &CameraGarage::max_distance)
        .Add("zoom_wheel_step", &CameraGarage::zoom_wheel_step)
        .Add("zoom_pinch_per_pixel", &CameraGarage::zoom_pinch_per_pixel);
}

void ConsoleTipsBottom::Fields(engine::FieldList<ConsoleTipsBottom>& f) {
    f.Add("selectIcon", &ConsoleTipsBottom::selectIcon)
        .Add("selectLabel", &ConsoleTipsBottom::selectLabel)
        .Add("backIcon", &ConsoleTipsBottom::backIcon)
        .Add("backLabel", &ConsoleTipsBottom::backLabel)
        .Add("startRaceIcon", &ConsoleTipsBottom::startRaceIcon)
        .Add("startRaceLabel", &ConsoleTipsBottom::startRaceLabel)
        .Add("screenPosers", &ConsoleTipsBottom::screenPosers);
}

void FPSCounter::Fields(engine::FieldList<FPSCounter>& f) {
    f.Add("label", &FPSCounter::label).Add("update_interval", &FPSCounter::update_interval);
}

void HintsInLoading::Fields(engine::FieldList<HintsInLoading>& f) {
    f.Add("label", &HintsInLoading::label).Add("bg_container", &HintsInLoading::bg_container);
}

void HouseInterstitialWindow::Fields(engine::FieldList<HouseInterstitialWindow>& f) {
    f.Add("title_label", &HouseInterstitialWindow::title_label)
        .Add("text_label", &HouseInterstitialWindow::text_label)
        .Add("countdown_label", &HouseInterstitialWindow::countdown_label)
        .Add("close_button", &HouseInterstitialWindow::close_button)
        .Add("poster", &HouseInterstitialWindow::poster)
        .Add("close_after_seconds", &HouseInterstitialWindow::close_after_seconds);
}

void InputNickname::Fields(engine::FieldList<InputNickname>& f) {
    f.Add("input", &InputNickname::input);
}

void TabItem::Fields(engine::FieldList<TabItem>& f) {
    f.Add("id", &TabItem::id);
}

void LevelTaskGUI::Fields(engine::FieldList<LevelTaskGUI>& f) {
    f.Add("icon", &LevelTaskGUI::icon).Add("text", &LevelTaskGUI::text);
}

void ListClip::Fields(engine::FieldList<ListClip>& f) {
    f.Add("list", &ListClip::list)
        .Add("top_point", &ListClip::top_point)
        .Add("bottom_point", &ListClip::bottom_point)
        .Add("item_height", &ListClip::item_height);
}

void LogsScroll::Fields(engine::FieldList<LogsScroll>& f) {
    f.Add("speedFactor", &LogsScroll::speedFactor);
}

void MapController::Fields(engine::FieldList<MapController>& f) {
    f.Add("map_trans", &MapController::map_trans)
        .Add("scale_value", &MapController::scale_value)
        .Add("minSwipeDist", &MapController::minSwipeDist)
        .Add("maxSwipeTime", &MapController::maxSwipeTime)
        .Add("isDymanicMap", &MapController::isDymanicMap);
}

void RewardedVideoWindow::Fields(engine::FieldList<RewardedVideoWindow>& f) {
    f.Add("countdown_label", &RewardedVideoWindow::countdown_label)
        .Add("video_seconds", &RewardedVideoWindow::video_seconds);
}

void ScrollUniversal::Fields(engine::FieldList<ScrollUniversal>& f) {
    f.Add("bottom_limit_point", &ScrollUniversal::bottom_limit_point)
        .Add("container_bottom_point", &ScrollUniversal::container_bottom_point)
        .Add("scroll_point", &ScrollUniversal::scroll_point)
        .Add("offset", &ScrollUniversal::offset)
        .Add("is_autoscroll", &ScrollUniversal::is_autoscroll)
        .Add("autoscroll_speed", &ScrollUniversal::autoscroll_speed)
        .Add("minSwipeDist", &ScrollUniversal::minSwipeDist)
        .Add("maxSwipeTime", &ScrollUniversal::maxSwipeTime);
}

void TutorialArrowAnim::Fields(engine::FieldList<TutorialArrowAnim>& f) {
    f.Add("delta_move", &TutorialArrowAnim::delta_move);
}

void WindowGUI::Fields(engine::FieldList<WindowGUI>& f) {
    f.Add("is_child", &WindowGUI::is_child)
        .Add("back_window", &WindowGUI::back_window)
        .Add("isAnimation", &WindowGUI::isAnimation)
        .Add("isBackground", &WindowGUI::isBackground)
        .Add("isShowUserPanel", &WindowGUI::isShowUserPanel)
        .Add("final_pos_y", &WindowGUI::final_pos_y);
}

void CoinsGUI::Fields(engine::FieldList<CoinsGUI>& f) {
    f.Add("type", &CoinsGUI::type).Add("length", &CoinsGUI::length);
}

void HelpItem::Fields(engine::FieldList<HelpItem>& f) {
    f.Add("type", &HelpItem::type)
        .Add("go", &HelpItem::go)
        .Add("arrow_go", &HelpItem::arrow_go)
        .Add("go_touch", &HelpItem::go_touch)
        .Add("go_tvos", &HelpItem::go_tvos)
        .Add("go_pc", &HelpItem::go_pc)
        .Add("go_gamepad", &HelpItem::go_gamepad)
        .Add("go_nintendo", &HelpItem::go_nintendo)
        .Add("go_playstation", &HelpItem::go_playstation)
        .Add("is_repeatability", &HelpItem::is_repeatability);
}

void Menu::Fields(engine::FieldList<Menu>& f) {
    HelpFields(f);
    RaceEndFields(f);
    WindowFields(f);
    SavesFields(f);
    RatingListFields(f);
    SettingsFields(f);
    GarageFields(f);
    ShopFields(f);
    f.Add("w_main_menu", &Menu::w_main_menu)
        .Add("w_map", &Menu::w_map)
        .Add("w_garage", &Menu::w_garage)
        .Add("levels", &Menu::levels)
        .Add("map_panel_stars", &Menu::map_panel_stars)
        .Add("map_panel_task_icons", &Menu::map_panel_task_icons)
        .Add("map_panel_task_labels", &Menu::map_panel_task_labels)
        .Add("loader_panel_stars", &Menu::loader_panel_stars)
        .Add("loader_panel_task_icons", &Menu::loader_panel_task_icons)
        .Add("loader_panel_task_labels", &Menu::loader_panel_task_labels)
        .Add("results_stars", &Menu::results_stars)
        .Add("task_icon_textures", &Menu::task_icon_textures)
        .Add("random_lvl_car_label", &Menu::random_lvl_car_label)
        .Add("random_lvl_setting_label", &Menu::random_lvl_setting_label)
        .Add("random_lvl_time_label", &Menu::random_lvl_time_label)
        .Add("map_go", &Menu::map_go)
        .Add("map_tutorial_arrow", &Menu::map_tutorial_arrow)
        .Add("map_point_red", &Menu::map_point_red)
        .Add("map_point_orange", &Menu::map_point_orange)
        .Add("map_point_green", &Menu::map_point_green)
        .Add("map_cursor_red", &Menu::map_cursor_red)
        .Add("results_star_red", &Menu::results_star_red)
        .Add("cam_menu", &Menu::cam_menu)
        .Add("w_gameplay", &Menu::w_gameplay)
        .Add("butt_accel", &Menu::butt_accel)
        .Add("butt_fire", &Menu::butt_fire)
        .Add("butt_nitro", &Menu::butt_nitro)
        .Add("butt_pause", &Menu::butt_pause)
        .Add("butt_tilt_left", &Menu::butt_tilt_left)
        .Add("butt_tilt_right", &Menu::butt_tilt_right)
        .Add("hp_block", &Menu::hp_block)
        .Add("fuel_block", &Menu::fuel_block)
        .Add("nitro_block", &Menu::nitro_block)
        .Add("ammo_icon_go", &Menu::ammo_icon_go)
        .Add("nitro_panels_go", &Menu::nitro_panels_go)
        .Add("gun_ammo_label", &Menu::gun_ammo_label)
        .Add("race_counter_label", &Menu::race_counter_label)
        .Add("fuel_icon", &Menu::fuel_icon)
        .Add("progress_dist_block", &Menu::progress_dist_block)
        .Add("header_cup_icon", &Menu::header_cup_icon)
        .Add("header_wheel_icon", &Menu::header_wheel_icon)
        .Add("header_canister_icon", &Menu::header_canister_icon)
        .Add("help_item_arrows", &Menu::help_item_arrows)
        .Add("w_loader", &Menu::w_loader)
        .Add("w_fuel_low", &Menu::w_fuel_low)
        .Add("car_label", &Menu::car_label)
        .Add("butt_go_attention", &Menu::butt_go_attention)
        .Add("hints_instance", &Menu::hints_instance)
        .Add("w_pause", &Menu::w_pause)
        .Add("raycastLayers", &Menu::raycastLayers)
        .Add("speed_arrow", &Menu::speed_arrow)
        .Add("speed_arrow_angle", &Menu::speed_arrow_angle)
        .Add("speed_label", &Menu::speed_label)
        .Add("fuel_bar", &Menu::fuel_bar)
        .Add("nitro_bar", &Menu::nitro_bar)
        .Add("fuel_nitro_max_scale", &Menu::fuel_nitro_max_scale)
        .Add("progress_dist_car", &Menu::progress_dist_car)
        .Add("progress_dist_line", &Menu::progress_dist_line)
        .Add("progress_dist_start_pos", &Menu::progress_dist_start_pos)
        .Add("progress_dist_length", &Menu::progress_dist_length)
        .Add("progress_dist_scale", &Menu::progress_dist_scale)
        .Add("low_fuel_red", &Menu::low_fuel_red)
        .Add("shop_items", &Menu::shop_items)
        .Add("pp_save_empty_value", &Menu::pp_save_empty_value)
        .Add("logs_tm", &Menu::logs_tm)
        .Add("cross_sound", &Menu::cross_sound)
        .Add("cross_music", &Menu::cross_music)
        .Add("pause_cross_sound", &Menu::pause_cross_sound)
        .Add("pause_cross_music", &Menu::pause_cross_music)
        .Add("color_light", &Menu::color_light)
        .Add("block_screen_bg", &Menu::block_screen_bg)
        .Add("w_settings", &Menu::w_settings)
        .Add("childs_in_info", &Menu::childs_in_info)
        .Add("setting_lang_flag", &Menu::setting_lang_flag)
        .Add("setting_lang_text_mesh", &Menu::setting_lang_text_mesh)
        .Add("main_social_panel", &Menu::main_social_panel)
        .Add("main_social_panel_alt", &Menu::main_social_panel_alt)
        .Add("main_store_badges", &Menu::main_store_badges)
        .Add("about_version_label", &Menu::about_version_label);
}

void ShopItem::Fields(engine::FieldList<ShopItem>& f) {
    f.Add("buy_button", &ShopItem::buy_button)
        .Add("analytics_item_type", &ShopItem::analytics_item_type)
        .Add("translate_name_key", &ShopItem::translate_name_key)
        .Add("translate_desc_key", &ShopItem::translate_desc_key)
        .Add("price", &ShopItem::price)
        .Add("price_text", &ShopItem::price_text)
        .Add("progress", &ShopItem::progress)
        .Add("progress_renderer", &ShopItem::progress_renderer)
        .Add("progress_frame", &ShopItem::progress_frame)
        .Add("progress_scale", &ShopItem::progress_scale)
        .Add("ren", &ShopItem::ren)
        .Add("is_need_respawn_car", &ShopItem::is_need_respawn_car)
        .Add("view_cam", &ShopItem::view_cam)
        .Add("is_decal", &ShopItem::is_decal)
        .Add("decal_id", &ShopItem::decal_id)
        .Add("is_selected", &ShopItem::is_selected);
}

void Menu::GarageFields(engine::FieldList<Menu>& f) {
    f.Add("arrow_car_prev", &Menu::arrow_car_prev)
        .Add("arrow_car_next", &Menu::arrow_car_next)
        .Add("arrow_car_orig_color", &Menu::arrow_car_orig_color)
        .Add("arrow_car_anim_color", &Menu::arrow_car_anim_color)
        .Add("car_locked_block", &Menu::car_locked_block)
        .Add("car_locked_label", &Menu::car_locked_label)
        .Add("car_buy", &Menu::car_buy)
        .Add("car_take_photo_garage", &Menu::car_take_photo_garage)
        .Add("car_create_price", &Menu::car_create_price)
        .Add("butt_go", &Menu::butt_go)
        .Add("upgrades_panel_main", &Menu::upgrades_panel_main)
        .Add("upgrades_panel", &Menu::upgrades_panel)
        .Add("decals_panel", &Menu::decals_panel)
        .Add("upgrades_decals_switch_button", &Menu::upgrades_decals_switch_button)
        .Add("upgrades_texture", &Menu::upgrades_texture)
        .Add("decals_texture", &Menu::decals_texture)
        .Add("car_hp_block", &Menu::car_hp_block)
        .Add("car_hp_value", &Menu::car_hp_value)
        .Add("car_hp_progress", &Menu::car_hp_progress)
        .Add("car_hp_progress_scale", &Menu::car_hp_progress_scale)
        .Add("hp_green_color_old", &Menu::hp_green_color_old);
}

void Menu::ShopFields(engine::FieldList<Menu>& f) {
    f.Add("item_title", &Menu::item_title)
        .Add("item_price", &Menu::item_price)
        .Add("item_desc", &Menu::item_desc)
        .Add("item_icon_renderer", &Menu::item_icon_renderer)
        .Add("no_money_1_tm", &Menu::no_money_1_tm)
        .Add("no_money_2_tm", &Menu::no_money_2_tm)
        .Add("no_money_window_buttons_for_buy", &Menu::no_money_window_buttons_for_buy)
        .Add("no_money_window_buttons_for_preview", &Menu::no_money_window_buttons_for_preview)
        .Add("buy_button_item_ok", &Menu::buy_button_item_ok)
        .Add("buy_button_item_ok_rewarded", &Menu::buy_button_item_ok_rewarded)
        .Add("rewarded_fuel", &Menu::rewarded_fuel)
        .Add("donate_button_fuel_low", &Menu::donate_button_fuel_low)
        .Add("donate_coins_rewarded", &Menu::donate_coins_rewarded)
        .Add("donate_coins_rewarded_timer", &Menu::donate_coins_rewarded_timer)
        .Add("donate_coins_rewarded_attention", &Menu::donate_coins_rewarded_attention)
        .Add("donate_button_attention", &Menu::donate_button_attention)
        .Add("shop_item_orange", &Menu::shop_item_orange)
        .Add("shop_item_green", &Menu::shop_item_green)
        .Add("item_color_anim_3", &Menu::item_color_anim_3)
        .Add("item_color_anim_4", &Menu::item_color_anim_4)
        .Add("item_color_anim_2_without_transp", &Menu::item_color_anim_2_without_transp)
        .Add("hover_color_transp", &Menu::hover_color_transp)
        .Add("hover_color_transp_light", &Menu::hover_color_transp_light)
        .Add("upgrades_progress_split_prefab", &Menu::upgrades_progress_split_prefab)
        .Add("rewarded_video", &Menu::rewarded_video);
}

void Menu::RaceEndFields(engine::FieldList<Menu>& f) {
    f.Add("coins_label", &Menu::coins_label)
        .Add("coins_additional_label", &Menu::coins_additional_label)
        .Add("coins_rewarded_label", &Menu::coins_rewarded_label)
        .Add("coins_rewarded_button", &Menu::coins_rewarded_button)
        .Add("coins_rewarded_inactive_color", &Menu::coins_rewarded_inactive_color)
        .Add("w_complete", &Menu::w_complete)
        .Add("w_revive", &Menu::w_revive)
        .Add("w_intro_1", &Menu::w_intro_1)
        .Add("w_intro_2", &Menu::w_intro_2)
        .Add("revive_timer_label", &Menu::revive_timer_label)
        .Add("complete_title_label", &Menu::complete_title_label)
        .Add("complete_delta_time_label", &Menu::complete_delta_time_label)
        .Add("complete_ghost_label", &Menu::complete_ghost_label)
        .Add("complete_ghost_block", &Menu::complete_ghost_block)
        .Add("complete_distance_bar", &Menu::complete_distance_bar)
        .Add("complete_distance_last_marker", &Menu::complete_distance_last_marker)
        .Add("complete_distance_progress_scale", &Menu::complete_distance_progress_scale)
        .Add("complete_distance_last_progress_start_pos", &Menu::complete_distance_last_progress_start_pos)
        .Add("complete_distance_last_progress_end_pos", &Menu::complete_distance_last_progress_end_pos)
        .Add("complete_hp_block", &Menu::complete_hp_block)
        .Add("complete_hp_pop", &Menu::complete_hp_pop)
        .Add("complete_hp_block_start_local_scale_x", &Menu::complete_hp_block_start_local_scale_x)
        .Add("complete_hp_label", &Menu::complete_hp_label)
        .Add("complete_points_label", &Menu::complete_points_label)
        .Add("complete_coins_label", &Menu::complete_coins_label)
        .Add("complete_distance_label", &Menu::complete_distance_label)
        .Add("complete_zombies_label", &Menu::complete_zombies_label)
        .Add("complete_time_label", &Menu::complete_time_label)
        .Add("complete_icon_time", &Menu::complete_icon_time)
        .Add("complete_icon_distance", &Menu::complete_icon_distance)
        .Add("complete_icon_pumpkin", &Menu::complete_icon_pumpkin)
        .Add("complete_icon_canister", &Menu::complete_icon_canister)
        .Add("complete_default_block", &Menu::complete_default_block)
        .Add("complete_leaderboard_block", &Menu::complete_leaderboard_block)
        .Add("complete_duel_block", &Menu::complete_duel_block)
        .Add("complete_stars_block", &Menu::complete_stars_block)
        .Add("mission_complete_stamp", &Menu::mission_complete_stamp)
        .Add("mission_failed_stamp", &Menu::mission_failed_stamp)
        .Add("new_record_stamp", &Menu::new_record_stamp)
        .Add("complete_recommended_car_block", &Menu::complete_recommended_car_block)
        .Add("complete_recommended_car_label", &Menu::complete_recommended_car_label)
        .Add("complete_restart_button", &Menu::complete_restart_button)
        .Add("complete_main_block", &Menu::complete_main_block)
        .Add("complete_video_share_button", &Menu::complete_video_share_button)
        .Add("complete_screenshot_block", &Menu::complete_screenshot_block)
        .Add("shop_green", &Menu::shop_green)
        .Add("menu_green", &Menu::menu_green)
        .Add("bright_red", &Menu::bright_red);
}

void Menu::SettingsFields(engine::FieldList<Menu>& f) {
    f.Add("pause_sound", &Menu::pause_sound)
        .Add("pause_music", &Menu::pause_music)
        .Add("pause_vibration", &Menu::pause_vibration)
        .Add("pause_cross_vibration", &Menu::pause_cross_vibration)
        .Add("vibration_toggle_lamp", &Menu::vibration_toggle_lamp)
        .Add("fps_toggle_lamp", &Menu::fps_toggle_lamp)
        .Add("notification_toggle_mat_a", &Menu::notification_toggle_mat_a)
        .Add("notification_toggle_mat_na", &Menu::notification_toggle_mat_na)
        .Add("graphics_quality_label", &Menu::graphics_quality_label)
        .Add("google_play_toggle_label", &Menu::google_play_toggle_label)
        .Add("sync_hint_label", &Menu::sync_hint_label)
        .Add("graphics_quality_icon", &Menu::graphics_quality_icon)
        .Add("tilt_icon", &Menu::tilt_icon)
        .Add("graphics_quality_mats", &Menu::graphics_quality_mats)
        .Add("google_play_toggle", &Menu::google_play_toggle)
        .Add("game_center_toggle", &Menu::game_center_toggle)
        .Add("tilt_toggle_butt", &Menu::tilt_toggle_butt)
        .Add("vibration_butt", &Menu::vibration_butt)
        .Add("privacy_butt", &Menu::privacy_butt)
        .Add("notification_toggle_go", &Menu::notification_toggle_go)
        .Add("resolution_toggle", &Menu::resolution_toggle)
        .Add("fullscreen_toggle", &Menu::fullscreen_toggle)
        .Add("tilt_accelerometer", &Menu::tilt_accelerometer)
        .Add("tilt_buttons", &Menu::tilt_buttons)
        .Add("achievements", &Menu::achievements)
        .Add("complete_ach_unlock", &Menu::complete_ach_unlock)
        .Add("ach_progress_bar", &Menu::ach_progress_bar)
        .Add("ach_progress_bar_scale_x", &Menu::ach_progress_bar_scale_x)
        .Add("ach_active_mat", &Menu::ach_active_mat)
        .Add("ach_inactive_mat", &Menu::ach_inactive_mat)
        .Add("ach_green_color", &Menu::ach_green_color);
}

void Menu::SavesFields(engine::FieldList<Menu>& f) {
    f.Add("local_zombies_kill", &Menu::local_zombies_kill)
        .Add("local_coins", &Menu::local_coins)
        .Add("local_grand_total", &Menu::local_grand_total)
        .Add("server_zombies_kill", &Menu::server_zombies_kill)
        .Add("server_coins", &Menu::server_coins)
        .Add("server_grand_total", &Menu::server_grand_total)
        .Add("server_save_time", &Menu::server_save_time)
        .Add("local_button", &Menu::local_button)
        .Add("server_button", &Menu::server_button)
        .Add("save_confirm_label", &Menu::save_confirm_label);
}

void Menu::WindowFields(engine::FieldList<Menu>& f) {
    f.Add("w_garage_tutorial", &Menu::w_garage_tutorial)
        .Add("w_garage_no_money", &Menu::w_garage_no_money)
        .Add("w_item_buy", &Menu::w_item_buy)
        .Add("w_take_photo", &Menu::w_take_photo)
        .Add("w_loader_login", &Menu::w_loader_login)
        .Add("w_gdpr", &Menu::w_gdpr)
        .Add("w_save_fuel", &Menu::w_save_fuel)
        .Add("w_bad_car", &Menu::w_bad_car)
        .Add("w_hp_info", &Menu::w_hp_info)
        .Add("w_notice", &Menu::w_notice)
        .Add("notice_text", &Menu::notice_text)
        .Add("w_donate", &Menu::w_donate)
        .Add("w_about", &Menu::w_about)
        .Add("w_achiements", &Menu::w_achiements)
        .Add("w_rating", &Menu::w_rating)
        .Add("w_saves", &Menu::w_saves)
        .Add("w_saves_confirm", &Menu::w_saves_confirm)
        .Add("w_rate_me", &Menu::w_rate_me)
        .Add("w_rate_me_old", &Menu::w_rate_me_old)
        .Add("w_reset_profile", &Menu::w_reset_profile)
        .Add("w_exit", &Menu::w_exit)
        .Add("w_cheats", &Menu::w_cheats)
        .Add("w_adv_vr_cubeland", &Menu::w_adv_vr_cubeland)
        .Add("w_background", &Menu::w_background)
        .Add("user_panel", &Menu::user_panel)
        .Add("garage_block_bg", &Menu::garage_block_bg)
        .Add("loading_circle", &Menu::loading_circle)
        .Add("console_tips_bottom", &Menu::console_tips_bottom)
        .Add("Canvas_UI", &Menu::Canvas_UI)
        .Add("Canvas_InputField", &Menu::Canvas_InputField)
        .Add("fps_counter", &Menu::fps_counter)
        .Add("logs_screen", &Menu::logs_screen)
        .Add("rating_surv_loading", &Menu::rating_surv_loading)
        .Add("bridge_loading", &Menu::bridge_loading)
        .Add("garage_achievements_button", &Menu::garage_achievements_button)
        .Add("map_back", &Menu::map_back)
        .Add("map_level_panel", &Menu::map_level_panel)
        .Add("lvl_name", &Menu::lvl_name)
        .Add("lvl_points_small", &Menu::lvl_points_small)
        .Add("recommended_car_name_garage", &Menu::recommended_car_name_garage)
        .Add("map_go_panel_arrow", &Menu::map_go_panel_arrow)
        .Add("map_panel_stars_block", &Menu::map_panel_stars_block)
        .Add("map_panel_tasks_block", &Menu::map_panel_tasks_block)
        .Add("loader_panel_tasks_block", &Menu::loader_panel_tasks_block)
        .Add("lvl_points", &Menu::lvl_points)
        .Add("lvl_time", &Menu::lvl_time)
        .Add("lvl_mode_desc", &Menu::lvl_mode_desc)
        .Add("lvl_points_icon", &Menu::lvl_points_icon)
        .Add("lvl_time_icon", &Menu::lvl_time_icon)
        .Add("map_go_with_ghost", &Menu::map_go_with_ghost)
        .Add("map_right_bottom", &Menu::map_right_bottom)
        .Add("main_info", &Menu::main_info)
        .Add("main_achievements_big", &Menu::main_achievements_big)
        .Add("offer_wall_button", &Menu::offer_wall_button)
        .Add("donate_button", &Menu::donate_button)
        .Add("cheat_debug", &Menu::cheat_debug)
        .Add("vr_cross_promo_text", &Menu::vr_cross_promo_text)
        .Add("replay_title_label", &Menu::replay_title_label)
        .Add("user_nickname_label", &Menu::user_nickname_label)
        .Add("total_points_label", &Menu::total_points_label)
        .Add("total_points_icon", &Menu::total_points_icon)
        .Add("achievements_count_label", &Menu::achievements_count_label)
        .Add("armor_games_gameobjects", &Menu::armor_games_gameobjects)
        .Add("addicting_games_gameobjects", &Menu::addicting_games_gameobjects)
        .Add("y8_gameobjects", &Menu::y8_gameobjects)
        .Add("miniclip_gameobjects", &Menu::miniclip_gameobjects);
}

void Menu::HelpFields(engine::FieldList<Menu>& f) {
    f.Add("help_items", &Menu::help_items)
        .Add("w_help", &Menu::w_help)
        .Add("help_points_container", &Menu::help_points_container)
        .Add("help_point_big", &Menu::help_point_big)
        .Add("help_point_small", &Menu::help_point_small)
        .Add("help_page_prev", &Menu::help_page_prev)
        .Add("help_page_next", &Menu::help_page_next)
        .Add("help_close", &Menu::help_close)
        .Add("help_timer_label", &Menu::help_timer_label)
        .Add("help_fuel_tap", &Menu::help_fuel_tap)
        .Add("help_fuel_speed_block", &Menu::help_fuel_speed_block)
        .Add("help_fuel_tap_platforms", &Menu::help_fuel_tap_platforms)
        .Add("help_tilt_accelerometer", &Menu::help_tilt_accelerometer)
        .Add("help_tilt_buttons", &Menu::help_tilt_buttons);
}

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
