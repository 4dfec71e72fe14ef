#include "game/core/ProfileKeys.h"

namespace game::keys {
namespace {

std::string Join(const char* prefix, int number, std::string_view suffix) {
    std::string key = prefix;
    key += std::to_string(number);
    key += suffix;
    return key;
}

}  // namespace

std::string Car(int car_id, std::string_view suffix) {
    return Join("c", car_id, suffix);
}
std::string Level(int level_id, std::string_view suffix) {
    return Join("l", level_id, suffix);
}
std::string LevelTask(int level_id, int task_type) {
    return Join("l", level_id, std::string(kLevelRaceTime) + std::to_string(task_type));
}
std::string Achievement(int achievement_id, std::string_view suffix) {
    return Join("a", achievement_id, suffix);
}
std::string Help(int page_type) {
    return Join("h", page_type, "");
}
std::string Decal(int decal_index) {
    return "d_" + std::to_string(decal_index);
}
std::string Hash(std::string_view key) {
    return std::string(key) + kHashSuffix;
}

}  // namespace game::keys

namespace game::keys {
namespace {

// Accepts only what std::to_string writes for a non-negative number: "0" and "12" pass, "07" and
// an empty run do not. end receives the length of the digit run even on failure.
bool Digits(std::string_view s, size_t* end) {
    size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') i++;
    *end = i;
    return i > 0 && (i == 1 || s[0] != '0');
}

}  // namespace

KeyKind KindOf(std::string_view key) {
    static const char* const secure[] = {kCoins,
                                         kGlobalFuel,
                                         kCarLastId,
                                         kCarLastBoughtId,
                                         kHalloweenTotalAttempts,
                                         kRateMe,
                                         kCheat,
                                         kGfx,
                                         kIsSound,
                                         kIsMusic,
                                         kIsVibroEnabled,
                                         kIsTiltWithButtons,
                                         kIsFps,
                                         kIsLogs,
                                         kLang,
                                         kIsNotifications,
                                         kGdpr,
                                         kRewardedItemId,
                                         kIsFirstSync};
    for (const char* k : secure)
        if (key == k) return KeyKind::SecureInt;
    if (key == kServerFuel) return KeyKind::PlainInt;
    if (key == kPlayerName || key == kFacebookId || key == kXboxXuid) return KeyKind::Text;
    for (const char* k :
         {kFuelTime, kDonateRewardTime, kReviveReward, kUpgradeReward, kFuelReward, kRewardTime})
        if (key == k) return KeyKind::Date;
    if (key.size() < 2) return KeyKind::Unknown;
    size_t n = 0;
    std::string_view rest = key.substr(1);
    if (!Digits(rest, &n)) return KeyKind::Unknown;
    std::string_view suffix = rest.substr(n);
    switch (key[0]) {
        case 'c': {
            for (const char* s :
                 {kCarOwned, kCarDecal, kCarHp, kItemArmor, kItemFuel, kItemGun, kItemNitro, kItemWheels})
                if (suffix == s) return KeyKind::SecureInt;
            if (suffix.size() == 3 && suffix.substr(0, 2) == "d_" && suffix[2] >= '0' && suffix[2] <= '9')
                return KeyKind::SecureInt;
            return KeyKind::Unknown;
        }
        case 'l': {
            if (suffix == kLevelReplay || suffix == kLevelRandomPath) return KeyKind::Text;
            if (suffix == kLevelRespawnTime) return KeyKind::Date;
            for (const char* s :
                 {kLevelPoints, kLevelAttempts, kLevelRaceTime, kLevelDistance, kLevelPumpkins,
                  kLevelCanisters, kLevelRandomCar, kLevelRandomSetting, kLevelReplayPoints})
                if (suffix == s) return KeyKind::SecureInt;
            if (suffix.size() == 2 && suffix[0] == 't' && suffix[1] >= '0' && suffix[1] <= '4')
                return KeyKind::SecureInt;
            return KeyKind::Unknown;
        }
        case 'a':
            return suffix.empty() || suffix == kAchievementCount ? KeyKind::SecureInt : KeyKind::Unknown;
        case 'h':
            return suffix.empty() ? KeyKind::SecureInt : KeyKind::Unknown;
        default:
            return KeyKind::Unknown;
    }
}

}  // namespace game::keys

namespace game::keys {
namespace {

// Generous ceilings for what only grows (points, attempts, counts): far above any real profile,
// far below where adding to them could overflow.
constexpr int kCountMax = 100'000'000;
constexpr IntRange kFlag{0, 1};

}  // namespace

std::optional<IntRange> RangeOf(std::string_view key) {
    const KeyKind kind = KindOf(key);
    if (kind != KeyKind::SecureInt && kind != KeyKind::PlainInt) return std::nullopt;
    struct Fixed {
        const char* key;
        IntRange range;
    };
    static const Fixed fixed[] = {
        {kCoins, {0, 99'999}},
        {kGlobalFuel, {0, 999}},
        {kCarLastId, {0, kCarCount - 1}},
        {kCarLastBoughtId, {-1, kCarCount - 1}},
        {kHalloweenTotalAttempts, {0, kCountMax}},
        {kRateMe, {-1, kCountMax}},
        {kCheat, kFlag},
        {kGfx, {0, 2}},
        {kIsSound, kFlag},
        {kIsMusic, kFlag},
        {kIsVibroEnabled, kFlag},
        {kIsTiltWithButtons, kFlag},
        {kIsFps, kFlag},
        {kIsLogs, kFlag},
        {kLang, {0, 8}},  // the nine languages of the language file
        {kIsNotifications, kFlag},
        {kGdpr, kFlag},
        {kRewardedItemId, {0, 99}},
        {kIsFirstSync, kFlag},
        {kServerFuel, {1, 999}},
    };
    for (const auto& f : fixed)
        if (key == f.key) return f.range;

    size_t n = 0;
    const std::string_view rest = key.substr(1);
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') n++;
    if (n == 0 || n > 6) return std::nullopt;
    const int number = std::stoi(std::string(rest.substr(0, n)));
    const std::string_view suffix = rest.substr(n);
    switch (key[0]) {
        case 'c':
            if (number >= kCarCount) return std::nullopt;
            if (suffix == kCarOwned) return kFlag;
            if (suffix == kCarDecal) return IntRange{-1, 3};
            if (suffix == kCarHp) return IntRange{0, 100};
            if (suffix.substr(0, 2) == "d_") return kFlag;
            return IntRange{0, 10};  // an upgrade level
        case 'l':
            if (suffix == kLevelRandomCar) return IntRange{0, kCarCount - 1};
            if (suffix == kLevelRandomSetting) return IntRange{0, 3};  // LvlSetting
            return IntRange{0, kCountMax};  // points, attempts, times, distances, counts
        case 'a':
            return suffix.empty() ? kFlag : IntRange{0, kCountMax};
        case 'h':
            return kFlag;
        default:
            return std::nullopt;
    }
}

}  // namespace game::keys
