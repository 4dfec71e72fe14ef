#include "game/ui/Menu.h"

#include "engine/core/Application.h"
#include "engine/input/Haptics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Main.h"
#include "game/core/Platform.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundScript.h"
#include "game/device/MyAdvertising.h"
#include "game/device/MyNotifications.h"
#include "game/device/Screenshoter.h"
#include "game/online/RateMe.h"
#include "game/ui/CameraGarage.h"
#include "game/ui/ShopItem.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Achievement.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"
#include "game/world/objDestructorHints.h"

namespace game {

MenuState Menu::state;

void Menu::ResetStatics() {
    state = {};
    CameraGarage::ResetStatics();
    Achievement::ResetStatics();
    Screenshoter::ResetStatics();
}

void Menu::Awake() {
    scene_loaded_callback_ = engine::SceneManager::AddSceneLoaded(
        [self = engine::Ref<Menu>(this)](const engine::SceneInfo& scene) {
            if (self) self->SceneLoaded(scene);
        });
    engine::DontDestroyOnLoad(gameObject());
    I = this;
    if (auto main_data = engine::Resources::Load<engine::Template>("_MainData")) {
        engine::GameObject* instance = engine::Instantiate(*main_data, transform());
        if (!instance) Main::DebugLogError("The \"_MainData\" template failed to build");
    } else {
        Main::DebugLogError("The \"_MainData\" template is missing");
    }
    // Branding of the web portals' builds; this build has none of them.
    for (auto* list :
         {&armor_games_gameobjects, &addicting_games_gameobjects, &y8_gameobjects, &miniclip_gameobjects})
        for (auto& go : *list)
            if (go) engine::Destroy(go.get());
}

namespace {

int FrameRateFor(int refresh_rate) {
    if (refresh_rate > 100) return 120;
    if (refresh_rate > 80) return 90;
    if (refresh_rate > 50) return 60;
    return 30;
}

// The build's platform among these numbers.
bool IsPlatform(std::initializer_list<int> platforms) {
    for (int p : platforms)
        if (static_cast<int>(kBuildPlatform) == p) return true;
    return false;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void Menu::Start() {
    gamepad.OnCreated(*this);
    isNullClick = true;
    Main::isTouch = true;
    Main::isJoystick = false;
    Main::isSound = Main::GET_SecurePlayersPrefs(keys::kIsSound, 0) != 1;
    ChangeSound(false);
    Main::LoadLevel("garage", false);
    int gfx = Main::GET_SecurePlayersPrefs(keys::kGfx, static_cast<int>(Main::GFXDefault()));
    if (gfx >= 0 && gfx <= 2) Main::GraphicsQuality = static_cast<GFX>(gfx);
    SetGraphicsSettings(false);
    engine::Application::SetTargetFrameRate(FrameRateFor(engine::Screen::refreshRate()));
    MyNotifications::is_active =
        IsPlatform({1, 4}) && Main::GET_SecurePlayersPrefs(keys::kIsNotifications, 1) == 1;
    // The vibration switch as the player left it. On a desktop the rumble is a pad's, and a pad
    // may be plugged in at any time, so support is asked at each rumble (IsVibroAvailable), not
    // once here.
    CarController::is_vibro_enabled = Main::GET_SecurePlayersPrefs(keys::kIsVibroEnabled, 0) == 0;
    Main::isTiltWithButtons = Main::GET_SecurePlayersPrefs(keys::kIsTiltWithButtons, 0) == 0;
    Main::isFPS = Main::GET_SecurePlayersPrefs(keys::kIsFps, 0) == 1;
    Main::isLogs = Main::GET_SecurePlayersPrefs(keys::kIsLogs, 0) == 1;
    SetActive(fps_counter, Main::isFPS);
    VibrationCheckButtons();
    if (IsPlatform({1, 2, 4})) {
        counter_rate_me = Main::GET_SecurePlayersPrefs(keys::kRateMe, 0);
        RewardsInitOnStart();
    }
    Main::isShowGDPR = false;
    count_init_frames = 0;
    is_cheat_used = Main::GET_SecurePlayersPrefs(keys::kCheat, 0) == 1;
    last_screen_width = engine::Screen::width();
    last_screen_height = engine::Screen::height();
    ChangeScreenOrthographicSize();
    SetStartScaleForButtons();
    UpdateAchievements();
    UpdateHelpItemsStatus();
    is_adv_show_interstitial = true;
    inactive_color = engine::Color(1, 1, 1, 0.3f);
    LoadingCircle(false, false);
    // Platform layout of the title menu and the map.
    SetActive(garage_achievements_button, IsPlatform({6, 17, 19}));
    if (IsPlatform({6, 10, 17, 18})) RemoveNicknameFromUserPanel();
    const bool store_without_social = IsPlatform({6, 10, 14, 15, 16, 17, 18, 19, 100});
    SetActive(map_back, true);
    SetActive(map_right_bottom, !store_without_social);
    SetActive(main_info, !store_without_social);
    SetActive(main_achievements_big, store_without_social);
}

void Menu::SetStartScaleForButtons() {
    for (Button* b : {&butt_accel, &butt_fire, &butt_nitro, &butt_pause, &butt_tilt_left, &butt_tilt_right})
        b->SetScale();
}

void Menu::OnDestroy() {
    engine::SceneManager::RemoveSceneLoaded(scene_loaded_callback_);
    // Cleared only if it still points here, so destroying an extra menu does not unregister the
    // one that took over.
    if (I == this) I.reset();
}

void Menu::SceneLoaded(const engine::SceneInfo& scene) {
    Main::isBlockInputThenLoadingLevel = false;
    if (scene.buildIndex == 0) return;
    is_garage = scene.buildIndex == 1;
    Main::DebugLog("SceneLoaded: " + std::to_string(scene.buildIndex) + " (" + scene.name +
                   "), is_garage: " + (is_garage ? "True" : "False"));
    is_tutorial_paused = false;
    ResumePause(false, false);
    CloseLoader();
    if (!is_garage) {
        if (Main::I) Main::I->CheckDeadMoroz();
        RespawnCar();
        if (w_garage) w_garage->Hide();
        if (w_gameplay) w_gameplay->Show();
        return;
    }
    if (Fuel::I && !Fuel::I->enabled()) Fuel::I->set_enabled(true);
    fuel_spent_on_go = false;
    if (w_gameplay) w_gameplay->Hide();
    bool advert_shown = false;
    if (is_first_load_garage) {
        if (Main::GraphicsQuality < GFX::ULTRA && cam_menu)
            cam_menu->clearFlags = engine::CameraClearFlags::Nothing;
        ChangeMusic(false);
        // Builds that sign in first (or ask for consent) open on that window instead.
        WindowGUI* first = w_main_menu.get();
        if (Main::isShowGDPR && w_gdpr)
            first = w_gdpr.get();
        else if (static_cast<int>(kBuildPlatform) == 6 || static_cast<int>(kBuildPlatform) == 17)
            first = w_loader_login ? w_loader_login.get() : first;
        if (first) first->Show();
        is_first_load_garage = false;
        RespawnCar();
        if (first != w_main_menu.get()) {
            ClosingSteps(false);
            return;
        }
    } else if (w_main_menu && w_main_menu->gameObject()->activeSelf()) {
        RespawnCar();
    } else {
        // Back from a level: the map after a finished level (or the tutorial), else the garage.
        const bool tutorial = Main::current_level && Main::current_level->id == 0;
        if (is_load_map || CarController::is_multiplayer || tutorial) {
            if (is_load_map || CarController::is_multiplayer) Main::current_level.reset();
            if (CarController::is_multiplayer && w_main_menu)
                w_main_menu->Show();
            else if (w_map)
                w_map->Show();
            RefreshGarage();
        } else if (w_garage) {
            w_garage->Show();
        }
        CarController::is_play_with_ghost = false;
        CarController::is_multiplayer = false;
        if (w_complete) w_complete->Hide();
        // The garage interstitial, unless the garage tutorial is due or the level was just
        // finished for the first time; one shown defers the rate-me prompt to the next race.
        MyAdvertising* ads = MyAdvertising::I();
        if (ads && !IsNeedShowGarageTutorial() && !is_level_first_time_completed)
            advert_shown = ads->ShowAdv("Garage");
        if (!is_already_show_rate_me && counter_rate_me > 0 && counter_rate_me % 10 == 0 && advert_shown) {
            counter_rate_me = -10;
        } else if (!is_already_show_rate_me && counter_rate_me > 0 && counter_rate_me % 10 == 0) {
            is_already_show_rate_me = true;
            RateMe* stars = is_smart_rate_me ? RateMe::OfMenu() : nullptr;
            if (stars)
                stars->ShowRateMeWindow();
            else if (w_rate_me_old)
                w_rate_me_old->Show();
        }
    }
    if (Main::isMusic && is_garage && !SoundScript::IsPlaying(SoundScript::MenuMusic))
        SoundScript::PlayMusic(SoundScript::MenuMusic, true);
    ClosingSteps(advert_shown);
}

void Menu::ClosingSteps(bool advert_shown) {
    ShowPendingNotice();
    SwitchUpgradesOrDecals(true, !advert_shown);
    is_level_first_time_completed = false;
    CheckForConsoleVersion();
}

// The loading screen is done once a scene is in: it must not stay up, nor be the window the back
// key leads to.
void Menu::CloseLoader() {
    if (!w_loader) return;
    w_loader->Hide();
    if (WindowGUI::current == w_loader.get()) WindowGUI::current.reset();
    if (WindowGUI::last_window == w_loader.get()) WindowGUI::last_window.reset();
}

// Tells a key that was never stored from one stored as 0. A missing key gives pp_save_empty_value,
// -666 by default, so no kept setting may use that number as a real value.
int Menu::GetPlayerPrefsForSave(const std::string& key) const {
    return Main::HAS_KeyPlayersPrefs(key) ? Main::GET_SecurePlayersPrefs(key, 0) : pp_save_empty_value;
}

void Menu::ResetProfile(bool is_save_settings, bool is_send_analytics) {
    static const char* const kKeptSettings[] = {
        keys::kRateMe, keys::kIsSound,           keys::kIsMusic, keys::kIsFps,
        keys::kIsLogs, keys::kIsTiltWithButtons, keys::kLang,    keys::kIsNotifications};
    std::vector<int> kept;
    for (const char* key : kKeptSettings) kept.push_back(GetPlayerPrefsForSave(key));
    int gdpr = GetPlayerPrefsForSave(keys::kGdpr);
    // The console user id belongs to the console, not the profile (Windows Store and Xbox
    // builds only; this build has none to keep).
    if (is_send_analytics) {
        int complete = 0;
        for (auto& level : levels)
            if (level && !level->is_random_lvl && level->GetCurrentPoints() != 0) complete++;
        Main::AnalyticsResetProfile(complete);
    }
    Main::DELETE_ALLPlayerPrefs();
    if (is_save_settings) {
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != pp_save_empty_value) Main::SET_SecurePlayersPrefs(kKeptSettings[i], kept[i]);
        if (gdpr > 0) Main::SET_SecurePlayersPrefs(keys::kGdpr, gdpr);
    }
    Main::current_level.reset();
    ResetHelpItemsStatus();
    UpdateAchievements();  // a reset clears the achievements too
}

}  // namespace game
