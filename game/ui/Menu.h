#pragma once
// Menu: the interface controller. It lives in the loader scene, survives every scene load,
// carries "_MainData" (Main) and every window of the garage and the race as its children,
// and decides what shows after each scene load. This file holds the start-up, the scene flow
// and the profile reset; the windows' own behaviour lives beside it in game/ui.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/io/DateTime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/device/RewardedVideo.h"
#include "game/ui/Button.h"
#include "game/ui/GamepadNavigation.h"
#include "game/ui/HelpItem.h"

namespace game {

class Achievement;
class Level;
class RewardedVideoWindow;
class ShopItem;
class WindowGUI;
class objDestructorHints;
using engine::LayerMask;

class Menu;

// The run-wide state of the interface, as one value with its defaults written once:
// ResetStatics starts a fresh run with `state = {}`. Menu keeps the game's own names for each
// field (Menu::is_garage and the rest refer into it).
struct MenuState {
    engine::Ref<Menu> I;
    std::string pending_notice;     // a notice's translation key, shown when the garage is up
    bool fuel_spent_on_go = false;  // the unit GO took for the race now loading
    bool is_garage = true;
    bool is_first_load_garage = true;
    bool is_load_map = false;
    bool is_already_use_rewarded = false;
    float timer_show_tutorial = 0;
    float last_time_show_tutorial = 0;
    int auto_tutorial_index = -1;
    int last_completed_tutorial_index = -1;
    bool is_show_intro_2 = true;
    float show_tutorial_duration = 1.5f;
    bool is_paused = false;
    bool is_tutorial_paused = false;
    int help_page_index = 0;
    int coins_rewarded = 0;
    bool is_show_intro_1 = false;
    bool is_level_first_time_completed = false;
    int counter_rate_me = -1;
    bool is_already_show_rate_me = false;
    bool is_adv_show_interstitial = false;
    bool is_smart_rate_me = false;
    float last_volume = 1;
};

class Menu : public engine::Component {
public:
    static MenuState state;
    static inline engine::Ref<Menu>& I = state.I;
    static inline bool& is_garage = state.is_garage;
    static inline bool& is_first_load_garage = state.is_first_load_garage;
    static inline bool& is_load_map = state.is_load_map;

    // --- windows ---
    engine::Ref<WindowGUI> w_main_menu;
    engine::Ref<WindowGUI> w_map;
    engine::Ref<WindowGUI> w_garage;

    // --- map and its level panel ---
    std::vector<engine::Ref<Level>> levels;
    std::vector<engine::Ref<engine::MeshRenderer>> map_panel_stars;
    std::vector<engine::Ref<engine::MeshRenderer>> map_panel_task_icons;
    std::vector<engine::Ref<engine::TextMesh>> map_panel_task_labels;
    std::vector<engine::Ref<engine::MeshRenderer>> loader_panel_stars;
    std::vector<engine::Ref<engine::MeshRenderer>> loader_panel_task_icons;
    std::vector<engine::Ref<engine::TextMesh>> loader_panel_task_labels;
    std::vector<engine::Ref<engine::TextMesh>> results_stars;
    std::vector<std::string> task_icon_textures;  // by TaskType
    engine::Ref<engine::TextMesh> random_lvl_car_label;
    engine::Ref<engine::TextMesh> random_lvl_setting_label;
    engine::Ref<engine::TextMesh> random_lvl_time_label;
    engine::Ref<engine::GameObject> map_go;
    engine::Ref<engine::GameObject> map_tutorial_arrow;
    engine::Color map_point_red{0.85f, 0.16f, 0.12f, 1};
    engine::Color map_point_orange{1.0f, 0.56f, 0.1f, 1};
    engine::Color map_point_green{0.3f, 0.8f, 0.25f, 1};
    engine::Color map_cursor_red{0.9f, 0.1f, 0.1f, 1};
    engine::Color results_star_red{0.86f, 0.18f, 0.15f, 1};
    engine::Color inactive_color{1, 1, 1, 0.3f};

    // --- the interface camera and the race interface ---
    engine::Ref<engine::Camera> cam_menu;
    engine::Ref<WindowGUI> w_gameplay;
    Button butt_accel, butt_fire, butt_nitro, butt_pause, butt_tilt_left, butt_tilt_right;
    engine::Ref<engine::GameObject> hp_block;
    engine::Ref<engine::GameObject> fuel_block;
    engine::Ref<engine::GameObject> nitro_block;
    engine::Ref<engine::GameObject> ammo_icon_go;
    std::vector<engine::Ref<engine::GameObject>> nitro_panels_go;
    engine::Ref<engine::TextMesh> gun_ammo_label;
    engine::Ref<engine::TextMesh> race_counter_label;
    engine::Ref<engine::MeshRenderer> fuel_icon;
    engine::Ref<engine::GameObject> progress_dist_block;
    engine::Ref<engine::GameObject> header_cup_icon;
    engine::Ref<engine::GameObject> header_wheel_icon;
    engine::Ref<engine::GameObject> header_canister_icon;
    std::vector<engine::Ref<engine::GameObject>> help_item_arrows;
    // Weak handles: a poser or scaler of a level scene goes with its scene.
    std::vector<engine::Ref<engine::Component>> screen_posers_list;
    std::vector<engine::Ref<engine::Component>> screen_scalers_list;
    std::vector<engine::Ref<objDestructorHints>> hints_instance;  // by HintType
    LayerMask raycastLayers{256};
    engine::Ref<engine::Transform> speed_arrow;
    float speed_arrow_angle = 120;
    engine::Ref<engine::TextMesh> speed_label;
    engine::Ref<engine::Transform> fuel_bar, nitro_bar;  // x scale: full at fuel_nitro_max_scale
    float fuel_nitro_max_scale = 3.26f;
    engine::Ref<engine::Transform> progress_dist_car, progress_dist_line;
    float progress_dist_start_pos = -2.94f;
    float progress_dist_length = 5.94f;
    float progress_dist_scale = 5.94f;
    engine::Color low_fuel_red{1.0f, 0.15f, 0.1f, 1};
    engine::Ref<WindowGUI> w_pause;
    int count_init_frames = 666;  // 666: idle until the start (or the consent) resets it
    std::vector<int> init_log;    // which staged steps ran, in order
    void InitGameParts();
    void ResetCounterForInitGame() { count_init_frames = 0; }
    int last_screen_width = 800;
    int last_screen_height = 480;
    float garage_field_of_view = 55;  // the garage camera's, by the screen's shape
    void ChangeScreenOrthographicSize();
    void ChangePosers();
    engine::Routine DelayedScreenChange();
    void Escape();
    void ApplicationEvents();  // background, return and focus, as the platform reported them
    void WindowAnimations();   // the per-frame work of the current window
    std::string CheatDebugText() const;
    void Pause(bool show_window_pause, bool is_tutorial);
    void ResumePause(bool is_go_back_screen, bool is_need_gameplay_states);
    void OnPause();
    bool GoToBackWindow();
    void ExitToGarage();  // registered by the posers themselves

    // --- tutorial and rewards state the race start resets ---
    static inline bool& is_already_use_rewarded = state.is_already_use_rewarded;
    static inline float& timer_show_tutorial = state.timer_show_tutorial;
    static inline float& last_time_show_tutorial = state.last_time_show_tutorial;
    static inline int& auto_tutorial_index = state.auto_tutorial_index;
    static inline int& last_completed_tutorial_index = state.last_completed_tutorial_index;
    static inline bool& is_show_intro_2 = state.is_show_intro_2;
    static inline float& show_tutorial_duration = state.show_tutorial_duration;
    static inline bool& is_paused = state.is_paused;
    static inline bool& is_tutorial_paused = state.is_tutorial_paused;
    static void UpdateTutorialTimer();

    // --- language-dependent interface (Translate::UpdateGUI) ---
    engine::Ref<engine::MeshRenderer> setting_lang_flag;
    engine::Ref<engine::TextMesh> setting_lang_text_mesh;
    engine::Ref<engine::GameObject> main_social_panel, main_social_panel_alt, main_store_badges;
    engine::Ref<engine::TextMesh> about_version_label;
    // --- end language-dependent interface ---

    // --- presses on interface objects (menu_taps.cpp, menu_buttons.cpp) ---
    bool isNullClick = true;  // no command is running
    engine::Ref<engine::Renderer> last_gui;
    engine::Color color_last{1, 1, 1, 1};
    engine::Color color_light{1.0f, 0.86f, 0.45f, 1};
    engine::Ref<engine::GameObject> block_screen_bg;
    engine::Ref<WindowGUI> w_settings;
    std::vector<engine::Ref<engine::GameObject>> childs_in_info;
    int sound_button_clicks = 0;
    int music_button_clicks = 0;
    std::vector<std::string> commands_run;  // every command name run, in order (for the report)
    // The one way a press reaches a command: highlight, sound, a tenth of a second, the command.
    void PreClick(engine::GameObject* obj, bool is_sound);
    engine::Routine ClickButton(engine::Ref<engine::GameObject> obj, std::string name);
    void Taps();
    // --- end presses ---

    // --- sound and music switches (menu_settings.cpp) ---
    engine::Ref<engine::GameObject> cross_sound, cross_music, pause_cross_sound, pause_cross_music;
    // A toggle flips the option and stores it; without, only its crosses are redrawn.
    void ChangeSound(bool toggle);
    void ChangeMusic(bool toggle);
    static void LoadMusicPrefs();
    void EnableLogs();  // the developer shortcut of the settings
    // --- end sound and music switches ---

    // --- help window and tutorial pages (menu_help.cpp) ---
    static inline int& help_page_index = state.help_page_index;
    std::vector<HelpItem> help_items;  // in HelpPage order
    engine::Ref<WindowGUI> w_help;
    engine::Ref<engine::Transform> help_points_container;
    engine::Ref<engine::GameObject> help_point_big, help_point_small;  // authored dots, cloned per page
    engine::Ref<engine::GameObject> help_page_prev, help_page_next, help_close;
    engine::Ref<engine::TextMesh> help_timer_label;
    engine::Ref<engine::GameObject> help_fuel_tap, help_fuel_speed_block;  // the fuel page's two blocks
    std::vector<engine::Ref<engine::GameObject>> help_fuel_tap_platforms;
    engine::Ref<engine::GameObject> help_tilt_accelerometer, help_tilt_buttons;  // the tilt page's pictures
    bool is_now_auto_tutorial = false;
    void ShowHelp(int page, bool is_auto);
    // The pages browsing reaches: the first, then each page the tutorial taught, in order.
    int BrowsablePages() const;
    void ButtonPauseHelpLeft();
    void ButtonPauseHelpRight();
    void ButtonHelp();  // the pause window's help button
    void UpdateHelpItemsStatus();
    void ResetHelpItemsStatus();
    bool IsHelpIndex(int page) const { return page >= 0 && page < static_cast<int>(help_items.size()); }
    static void HelpFields(engine::FieldList<Menu>& f);
    // --- end help ---

    // --- coins and race-end windows (menu_coins.cpp) ---
    static constexpr int kMaxCoins = 99999;
    static int GetCoins();
    static int MaxCoins() { return kMaxCoins; }
    // Item type and id name the reason for analytics; a gain without both is not reported.
    void AddCoins(int value, const std::string& item_type = "", const std::string& item_id = "");
    void DecreaseCoins(int value, const std::string& item_type, const std::string& item_id, bool refresh);
    void RefreshCoins();
    engine::Ref<engine::TextMesh> coins_label;             // the garage's balance
    engine::Ref<engine::TextMesh> coins_additional_label;  // "-250" falling away under it
    // The results window's video bonus.
    static inline int& coins_rewarded = state.coins_rewarded;
    engine::Ref<engine::TextMesh> coins_rewarded_label;
    engine::Ref<engine::GameObject> coins_rewarded_button;
    engine::Color coins_rewarded_inactive_color{0.5f, 0.5f, 0.5f, 1};
    void CoinsRewardSetLabel();
    void CoinsRewardButtonVisibility(bool active);
    void CoinsReward();
    // The revive's cooldown; its timer lives in the profile under "revive_reward".
    bool ReviveCooldown();
    void ReviveSetTime();
    void ReviveCancel();  // closes the revive offer and ends the race

    // Race-end state the garage reads when the player comes back.
    static inline bool& is_show_intro_1 = state.is_show_intro_1;
    static inline bool& is_level_first_time_completed = state.is_level_first_time_completed;
    static inline int& counter_rate_me = state.counter_rate_me;
    static inline std::string& pending_notice = state.pending_notice;
    static inline bool& fuel_spent_on_go = state.fuel_spent_on_go;
    static inline bool& is_already_show_rate_me = state.is_already_show_rate_me;

    // The race-end windows and what the results fill in.
    engine::Ref<WindowGUI> w_complete, w_revive, w_intro_1, w_intro_2;
    engine::Ref<engine::TextMesh> revive_timer_label;
    engine::Ref<engine::TextMesh> complete_title_label, complete_delta_time_label, complete_ghost_label;
    engine::Ref<engine::GameObject> complete_ghost_block;
    engine::Ref<engine::Transform> complete_distance_bar, complete_distance_last_marker;
    float complete_distance_progress_scale = 6;
    float complete_distance_last_progress_start_pos = -3;
    float complete_distance_last_progress_end_pos = 3;
    engine::Ref<engine::GameObject> complete_hp_block;  // holds the condition; its pop-in part below
    engine::Ref<engine::Transform> complete_hp_pop;
    float complete_hp_block_start_local_scale_x = 1;
    engine::Ref<engine::TextMesh> complete_hp_label;
    engine::Ref<engine::TextMesh> complete_points_label, complete_coins_label, complete_distance_label;
    engine::Ref<engine::TextMesh> complete_zombies_label, complete_time_label;
    engine::Ref<engine::GameObject> complete_icon_time, complete_icon_distance, complete_icon_pumpkin,
        complete_icon_canister;
    engine::Ref<engine::GameObject> complete_default_block, complete_leaderboard_block, complete_duel_block;
    engine::Ref<engine::GameObject> complete_stars_block;
    engine::Ref<engine::GameObject> mission_complete_stamp, mission_failed_stamp, new_record_stamp;
    engine::Ref<engine::GameObject> complete_recommended_car_block;
    engine::Ref<engine::TextMesh> complete_recommended_car_label;
    engine::Ref<engine::GameObject> complete_restart_button, complete_main_block;
    engine::Ref<engine::GameObject> complete_video_share_button, complete_screenshot_block;
    engine::Color shop_green{0.35f, 0.85f, 0.3f, 1};
    engine::Color menu_green{0.3f, 0.8f, 0.25f, 1};
    engine::Color bright_red{1, 0.15f, 0.1f, 1};
    static void RaceEndFields(engine::FieldList<Menu>& f);
    // --- end coins ---

    // --- every other window and the shared interface pieces (menu_windows.cpp) ---
    engine::Ref<WindowGUI> w_garage_tutorial, w_garage_no_money, w_item_buy, w_take_photo;
    engine::Ref<WindowGUI> w_loader_login, w_gdpr, w_save_fuel, w_bad_car, w_hp_info, w_donate;
    // A notice for the player (menu_notice.cpp): a level that could not be raced, a profile that
    // cannot be saved. One waits for the garage when it is given during a load or a race.
    engine::Ref<WindowGUI> w_notice;
    engine::Ref<engine::TextMesh> notice_text;
    static void GiveNotice(const std::string& translate_key);
    void ShowPendingNotice();
    // A level that loaded but cannot be raced: back to the garage, where the notice says so.
    void LeaveUnraceableLevel();
    engine::Ref<WindowGUI> w_about, w_achiements, w_rating, w_saves, w_saves_confirm;
    engine::Ref<WindowGUI> w_rate_me, w_rate_me_old, w_reset_profile, w_exit, w_cheats, w_adv_vr_cubeland;
    engine::Ref<engine::GameObject> w_background, user_panel, garage_block_bg, loading_circle;
    engine::Ref<engine::GameObject> console_tips_bottom, Canvas_UI, Canvas_InputField, fps_counter;
    engine::Ref<engine::GameObject> logs_screen, rating_surv_loading, bridge_loading;
    engine::Ref<engine::GameObject> map_level_panel;  // the chosen level's panel on the map
    engine::Ref<engine::TextMesh> lvl_name, lvl_points, lvl_time, lvl_mode_desc;
    engine::Ref<engine::GameObject> lvl_points_icon, lvl_time_icon, map_go_with_ghost;
    engine::Ref<Level> map_panel_level;  // the level the panel was last filled for
    // Fills the map's level panel for the chosen level: its name, best points and time, the random
    // level's lines, the GO buttons its mode allows.
    void UpdateMapPanel(Level& level);
    // The panel's replay list and ghost GO (menu_map_replays.cpp).
    void UpdateMapReplays(Level& level, bool ghosts);
    void SetStatusButtonGHOST(bool is_active);
    // Fills the panel for the chosen level (for a pad, once confirmed twice), refreshes every
    // level's point and the map's total.
    void UpdateMap();
    // The panel slides in from the right edge and out again; a new slide stops the one running.
    enum class SlideWindow { Show = 0, Hide = 1 };
    void AnimMapPanel(SlideWindow slide);
    bool IsMapPanelActive() const;
    engine::Ref<engine::TextMesh> lvl_points_small;
    engine::Ref<engine::GameObject> map_go_panel_arrow, map_panel_stars_block, map_panel_tasks_block;
    engine::Ref<engine::GameObject> loader_panel_tasks_block;
    engine::Ref<engine::GameObject> garage_achievements_button, map_back, map_right_bottom, main_info,
        main_achievements_big, offer_wall_button, donate_button;
    engine::Ref<engine::TextMesh> cheat_debug, vr_cross_promo_text, replay_title_label;
    engine::Ref<engine::TextMesh> user_nickname_label, total_points_label, achievements_count_label;
    engine::Ref<engine::GameObject> total_points_icon;
    std::vector<engine::Ref<engine::GameObject>> armor_games_gameobjects, addicting_games_gameobjects,
        y8_gameobjects, miniclip_gameobjects;
    int donate_clicks = 0;
    int about_vr_logo_clicks = 0;
    float replay_hint_timer = 0;
    float last_logs_toggle_second = -1;
    float cheat_debug_next_refresh = 0;
    static inline bool& is_adv_show_interstitial = state.is_adv_show_interstitial;
    static inline bool& is_smart_rate_me = state.is_smart_rate_me;
    static inline float& last_volume = state.last_volume;
    void LoadingCircle(bool is_enabled, bool with_block_screen);
    void GarageBlockBG(bool is_active);
    void CheckPauseButton();
    void RemoveNicknameFromUserPanel();
    void UseCheat();
    // The race buttons' images return to these scales after a press.
    void SetStartScaleForButtons();
    void ShowSaveFuelWindow(int fuel_used_perc);
    // --- the achievements window (menu_achievements.cpp) ---
    std::vector<engine::Ref<Achievement>> achievements;   // the window's entries, in list order
    engine::Ref<engine::GameObject> complete_ach_unlock;  // the results' sign for a new achievement
    engine::Ref<engine::Transform> ach_progress_bar;
    float ach_progress_bar_scale_x = 230;          // the bar's full horizontal scale
    std::string ach_active_mat, ach_inactive_mat;  // the entries' ring pictures
    engine::Color ach_green_color{0.35f, 0.85f, 0.3f, 1};
    // Re-evaluates every entry into the window's summary; after a race, shows the results' sign
    // when more are obtained than at the last refresh.
    void UpdateAchievements();
    void HideMapPanel(bool is_animated);
    // A desktop has a pad when SDL has a game controller connected.
    static bool IsGamepadAvailable() { return engine::Input::gamepadConnected(); }
    // --- pad and arrow-key navigation, the console layout (GamepadNavigation.cpp, menu_console.cpp) ---
    GamePadController gamepad;
    bool IsConsoleVersionUI() const;
    // Lays the windows out for a pad player (larger margins, the garage camera wider) or back.
    void CheckForConsoleVersion();
    // The pad's button pictures on the garage buttons: shown for a pad player only.
    void CheckGamePadGarageButtons();
    // The window a script or a test is waiting for: the top-level window, or the child over it.
    static std::string CurrentWindowName();
    static std::string CurrentChildName();
    static void WindowFields(engine::FieldList<Menu>& f);
    // --- end other windows ---

    // --- the garage showroom: the car on show, its purchase, GO (menu_garage.cpp) ---
    engine::Ref<engine::GameObject> arrow_car_prev, arrow_car_next;
    bool is_anim_arrow_car_prev = false, is_anim_arrow_car_next = false;
    engine::Color arrow_car_orig_color{1, 1, 1, 1};
    engine::Color arrow_car_anim_color{1.0f, 0.75f, 0.2f, 1};
    engine::Ref<engine::GameObject> car_locked_block, car_buy, butt_go, car_take_photo_garage;
    engine::Ref<engine::TextMesh> car_locked_label, car_create_price;
    bool is_available_car_buy = false;
    engine::Ref<engine::GameObject> upgrades_panel_main, upgrades_panel, decals_panel;
    engine::Ref<engine::GameObject> upgrades_decals_switch_button;
    std::string upgrades_texture = "icon_upgrades", decals_texture = "icon_paint";
    engine::Ref<engine::GameObject> car_hp_block;
    engine::Ref<engine::TextMesh> car_hp_value;
    engine::Ref<engine::Transform> car_hp_progress;
    float car_hp_progress_scale = 151;
    engine::Color hp_green_color_old{0.3f, 0.85f, 0.3f, 1};
    bool is_now_showing_upgrades = true;
    void RefreshGarage();
    void CarNext();
    void CarPrev();
    void BuyShownCar();
    void SetStatusButtonGO(engine::GameObject* button, bool is_active);
    void SwitchUpgradesOrDecals(bool isEnableUpgrades, bool is_animate);
    void DrawHP(int hp);
    void ShowCarPrice(int price);
    // --- the garage's motion and its tutorial (menu_garage_effects.cpp) ---
    bool is_now_animating_hp = false;
    bool is_garage_tutorial_already_completed = false;
    engine::Routine AnimateHP(int last_hp, int current_hp, int car_id);
    engine::Routine AnimateElement(engine::Ref<engine::Transform> element, engine::Vector3 start,
                                   engine::Vector3 end, float speed);
    // Turns the garage camera to a shop item's view after a purchase that changes the car's look.
    void StartGarageView(int view_cam);
    bool IsNeedShowGarageTutorial();
    void ShowGarageTutorial();
    void GaragePulses();               // every frame while the garage is current
    bool car_price_laid_out_ = false;  // the price text's authored place, kept for the paid cars
    float car_price_x_ = 0;
    engine::TextAnchor car_price_anchor_ = engine::TextAnchor::MiddleLeft;
    // Until the tutorial level has points (or while it is the chosen level) its car is on show.
    bool RespawnShowsTutorialCar() const;
    static void GarageFields(engine::FieldList<Menu>& f);
    // --- end garage showroom ---

    // --- the settings window's switches (menu_settings.cpp) ---
    // Lamps and labels the switches redraw; the lamp's picture is on_material or off_material.
    engine::Ref<engine::GameObject> pause_sound, pause_music, pause_vibration, pause_cross_vibration;
    engine::Ref<engine::MeshRenderer> vibration_toggle_lamp, fps_toggle_lamp;
    std::string notification_toggle_mat_a = "lamp_on", notification_toggle_mat_na = "lamp_off";
    engine::Ref<engine::TextMesh> graphics_quality_label, google_play_toggle_label, sync_hint_label;
    engine::Ref<engine::MeshRenderer> graphics_quality_icon, tilt_icon;
    std::vector<std::string> graphics_quality_mats;  // a picture per quality: LOW, HIGH, ULTRA
    engine::Ref<engine::GameObject> google_play_toggle, game_center_toggle, tilt_toggle_butt, vibration_butt,
        privacy_butt, notification_toggle_go, resolution_toggle, fullscreen_toggle;
    std::string tilt_accelerometer = "icon_tilt_phone", tilt_buttons = "icon_tilt_buttons";
    bool isAlreadySetPositionsInSettings = false;
    void ShowSettings(bool is_open_setting);
    void VibrationToggle(bool toggle);
    void TiltToggle(bool toggle);
    void GraphicsToggle(bool toggle);
    void FPSToggle(bool toggle);
    void GooglePlayServiceToggle(bool toggle);
    // Hides the second social toggle (the sign-in of this build's platform is the first).
    void GameCenterToogle(bool toggle);
    // With toggle true, the window goes full screen or back.
    void FullScreenToggle(bool toggle);
    void VibrationCheckButtons();
    void SetGraphicsSettings(bool respawn);
    static void SettingsFields(engine::FieldList<Menu>& f);
    // --- end settings ---

    // --- shop: the item dialog, the not-enough-coins dialog, the coins window (menu_shop.cpp) ---
    std::vector<engine::Ref<ShopItem>> shop_items;
    std::string item_name_for_buy;
    engine::Ref<engine::TextMesh> item_title, item_price, item_desc;
    engine::Ref<engine::MeshRenderer> item_icon_renderer;
    engine::Ref<engine::GameObject> buy_button_item_ok, buy_button_item_ok_rewarded;
    engine::Ref<engine::GameObject> rewarded_fuel, donate_button_fuel_low;
    void PreBuyItem(const std::string& name);
    void BuyItem(bool is_free);
    void NoMoneyWindow(int missing);
    void DonateShow();
    void DonateCoinsReward();
    void FuelReward();
    void UpgradeReward();
    void FuelRewardCheckButton();
    int ShopItemPrice(const ShopItem& item, int level) const;
    // The shop's look: bar colours below and at the maximum, the pulse, the unaffordable grey,
    // and the separator the bars are split with.
    engine::Color shop_item_orange{1.0f, 0.56f, 0.1f, 1};
    engine::Color shop_item_green{0.35f, 0.85f, 0.3f, 1};
    engine::Color item_color_anim_3{1.0f, 0.8f, 0.3f, 1};
    engine::Color item_color_anim_4{0.55f, 0.55f, 0.55f, 1};
    engine::Color item_color_anim_2_without_transp{1.0f, 0.75f, 0.2f, 1};
    engine::Color hover_color_transp{1, 1, 1, 0.8f};
    engine::Color hover_color_transp_light{1, 1, 1, 0.9f};
    engine::Ref<engine::GameObject> upgrades_progress_split_prefab;
    engine::Ref<engine::TextMesh> no_money_1_tm, no_money_2_tm;
    engine::Ref<engine::GameObject> no_money_window_buttons_for_buy, no_money_window_buttons_for_preview;
    void RefreshShopItems();
    void ShopItemsLightAnimation();  // every frame while the garage is current
    // The achievements a purchase can reach: every car upgraded, a paint job.
    void UpdateGarageAchievements();
    // --- rewards a watched video grants (menu_rewards.cpp) ---
    engine::DateTime donate_coins_rewarded_next_time = engine::DateTime::MinValue();
    engine::DateTime revive_rewarded_next_time = engine::DateTime::MinValue();
    engine::DateTime upgrade_rewarded_next_time = engine::DateTime::MinValue();
    engine::Ref<engine::GameObject> donate_coins_rewarded, donate_button_attention,
        donate_coins_rewarded_attention;
    engine::Ref<engine::TextMesh> donate_coins_rewarded_timer;
    engine::Ref<ShopItem> upgrade_rewarded_item;
    int upgrade_rewarded_car_id = -1;
    bool is_init_upgrade_rewarded = false;
    void RewardsInitOnStart();
    void DonateCoinsRewardCheckButton(bool is_full_check);
    void DonateCoinsTimer();  // every frame while the coins window is current
    bool UpgradeRewardedCooldown() const;
    void SetUpgradeRewardedItem();
    void ResetUpgradeRewardedItem(bool reset_init);
    // The item is offered free: the chosen rewarded upgrade, at its first level, for the rewarded
    // car on show, with a video ready.
    bool IsFreeUpgradeOffer(const ShopItem& item, int level) const;
    // The house advert that stands in for a rewarded video, and what a watched one pays.
    engine::Ref<RewardedVideoWindow> rewarded_video;
    void OnRewardedVideoFinish(RewardType type);
    static void ShopFields(engine::FieldList<Menu>& f);
    // --- end shop ---

    // --- the cloud-save choice (menu_saves.cpp) ---
    engine::Ref<engine::TextMesh> local_zombies_kill, local_coins, local_grand_total;
    engine::Ref<engine::TextMesh> server_zombies_kill, server_coins, server_grand_total, server_save_time;
    engine::Ref<engine::Renderer> local_button, server_button;
    engine::Ref<engine::TextMesh> save_confirm_label;
    bool is_selected_server_save = false;
    std::string GETSaves() const;
    // Shows the comparison when a server copy waits for the player's choice; true when it did.
    bool CheckSaveWindow();
    void ConfirmSaves(bool is_server);
    void SETSaves(bool is_server);
    static void SavesFields(engine::FieldList<Menu>& f);

    // --- the survival and halloween lists (menu_map_halloween.cpp, game/online/LeaderboardLists) ---
    engine::Ref<engine::TextMesh> rating_surv_pos, rating_surv_name, rating_surv_points,
        rating_surv_error_label;
    engine::Ref<engine::GameObject> rating_surv_flag_prefab, rating_surv_marker, rating_halloween_block;
    engine::Ref<engine::TextMesh> rating_halloween_pos, rating_halloween_name, rating_halloween_pumpkins,
        rating_halloween_points, rating_halloween_name_check, halloween_error_label_1;
    engine::Ref<engine::MeshRenderer> lvl_panel_halloween_rating_bg;
    static void RatingListFields(engine::FieldList<Menu>& f);

    // --- profile reset ---
    int pp_save_empty_value = -666;

    // --- developer log overlay ---
    engine::Ref<engine::TextMesh> logs_tm;
    std::vector<std::string> logs;
    float logs_scroll = 0;
    std::string logs_text;
    bool is_cheat_used = false;

    static void Fields(engine::FieldList<Menu>& f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SceneLoaded(const engine::SceneInfo& scene);
    void ClosingSteps(bool advert_shown);
    void CloseLoader();

    // --- garage car and race start (menu_race_start.cpp) ---
    engine::Ref<WindowGUI> w_loader;
    engine::Ref<WindowGUI> w_fuel_low;
    engine::Ref<engine::TextMesh> car_label;
    float butt_go_last_time_clicked = 0;
    bool is_go_after_attention = false;
    engine::Ref<engine::GameObject> butt_go_attention;
    engine::Ref<engine::TextMesh> recommended_car_name_garage;
    void RespawnCar();
    // The level's own car when the garage opens from the map.
    void ChooseCarForLevel();
    void StartRaceGo(int lvl_for_multiplayer);
    engine::Routine StartRace();
    void ClickMapToGarage();
    static void CheckGravity();
    int GetPlayerPrefsForSave(const std::string& key) const;
    void ResetProfile(bool is_save_settings, bool is_send_analytics);

    static void ResetStatics();

private:
    engine::Routine MapPanelSlide(SlideWindow slide);
    engine::RoutineHandle map_panel_slide_;
    float lvl_panel_shown_x_ = 0;  // where the screen's right edge puts the panel
    bool lvl_panel_laid_out_ = false;
    int scene_loaded_callback_ = 0;
    bool RunCommand(const std::string& name, engine::GameObject* obj);
    engine::Ref<engine::Collider> tap_collider_;  // where the touch began
    engine::Vector2 began_tap_pos_{0, 0};
};

}  // namespace game
