// What a submitted result may claim: worked examples for a 900 m level at 250 km/h (69.4 m/s,
// so no finish under 12.96 s) and paths sampled every 0.2 s (at most 69.4 * 0.2 * 1.5 + 0.5 =
// 21.3 m between samples).
#include <gtest/gtest.h>

#include "server/bridge/Plausibility.h"

namespace server {
namespace {

PlausibilityRules Rules() {
    return PlausibilityRules::FromJson(
        R"({"top_speed_kmh": 250, "levels": {"1": {"length_m": 900, "max_points": 40000}}})");
}

TEST(PlausibilityTest, RaceTimesAndPointsWithinTheLevelsReach) {
    const auto rules = Rules();
    const struct {
        int level;
        int64_t time_cs;
        int64_t points;
        bool believable;
    } cases[] = {
        {1, 1300, 40000, true},    // 13.00 s, just over the fastest finish; the level's best points
        {1, 1290, 100, false},     // 12.90 s: faster than the fastest car
        {1, 5000, 40001, false},   // one point over the level's maximum
        {1, 0, 100, true},         // no time claimed (halloween points alone)
        {7, 1, 999999, true},      // a level the rules do not name: only the general bounds
        {7, 100, 1000001, false},  // over the general points bound
        {1, -5, 0, false},        {1, 1500, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckRace(rules, c.level, c.time_cs, c.points).empty(), c.believable)
            << c.level << " " << c.time_cs << " " << c.points;
}

TEST(PlausibilityTest, PathsMustParseLastNoLongerThanTheRaceAndKeepToTheSpeed) {
    const auto rules = Rules();
    const struct {
        const char* path;
        int64_t time_cs;
        const char* verdict;  // empty: believable; otherwise a part of the reason
    } cases[] = {
        {"1.5i12.25i0i1.75i14i357", 100, ""},
        {"1.5i0i0i1.5i21i0", 100, ""},          // 21 m in 0.2 s: within the margin
        {"1.5i0i0i1.5i22i0", 100, "outruns"},   // 22 m: no car does that
        {"1.5i0i0i1.5i-22i0", 100, "outruns"},  // nor backwards
        {"1.5i0i0i0i30i0i", 100, "whole number"},
        {"", 100, "whole number"},
        {"1.5i0i360", 100, "not three numbers"},  // a pitch outside 0..359
        {"1.5ixi0", 100, "not three numbers"},
        {"1.5i0i0.5", 100, "not three numbers"},
        {"1i0i0i1i1i0i1i2i0i1i3i0i1i4i0i1i5i0i1i6i0", 0, ""},  // 1.2 s of path, no time claimed
        {"1i0i0i1i1i0i1i2i0i1i3i0i1i4i0i1i5i0i1i6i0i1i7i0i1i8i0i1i9i0i1i10i0i1i11i0i1i12i0i1i13i0i1i14i0i1i15"
         "i0",
         50, "lasts longer"},  // 3 s of path for a 0.5 s race (+2 s grace)
    };
    for (const auto& c : cases) {
        const std::string verdict = CheckPath(rules, c.time_cs, c.path);
        if (std::string(c.verdict).empty())
            EXPECT_EQ(verdict, "") << c.path;
        else
            EXPECT_NE(verdict.find(c.verdict), std::string::npos) << c.path << " -> " << verdict;
    }
}

TEST(PlausibilityTest, ABrokenRulesFileNamesWhatIsWrong) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "not JSON"},
        {"[]", "not an object"},
        {R"({"top_speed_kmh": 0})", "top_speed_kmh must be positive"},
        {R"({"levels": {"one": {}}})", "level key 'one' is not a number"},
    };
    for (const auto& c : cases) {
        try {
            PlausibilityRules::FromJson(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace server
