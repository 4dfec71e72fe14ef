// Level: the random level, redrawn every 1440 minutes by the wall clock.
#include "engine/io/TextFormat.h"
#include "engine/io/WallClock.h"
#include "engine/scene/GameObject.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/device/MyNotifications.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game {

void Level::RandomLvlInit() {
    const std::string key = keys::Level(id, keys::kLevelRespawnTime);
    const engine::DateTime now = engine::WallClock::Now();
    const bool has_key = Main::HAS_KeyPlayersPrefs(key);
    if (!has_key) {
        last_generate_time_ = now;
    } else if (auto parsed = engine::DateTime::ParseEnUs(Main::GET_NormalPlayersPrefsString(key, ""))) {
        last_generate_time_ = *parsed;
    } else {
        // Keep the previous time; at start that is the earliest date, so the level is drawn anew.
        Main::DebugLogError("Fail parse lvl datetime.");
    }
    const double elapsed_minutes = (now - last_generate_time_).TotalMinutes();
    Main::DebugLog("last_generate_time: " + last_generate_time_.ToString() +
                   ". Diff mins: " + engine::ToText(elapsed_minutes) + ". time_now:" + now.ToString());

    if (!has_key || elapsed_minutes >= lvl_rnd_timeout_) {
        Main::DebugLog("Generate random lvl.");
        if (GetDistance() > 0) SetDistance(0);
        SetPoints(0);
        SetRandomLevelPath("");
        is_set_notification_for_random_lvl_ = false;
        int car = SetRandomCar();
        LvlSetting setting = SetRandomSetting();
        if (Main::current_level == this && Menu::I) {
            Menu& menu = *Menu::I;
            if (menu.random_lvl_car_label && Main::I && car < static_cast<int>(Main::I->cars.size()))
                menu.random_lvl_car_label->set_text(Main::I->cars[static_cast<size_t>(car)].name);
            if (menu.random_lvl_setting_label && Translate::I)
                menu.random_lvl_setting_label->set_text(Translate::I->DoTranslate("LEVEL") + ": " +
                                                        Translate::I->DoTranslate(LvlSettingKey(setting)));
            if (menu.map_go) menu.map_go->SetActive(true);
        }
        last_generate_time_ = now;
        Main::SET_NormalPlayersPrefsString(key, now.ToString());
        if (time_label) time_label->set_text("");
        if (point_ren && Menu::I) point_ren->material()->SetColor("_Color", Menu::I->map_point_orange);
    }

    const double since = (now - last_generate_time_).TotalMinutes();
    if (!is_set_notification_for_random_lvl_ && since > 2 && since < lvl_rnd_timeout_ && current_points > 0)
        CheckRandomLvlNotificatons();
}

void Level::CheckRandomLvlNotificatons() {
    if (!MyNotifications::is_active || is_random_lvl_test) return;
    engine::DateTime when = last_generate_time_.AddMinutes(lvl_rnd_timeout_);
    Main::DebugLog("Random lvl time notifications: " + when.ToString());
    std::string text = Translate::I ? Translate::I->DoTranslate("RANDOM_LVL_RESPAWN") : std::string("error");
    MyNotifications::PushLocalStart(when, text, "l_rnd", 4);
    is_set_notification_for_random_lvl_ = true;
}

// Time left until the redraw, held at 0 once it is due. 5025 seconds give 5025 / 3600 = 1, 83 % 60
// = 23 and 5025 % 60 = 45, so 1:23:45. Hours are not wrapped at 24.
std::string Level::RandomLevelCountdown(const engine::DateTime& now) const {
    int64_t left = (last_generate_time_.AddMinutes(lvl_rnd_timeout_) - now).Seconds();
    if (left < 0) left = 0;
    return engine::Format("{0}:{1:00}:{2:00}", left / 3600, (left / 60) % 60, left % 60);
}

}  // namespace game
