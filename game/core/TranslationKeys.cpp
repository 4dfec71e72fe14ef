#include "game/core/TranslationKeys.h"

#include <algorithm>

#include "engine/scene/FieldsFwd.h"
#include "game/world/Achievement.h"
#include "game/world/Level.h"

namespace game::translation_keys {

namespace {

// Keys the game asks for by their literal name.
constexpr const char* kFixedKeys[] = {
    // notices
    "NOTICE_TITLE",
    "PROFILE_READ_ONLY",
    "LEVEL_CANNOT_BE_RACED",
    // the house adverts: the rewarded video and the interstitial
    "AD_TITLE",
    "AD_HOUSE_TEXT",
    "AD_REWARD_IN",
    "AD_CLOSE_IN",
    // level families and the map
    "LEVEL",
    "EXTREME",
    "HALLOWEEN",
    "TRANSPORT",
    "LOW_GRAVITY",
    "NEXT_IN",
    "RANDOM_LVL_RESPAWN",
    "TUTORIAL_DESC",
    "EXTREME_DESC",
    "HALLOWEEN_DESC",
    "TRANSPORT_DESC",
    "RANDOM_DESC",
    "SURVIVE_DESC",
    "RATING_SCORES",
    "UNLOCK_AFTER_FINISHED",
    // level names set in content
    "LVL_NAME_TUTORIAL",
    "LVL_NAME_RANDOM",
    "LVL_NAME_SURVIVE",
    "LVL_NAME_RANDOM_TEST",
    "LVL_NAME_SCRAPYARD",
    // shop items
    "FUEL",
    "FUEL_DESC",
    "GUN",
    "GUN_DESC",
    "NITRO",
    "NITRO_DESC",
    "ARMOR",
    "ARMOR_DESC",
    "WHEELS",
    "WHEELS_DESC",
    "PAINT",
    "PAINT_DESC",
    "BUY",
    "BOUGHT",
    "LVL",
    "FREE_SHORT",
    "CLAIM",
    "TO_REWARD",
    "NO_MONEY_1_A",
    "NO_MONEY_1_B",
    "NO_MONEY_2",
    "LOCK_CAR_TEXT",
    "LOCK_CAR_IN_THIS_MODE",
    // race hints
    "FLIP",
    "CRASH_1",
    "CRASH_2",
    "FUEL_IS_OUT",
    "TOO_SLOW",
    // why a race ended short of the finish (the results title)
    "FELL_IN_PIT",
    "FELL_IN_WATER",
    "OUT_OF_AMMO",
    "OUT_OF_NITRO",
    "COMBO",
    "GREAT_COMBO",
    "FLYING_BONUS",
    "SPLATTER_BONUS",
    "EXTRA_STYLE_BONUS",
    "EXTRA_STYLE_BONUS_2",
    "CHECKPOINT",
    "BONUS",
    "SCREENSHOT_SAVED",
    // sharing a screenshot: the buttons and the words handed to a share page
    "SHARE_SAVE",
    "SHARE_VK",
    "SHARE_FACEBOOK",
    "SHARE_TWITTER",
    "SCREEN_GAMEPLAY_1",
    "SCREEN_GAMEPLAY_2",
    "SCREEN_GAMEPLAY_3",
    "SCREEN_GAMEPLAY_4",
    "SCREEN_GAMEPLAY_5",
    "SCREEN_GARAGE_1",
    "SCREEN_GARAGE_2",
    "SCREEN_GARAGE_3",
    // results
    "RESULTS",
    "WIN",
    "LOSS",
    "METR",
    "BEST",
    "SECOND",
    // the results window, the revive offer and the two intro windows
    "REVIVE",
    "REVIVE_TITLE",
    "NO_THANKS",
    "RESTART",
    "TO_GARAGE",
    "LETS_GO",
    "MISSION_COMPLETE",
    "MISSION_FAILED",
    "NEW_RECORD",
    "RECOMMENDED_CAR",
    "INTRO_1_TEXT",
    "INTRO_2_TEXT",
    // the pause window
    "PAUSE",
    "RESUME",
    "EXIT_TO_GARAGE",
    // settings, help and the console tips
    "BACK",
    "VERSION",
    "CONNECTED",
    "DISCONNECTED",
    "SYNC_HINT_GOOGLE_PLAY",
    "SYNC_HINT_GAME_CENTER",
    "SERVER_CONFIRM",
    "DEVICE_CONFIRM",
    // the help window (its pages' own texts are the family below)
    "HELP",
    "HELP_TILT_ACCELEROMETER",
    "HELP_TILT_BUTTONS",
    "HELP_FUEL_SPEED",
    "HELP_TAP_TO_CONTINUE",
    "HELP_PRESS_ANY_KEY",
    // notifications
    "NOTIF_1",
    "NOTIF_2",
    "FUEL_REFRESHED",
    // the review prompt and cross-promotion
    "RATE_ME_NEW",
    "RATE_ME_NOW",
    "RATE_ME_REWARD_RECEIVED",
    "ENTER_TEXT",
    "SEND",
    "GO_TO_VR_CUBELAND",
    // server errors
    "ERROR_INTERNET",
    "ERROR_SECURITY",
    "ERROR_UNAVAILABLE",
    "ERROR_UNKNOWN",
    "ERROR_SOCIAL_GOOGLE_PLAY",
    "ERROR_SOCIAL_APP_STORE",
    // the menus' windows (tools/content/menu_*.py)
    "SELECT",
    "START_RACE",
    "PLAY",
    "SETTINGS",
    "LEADERBOARDS",
    "ACHIEVEMENTS",
    "CREDITS",
    "RESET_PROGRESS",
    "EXIT",
    "CREDITS_GAME",
    "CREDITS_CODE",
    "CREDITS_ART",
    "CREDITS_SOUND",
    "CREDITS_THANKS",
    "RATING_SURVIVAL",
    "RATING_HALLOWEEN",
    "RATING_LOCAL",
    "RATING_WORLD",
    "RATING_HINT",
    "RATING_ZOMBIES",
    "RATING_BIRDS",
    "RATING_FLIPS",
    "RESET_TEXT",
    "RESET_OK",
    "CANCEL",
    "EXIT_TEXT",
    "EXIT_OK",
    "GDPR_TITLE",
    "GDPR_TEXT",
    "GDPR_AGREE",
    "GDPR_TERMS",
    "LOGIN_WAIT",
    "CROSS_PROMO_TITLE",
    "CLOSE",
    "SOUND",
    "MUSIC",
    "VIBRATION",
    "FPS_COUNTER",
    "GRAPHICS",
    "TILT",
    "LANGUAGE",
    "PRIVACY",
    "NICKNAME",
    "REPLAY_ALL",
    "REPLAY_FRIENDS",
    "GO",
    "GO_WITH_GHOST",
    "DUEL",
    "LOADING",
    "UPGRADES",
    "NO_PAINT",
    "NO_MONEY_TITLE",
    "GET_COINS",
    "UPGRADE",
    "UPGRADE_TEXT",
    "GARAGE_TUTORIAL_TITLE",
    "GARAGE_TUTORIAL_TEXT",
    "BAD_CAR_TITLE",
    "BAD_CAR_TEXT",
    "GO_ANYWAY",
    "HP_INFO_TITLE",
    "HP_INFO_TEXT",
    "OK",
    "FUEL_LOW_TITLE",
    "FUEL_LOW_TEXT",
    "FREE_FUEL",
    "COINS_TITLE",
    "DONATE_TEXT",
    "WATCH_VIDEO",
    "SAVE_FUEL_TITLE",
    "SAVE_FUEL_TEXT",
    "SAVES_TITLE",
    "SAVES_TEXT",
    "SAVE_DEVICE",
    "SAVE_SERVER",
    "RATE_ME_TITLE",
    "LATER",
    "NEVER",
    "CHEATS",
    "CHEAT_1000_COINS",
    "CHEAT_0_COINS",
    "CHEAT_ALL_LVL",
    "CHEAT_UNLOCK_CAR",
    "CHEAT_REMOVE_CAR",
    "CHEAT_INCREASE_FUEL",
    "CHEAT_DECREASE_FUEL",
    "CHEAT_DELETE_ALL_PREFS",
    "CHEAT_RESET_REWARDED",
    "CHEAT_DISABLE_ADV",
    "CHEAT_BANNER_SHOW",
    "CHEAT_BANNER_HIDE",
    "CHEAT_ADS_INTERSTITIAL",
    "CHEAT_ADS_REWARDED",
    "CHEAT_ADS_MAX_DEBUG",
    "CHEAT_RATE_ME",
    "CHEAT_TEST_NOTIFICATION",
};

// Each help page has a title and a text per kind of input: "HELP_" + stem + "_" + part.
constexpr const char* kHelpPageStems[] = {"ACCEL", "FIRE", "NITRO", "TILT",
                                          "FUEL",  "RAMP", "BOSS",  "CRYSTAL"};
constexpr const char* kHelpPageParts[] = {"TITLE", "TOUCH", "PC", "PAD"};

std::vector<std::string> Build() {
    std::vector<std::string> keys(std::begin(kFixedKeys), std::end(kFixedKeys));
    for (const char* stem : kHelpPageStems)
        for (const char* part : kHelpPageParts) keys.push_back(std::string("HELP_") + stem + "_" + part);
    for (int n = kFirstHint; n <= kLastHint; ++n) keys.push_back(HintKey(n));
    for (const auto& entry : engine::EnumNames<LvlSetting>::values)
        keys.push_back(LvlSettingKey(entry.first));
    for (const auto& entry : engine::EnumNames<GFX>::values) keys.push_back(GfxKey(entry.first));
    // Each achievement entry: "ACH_" + its name, and its description (the counter only type has none).
    for (const auto& entry : engine::EnumNames<AchivType>::values) {
        if (entry.first == AchivType::TOTAL_GHOST_RACES) continue;
        keys.push_back(std::string("ACH_") + entry.second);
        keys.push_back(std::string("ACH_") + entry.second + "_DESC");
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

}  // namespace

std::string HintKey(int number) {
    return "HINT_" + std::to_string(number);
}

std::string GfxKey(GFX quality) {
    return std::string("GFX_") + engine::EnumToName(quality);
}

const std::vector<std::string>& All() {
    static const std::vector<std::string> keys = Build();
    return keys;
}

}  // namespace game::translation_keys
