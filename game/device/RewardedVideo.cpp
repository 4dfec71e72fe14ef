#include "game/device/RewardedVideo.h"

#include "engine/io/DateTime.h"
#include "engine/io/WallClock.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"

namespace game {
namespace {

std::unique_ptr<RewardedVideo>& Current() {
    static std::unique_ptr<RewardedVideo> service = std::make_unique<LocalRewardedVideo>(false);
    return service;
}

}  // namespace

const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Coins:
            return "Coins";
        case RewardType::Fuel:
            return "Fuel";
        case RewardType::Revive:
            return "Revive";
        case RewardType::Upgrade:
            return "Upgrade";
        case RewardType::DonateCoins:
            return "DonateCoins";
        case RewardType::None:
            break;
    }
    return "None";
}

RewardedVideo& RewardedVideo::Get() {
    return *Current();
}

void RewardedVideo::Set(std::unique_ptr<RewardedVideo> service) {
    Current() = service ? std::move(service) : std::make_unique<LocalRewardedVideo>(false);
}

void RewardedVideo::Reset() {
    Current() = std::make_unique<LocalRewardedVideo>(false);
}

bool RewardedVideo::ReviveCooldown() {
    const std::string stored = Main::GET_NormalPlayersPrefsString(keys::kReviveReward, "");
    const auto next = engine::DateTime::ParseEnUs(stored).value_or(engine::DateTime::MinValue());
    // True means the wait is over: set at 12:00, it stays false through 12:03 exactly.
    return next < engine::WallClock::Now();
}

void RewardedVideo::ReviveSetTime() {
    Main::SET_NormalPlayersPrefsString(keys::kReviveReward,
                                       engine::WallClock::Now().AddMinutes(3).ToString());
}

}  // namespace game
