#pragma once
// What a submitted result may claim. A level's rules come from the operator's levels file; a
// level it does not name gets only the general bounds.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct LevelRule {
    double length_m = 0;     // 0: unknown, the time check is skipped
    int64_t max_points = 0;  // 0: unknown, the general bound applies
};

struct PlausibilityRules {
    double top_speed_kmh = 250;  // the fastest car's top speed, fully upgraded
    int64_t max_points = 1'000'000;
    int64_t max_survival_m = 200'000;
    int64_t max_counter = 100'000'000;
    std::map<int, LevelRule> levels;

    // {"top_speed_kmh": 250, "levels": {"1": {"length_m": 900, "max_points": 40000}}}; throws
    // std::runtime_error naming what is wrong.
    static PlausibilityRules FromJson(std::string_view text);
};

// One sample of a replay path, as the game writes it: "y i z i a i y i z i a ...".
struct PathSample {
    double y = 0;
    double z = 0;
    int a = 0;
};
// nullopt, with the reason in `error`, when the text is not a whole number of samples.
std::optional<std::vector<PathSample>> ParsePath(std::string_view text, std::string* error);

// Each returns the empty text when the claim is believable, else why not.
std::string CheckRace(const PlausibilityRules& rules, int level_id, int64_t time_cs, int64_t points);
std::string CheckPath(const PlausibilityRules& rules, int64_t time_cs, std::string_view path);

// The game samples a path five times a second.
inline constexpr double kPathSampleSeconds = 0.2;

}  // namespace server
