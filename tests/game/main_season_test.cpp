// The seasonal flags, set from the clock on Main's first frame, and the winter texture of the
// fat zombie.
#include <memory>

#include "GameTestSupport.h"
#include "engine/io/WallClock.h"
#include "engine/render/Material.h"
#include "game/core/Main.h"

namespace game::test {
namespace {

using engine::DateTime;

// Checks how a date turns into the seasonal flags and how the winter flag picks the texture of a
// material. The date rules are static functions and are tested with plain tables. The flags are
// set once, on the first frame of Main, so the other tests fix the clock, create a Main and run
// one frame before they look at anything. CheckDeadMoroz then combines the winter flag with the
// current level.
struct DateCase {
    int year, month, day;
    bool expected;
};

TEST(MainSeasonTest, HalloweenIsDays298To317OfTheYear) {
    // The rule counts days of the year, so the calendar date moves in a leap year. In 2025
    // September ends on day 273 and October 25 is 273 + 25 = 298; in 2024 it ends on day 274, so
    // October 24 is already 298.
    const DateCase cases[] = {
        {2025, 10, 24, false},  // day 297
        {2025, 10, 25, true},   // day 298
        {2025, 11, 13, true},   // day 317
        {2025, 11, 14, false},  // day 318
        {2024, 10, 24, true},   // a leap year: day 298 comes a calendar day earlier
        {2024, 11, 12, true},   // day 317
        {2024, 11, 13, false},  // day 318
        {2025, 12, 31, false}, {2025, 1, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Main::IsHalloweenDate(DateTime(c.year, c.month, c.day, 12)), c.expected)
            << c.month << "/" << c.day << "/" << c.year;
}

TEST(MainSeasonTest, WinterIsDecemberAndJanuary) {
    // The season runs across the new year, so the rows test the first and last day of both months
    // and the days just outside them.
    const DateCase cases[] = {
        {2025, 12, 1, true}, {2025, 12, 31, true},  {2026, 1, 1, true},   {2026, 1, 31, true},
        {2026, 2, 1, false}, {2025, 11, 30, false}, {2025, 6, 15, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Main::IsWinterDate(DateTime(c.year, c.month, c.day)), c.expected)
            << c.month << "/" << c.day << "/" << c.year;
}

class MainSeasonStartTest : public GameTest {
protected:
    // A Main whose first frame ran on the given local date.
    Main* StartMainOn(const DateTime& date) {
        // Has to come before the first frame, because Main reads the clock only then; a later
        // change would leave the flags as they are.
        engine::WallClock::FixStart(date);
        Main* main = engine::GameObject::Create("_MainData")->AddComponent<Main>();
        RunFrames(1);
        return main;
    }
};

TEST_F(MainSeasonStartTest, StartSetsTheFlagsFromTheClock) {
    // Late on day 298, the first day of the season, so the time of day must not push the date out
    // of it.
    Main* main = StartMainOn(DateTime(2025, 10, 25, 23, 59, 0));
    EXPECT_TRUE(Main::is_halloween);
    EXPECT_FALSE(main->is_winter());
}

TEST_F(MainSeasonStartTest, OutsideTheSeasonsNeitherFlagIsSet) {
    // One second into day 318, the first day after the season.
    Main* main = StartMainOn(DateTime(2025, 11, 14, 0, 0, 1));
    EXPECT_FALSE(Main::is_halloween);
    EXPECT_FALSE(main->is_winter());
}

TEST_F(MainSeasonStartTest, StartAlsoLoadsTheSecretAndRestoresTheLastCar) {
    // Stored while the secret is still set. The secret is cleared only afterwards, so the value
    // found at the end must have been loaded by the first frame.
    Main::SET_SecurePlayersPrefs("car_last_id", 3);
    Main::secret_my.clear();  // as at launch
    StartMainOn(DateTime(2026, 1, 10));
    EXPECT_EQ(Main::secret_my, kTestSecret);
    EXPECT_EQ(Main::current_car_id, 3);
}

struct MorozCase {
    int month;
    int level_id;
    bool moroz;
};

TEST_F(MainSeasonStartTest, TheFatZombieWearsTheWinterTextureOnLevelsFourAndEightInWinter) {
    // Both conditions must hold: the month is 12 or 1, and the level is 4 or 8. The rows break one
    // at a time, such as level 5 in December or level 4 in February.
    const MorozCase cases[] = {
        {12, 4, true}, {12, 8, true}, {1, 4, true},   {1, 8, true},  {12, 5, false},
        {1, 0, false}, {2, 4, false}, {11, 8, false}, {6, 4, false},
    };
    for (const auto& c : cases) {
        // A new Main for each row, since the winter flag follows the date of its own first frame.
        Main* main = StartMainOn(DateTime(2025, c.month, 10, 12));
        main->zombie_fat_material = std::make_shared<engine::Material>();
        main->zombie_fat_normal_texture = "zombie_fat";
        main->zombie_dead_moroz_texture = "zombie_dead_moroz";
        Main::current_level = MakeBareLevel(c.level_id);

        main->CheckDeadMoroz();
        // The material starts out new in each row, so finding "zombie_fat" shows that the normal
        // texture is written too, and not merely that the winter one is absent.
        EXPECT_EQ(main->zombie_fat_material->data.mainTexture, c.moroz ? "zombie_dead_moroz" : "zombie_fat")
            << "month " << c.month << ", level " << c.level_id;
    }
}

TEST_F(MainSeasonStartTest, WithoutALevelOrTheAssetsTheTextureIsLeftAlone) {
    Main* main = StartMainOn(DateTime(2025, 12, 10));
    main->zombie_fat_material = std::make_shared<engine::Material>();
    // A value that neither branch would write, so any assignment to the texture shows up.
    main->zombie_fat_material->data.mainTexture = "untouched";
    main->zombie_fat_normal_texture = "zombie_fat";
    main->zombie_dead_moroz_texture = "zombie_dead_moroz";

    main->CheckDeadMoroz();  // no current level
    EXPECT_EQ(main->zombie_fat_material->data.mainTexture, "untouched");

    Main::current_level = MakeBareLevel(4);
    // Level 4 in December would now call for the winter texture, so its empty name is the only
    // reason left to change nothing.
    main->zombie_dead_moroz_texture.clear();
    main->CheckDeadMoroz();
    EXPECT_EQ(main->zombie_fat_material->data.mainTexture, "untouched");
}

}  // namespace
}  // namespace game::test
