// The real map from a fresh profile on: which levels a player sees as each story level is done.
// Every family opens after its own level (the random road after level 1, halloween after 2, the
// transport levels after 3, the extreme road after 4, the scrapyard after 8), never earlier.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "LoadedGameTest.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

class MapOpenLevelsTest : public LoadedGameTest<> {};

TEST_F(MapOpenLevelsTest, EachFamilyOpensAfterItsOwnLevelAndNotBefore) {
    struct Case {
        int done_up_to;  // story levels 0..done_up_to have points (-1: none)
        std::set<int> open;
    };
    const Case cases[] = {
        {-1, {0}},
        {0, {0, 1}},
        {1, {0, 1, 2, 9}},
        {2, {0, 1, 2, 3, 9, 21}},
        {3, {0, 1, 2, 3, 4, 9, 21, 30}},
        {4, {0, 1, 2, 3, 4, 5, 9, 13, 21, 30}},
        {8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 21, 30}},
    };
    for (const Case& c : cases) {
        for (auto& level : Menu::I->levels) level->SetPoints(0);
        for (auto& level : Menu::I->levels)
            if (level->id >= 0 && level->id <= c.done_up_to) level->SetPoints(100);
        std::set<int> open;
        for (auto& level : Menu::I->levels)
            if (level->IsOpen()) open.insert(level->id);
        EXPECT_EQ(open, c.open) << "story levels done up to " << c.done_up_to;
    }
}

}  // namespace
}  // namespace game::test
