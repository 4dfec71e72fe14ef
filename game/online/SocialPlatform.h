#pragma once
// The social gaming platform of this desktop build: a local stand-in that really keeps what the
// platform would. A stable identity is made once and kept in the user's data folder
// (social_platform.json); it gives the bridge its `sid`. Unlocked achievements and the best score
// per leaderboard are kept in the same file, and the menu's own windows show them.
#include <map>
#include <string>
#include <vector>

namespace game {

class SocialPlatform {
public:
    // Signs the local user in: reads the identity, or makes and stores one. False when the data
    // folder cannot hold it (the game then plays without an identity).
    static bool Authenticate();
    static bool IsAuthenticated();
    static std::string UserId();
    static std::string UserName();
    // The identity alone (for the platforms that log in with a device id).
    static std::string LocalIdentity();

    static bool UnlockAchievement(const std::string& id);
    static bool ReportScore(long long score, const std::string& board);
    static std::vector<std::string> UnlockedAchievements();
    // The friends the local platform knows ("friends" in its file; none unless put there).
    static std::vector<std::string> Friends();
    static std::map<std::string, long long> Scores();
    // Sends each of the five scores that beat the last one sent in this run (grand total,
    // zombies, birds, flips, survival distance); the boards are the local platform's own.
    static void ReportScoreAll(long long survive);
    // Unlocks the platform achievements of the in-game achievements obtained, once per run.
    static void SyncAchievements();

    static std::string FirstCodePoints(const std::string& utf8, size_t count);
    static void ResetStatics();
};

}  // namespace game
