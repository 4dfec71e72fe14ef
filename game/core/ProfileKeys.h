#pragma once
// Every profile key the game reads or writes, in one place. Keys that belong to a car, a
// level, an achievement or a help page are a prefix, the number in decimal and a suffix.
#include <optional>
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr const char* kHashSuffix = "_hash";

// Game-wide secure integers.
inline constexpr const char* kCoins = "co";
inline constexpr const char* kGlobalFuel = "gf";
inline constexpr const char* kCarLastId = "car_last_id";
inline constexpr const char* kCarLastBoughtId = "car_last_bought_id";
inline constexpr const char* kHalloweenTotalAttempts = "hlwn_total_att";
inline constexpr const char* kRateMe = "rm";
inline constexpr const char* kCheat = "cheat";
inline constexpr const char* kGfx = "GFX";
inline constexpr const char* kIsSound = "isSound";
inline constexpr const char* kIsMusic = "isMusic";
inline constexpr const char* kIsVibroEnabled = "is_vibro_enabled";
inline constexpr const char* kIsTiltWithButtons = "isTiltWithButtons";
inline constexpr const char* kIsFps = "isFPS";
inline constexpr const char* kIsLogs = "isLogs";
inline constexpr const char* kLang = "lang";  // read as a plain integer
inline constexpr const char* kIsNotifications = "is_notifications";
inline constexpr const char* kGdpr = "gdpr";
inline constexpr const char* kRewardedItemId = "rewarded_item_id";
inline constexpr const char* kIsFirstSync = "is_first_sync";

// Plain integers and texts.
inline constexpr const char* kServerFuel = "server_fuel";
inline constexpr const char* kPlayerName = "player_name";
inline constexpr const char* kFacebookId = "facebook_id";
inline constexpr const char* kXboxXuid = "xbox_xuid";

// Date texts.
inline constexpr const char* kFuelTime = "fuel_time";
inline constexpr const char* kDonateRewardTime = "donate_reward_time";
inline constexpr const char* kReviveReward = "revive_reward";
inline constexpr const char* kUpgradeReward = "upgrade_reward";
inline constexpr const char* kFuelReward = "fuel_reward";
inline constexpr const char* kRewardTime = "reward_time";  // only ever deleted

// Per-car suffixes ("c" + car id + suffix); the shop item names are suffixes too.
inline constexpr const char* kCarOwned = "";
inline constexpr const char* kCarDecal = "sd";
inline constexpr const char* kCarHp = "hp";
inline constexpr const char* kItemArmor = "arm";
inline constexpr const char* kItemFuel = "fuel";
inline constexpr const char* kItemGun = "gun";
inline constexpr const char* kItemNitro = "nit";
inline constexpr const char* kItemWheels = "wh";

// Per-level suffixes ("l" + level id + suffix).
inline constexpr const char* kLevelPoints = "";
inline constexpr const char* kLevelAttempts = "att";
inline constexpr const char* kLevelRaceTime = "t";
inline constexpr const char* kLevelDistance = "d";
inline constexpr const char* kLevelPumpkins = "p";
inline constexpr const char* kLevelCanisters = "c";
inline constexpr const char* kLevelRandomCar = "_car";
inline constexpr const char* kLevelRandomSetting = "_setting";
inline constexpr const char* kLevelReplayPoints = "replay_points";
inline constexpr const char* kLevelReplay = "replay";
inline constexpr const char* kLevelRandomPath = "_random_path";
inline constexpr const char* kLevelRespawnTime = "_respawn_time";

// Per-achievement suffixes ("a" + id + suffix).
inline constexpr const char* kAchievementObtained = "";
inline constexpr const char* kAchievementCount = "c";

std::string Car(int car_id, std::string_view suffix = "");
std::string Level(int level_id, std::string_view suffix = "");
// "l" + id + "t" + task type: the best count reached for that task.
std::string LevelTask(int level_id, int task_type);
std::string Achievement(int achievement_id, std::string_view suffix = "");
std::string Help(int page_type);
std::string Decal(int decal_index);  // "d_0" .. : a paint item's name
std::string Hash(std::string_view key);

}  // namespace game::keys

namespace game::keys {

enum class KeyKind { Unknown, SecureInt, PlainInt, Text, Date };

// What kind of value a profile key holds, from the catalogue (car, level, achievement and
// help-page keys by their patterns).
KeyKind KindOf(std::string_view key);

// The cars of the roster are numbered 0..kCarCount-1 in every per-car key.
inline constexpr int kCarCount = 10;

// The values an integer key may hold, both ends included. Anything outside is no state the game
// can reach (a flag of 2, a car that does not exist, a condition above 100) and is refused where
// values come from outside the game (--set-pref).
struct IntRange {
    int min = 0;
    int max = 0;
    bool Contains(long long v) const { return v >= min && v <= max; }
};
// nullopt for a key that is not an integer of the catalogue, or a per-car key of no car.
std::optional<IntRange> RangeOf(std::string_view key);

}  // namespace game::keys
