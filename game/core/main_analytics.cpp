// Main: the analytics events of the game. Each goes to the analytics service (design,
// progression or resource events, queued for the server) and/or the engine's custom events (the
// local file), as the table of events says. Most are silenced on a profile that used developer
// cheats, so that test profiles do not pollute the numbers; the error, advert, reward and
// promotion events are not.
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/online/ReplayController.h"
#include "game/world/Level.h"

namespace game {
namespace {

using engine::Analytics;

std::string LevelNumber() {
    return Main::current_level ? std::to_string(Main::current_level->id) : std::string("0");
}

bool IsFriendsGhost() {
    return ReplayController::I && ReplayController::I->is_friends_replay;
}

}  // namespace

void Main::AnalyticsLevel(LevelStatus status, int points, bool is_ghost, const std::string& win_or_lose,
                          int dist_perc) {
    if (IsCheatUsed()) return;
    const std::string n = LevelNumber();
    const std::string stage = "Level_" + n;
    const std::string ghost_kind = IsFriendsGhost() ? "LevelGhostFriend" : "LevelGhostGlobal";
    switch (status) {
        case LevelStatus::Start:
            Analytics::ProgressionEvent("Start", stage, 0);
            if (is_ghost) Analytics::DesignEvent(ghost_kind + "Start:" + n, 0);
            break;
        case LevelStatus::Complete:
            Analytics::ProgressionEvent("Complete", stage, points);
            if (is_ghost) Analytics::DesignEvent(ghost_kind + "Complete:" + n, win_or_lose == "win" ? 1 : 0);
            break;
        case LevelStatus::Fail:
            Analytics::ProgressionEvent("Fail", stage, points);
            Analytics::DesignEvent("LevelFailPerc:" + n, dist_perc);
            if (is_ghost) Analytics::DesignEvent(ghost_kind + "Fail:" + n, 0);
            break;
    }
    Analytics::CustomEvent(stage, {{"Status", std::string(engine::EnumToName(status))},
                                   {"Points", int64_t{points}},
                                   {"Ghost", is_ghost ? win_or_lose : std::string("no")},
                                   {"GhostIsFriend", IsFriendsGhost()}});
    Analytics::CustomEvent("LevelFailPerc_" + n, {{"Perc", int64_t{dist_perc}}});
}

void Main::AnalyticsLevelCompleteAttempts() {
    if (IsCheatUsed() || !current_level) return;
    const std::string name = "LevelCompleteAttempts_" + LevelNumber();
    const int attempts = current_level->GetAttempts();
    Analytics::DesignEvent(name, attempts);
    Analytics::CustomEvent(name, {{"Attempts", int64_t{attempts}}});
}

void Main::AnalyticsScreenshotPosted(const std::string& share_type) {
    if (IsCheatUsed()) return;
    Analytics::DesignEvent("ScreenshotPosted_" + share_type);
    Analytics::CustomEvent("ScreenshotPosted", {{"Type", share_type}});
}

void Main::AnalyticsAchComplete(int ach_id) {
    if (IsCheatUsed()) return;
    Analytics::DesignEvent("AchComplete:" + std::to_string(ach_id));
    Analytics::CustomEvent("AchComplete", {{"ID", int64_t{ach_id}}});
}

void Main::AnalyticsSyncProfile(const std::string& sync_type) {
    if (IsCheatUsed()) return;
    Analytics::DesignEvent("SyncProfile:" + sync_type);
    Analytics::CustomEvent("SyncProfile", {{"Type", sync_type}});
}

void Main::AnalyticsShowSaveFuelWindow(int fuel_used_perc) {
    if (IsCheatUsed()) return;
    const std::string n = LevelNumber();
    Analytics::DesignEvent("LevelShowSaveFuelWindow_" + n, fuel_used_perc);
    Analytics::CustomEvent("LevelShowSaveFuelWindow_" + n, {{"Fuel", int64_t{fuel_used_perc}}});
}

void Main::AnalyticsBannerClick(const std::string& click_window) {
    Analytics::DesignEvent("AdmobClick_" + click_window);
}

void Main::AnalyticsRewarded(const std::string& rewarded_type) {
    Analytics::DesignEvent("RewardedClick_" + rewarded_type);
}

void Main::AnalyticsCrossPromo(const std::string& event_type) {
    Analytics::DesignEvent("CrossPromoCubeland_" + event_type);
}

void Main::Clicked_Rate_Us(int stars) {
    DebugLog("ANALYTICS. Clicked_Rate_Us");
    Analytics::DesignEvent("Clicked_Rate_Us", stars);
    Analytics::CustomEvent("Clicked_Rate_Us", {{"stars", int64_t{stars}}});
}

}  // namespace game
