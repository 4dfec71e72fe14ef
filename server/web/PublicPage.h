#pragma once
// The public leaderboard page: plain HTML and CSS, no script. The world table of each leaderboard
// and each level's best times, with flags, 25 rows a page, every text from a player escaped.
//
//   GET /vr2/top                      the grand total
//   GET /vr2/top?board=kill_zombies   zombies, kill_birds, flips, survive
//   GET /vr2/top?level=3&page=2       level 3's best times, rows 26 to 50
//   GET /vr2/flags/de.png             a flag image
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "server/bridge/Bridge.h"
#include "server/storage/Storage.h"

namespace server {

inline constexpr int kPageRows = 25;
inline constexpr int kMaxPage = 40;  // 1,000 rows deep at most
inline constexpr int kLevelCount = 34;
// Debian's famfamfam-flag-png, the images the game shows too.
inline const std::filesystem::path kFlagFolder = "/usr/share/flags/countries/16x11";

// &, <, >, " and ' as entities; everything else as it stands.
std::string HtmlEscape(std::string_view text);

// A race time in hundredths of a second as "m:ss.cc".
std::string RaceTimeText(int64_t hundredths);

// The page for the query's parameters (unknown ones ignored; a bad board or level reads as 404).
Reply PublicLeaderboardPage(Storage& storage, const std::map<std::string, std::string>& query);

// A flag image by its two-letter code from the folder of flag PNGs; 404 for anything else.
Reply FlagImage(const std::filesystem::path& folder, const std::string& file_name);

}  // namespace server
