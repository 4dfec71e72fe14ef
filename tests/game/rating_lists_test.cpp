// The survival list of the results and the halloween list of the map panel, drawn into the real
// loader scene's columns from lists as the server sends them.
#include <gtest/gtest.h>

#include <sstream>

#include "LoadedGameTest.h"
#include "game/online/BridgePHP.h"
#include "game/online/LeaderboardLists.h"
#include "game/ui/Menu.h"

namespace game::test {
namespace {

std::vector<std::string> Lines(const engine::Ref<engine::TextMesh>& text) {
    std::vector<std::string> lines;
    std::istringstream in(text ? text->text() : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Rating Row(int pos, int id, const std::string& name, int points, int pumpkins = 0, int country = 56) {
    return Rating{pos, id, name, country, points, pumpkins};
}

class RatingListsTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest<>::SetUp();
        BridgePHP::player.id = 7;
    }
    // The flags under a column, by their height below it.
    static std::vector<float> FlagDepths(const engine::Ref<engine::TextMesh>& column) {
        std::vector<float> depths;
        for (engine::Transform* child : column->transform()->children())
            if (child->gameObject()->name() != "rating_surv_marker")
                depths.push_back(-child->localPosition().y);
        return depths;
    }
};

TEST_F(RatingListsTest, ASurvivalGapTakesTwoLinesAndTheRowsAfterItMoveDown) {
    Menu& m = *Menu::I;
    RatingLists::FillSurvRating({Row(1, 1, "Ann", 900), Row(2, 2, "Bob", 800), Row(7, 7, "Me", 500)}, 500,
                                600);
    EXPECT_EQ(Lines(m.rating_surv_pos),
              (std::vector<std::string>{"1", "2", ". . .", "<color=#D9421EFF>7</color>"}));
    EXPECT_EQ(Lines(m.rating_surv_name)[2], ". . . . . . .");
    EXPECT_EQ(Lines(m.rating_surv_points)[3], "<color=#D9421EFF>500</color>");
    // Flags at lines 1, 2 and 4: 0.19, 0.595 and 1.405 below the name column.
    const auto depths = FlagDepths(m.rating_surv_name);
    ASSERT_EQ(depths.size(), 3u);
    EXPECT_NEAR(depths[0], 0.19f, 1e-4);
    EXPECT_NEAR(depths[1], 0.595f, 1e-4);
    EXPECT_NEAR(depths[2], 1.405f, 1e-4);
    // The right-aligned names end 0.9 left of the positions' own width.
    const float pos_x = m.rating_surv_pos->transform()->localPosition().x;
    const float name_x = m.rating_surv_name->transform()->localPosition().x;
    ASSERT_GT(m.rating_surv_pos->width(), 0.1f);
    EXPECT_NEAR(pos_x - name_x, m.rating_surv_pos->width() + 0.9f, 1e-4);
    // The marker points at this race's row.
    ASSERT_EQ(m.rating_surv_pos->transform()->childCount(), 1);
    EXPECT_NEAR(m.rating_surv_pos->transform()->GetChild(0)->localPosition().y, -(0.405f * 3 + 0.195f), 1e-4);
}

TEST_F(RatingListsTest, ThePlayersFirstRowNeedsNoShiftAndATieWithAnOlderBestRanksBelowIt) {
    Menu& m = *Menu::I;
    RatingLists::FillSurvRating({Row(1, 7, "Me", 950), Row(2, 2, "Bob", 800)}, 950, 700);
    EXPECT_EQ(Lines(m.rating_surv_pos), (std::vector<std::string>{"<color=#D9421EFF>1</color>", "2"}));
    // This race equals another's distance at position 4: shown as 5, and the earlier best of the
    // player elsewhere in the list keeps its own colour.
    RatingLists::FillSurvRating({Row(3, 7, "Me", 990), Row(4, 3, "Cy", 600), Row(4, 7, "Me", 600)}, 600, 990);
    EXPECT_EQ(Lines(m.rating_surv_pos),
              (std::vector<std::string>{"<color=#A65E1DFF>3</color>", "4", "<color=#D9421EFF>5</color>"}));
    // An empty list leaves what was drawn.
    RatingLists::FillSurvRating({}, 1, 1);
    EXPECT_EQ(Lines(m.rating_surv_pos).size(), 3u);
    RatingLists::ClearSurvRating();
    EXPECT_TRUE(Lines(m.rating_surv_pos).empty());
    EXPECT_EQ(m.rating_surv_name->transform()->childCount(), 0);
}

TEST_F(RatingListsTest, TheResultsKeepThePlayersHalloweenRowInView) {
    Menu& m = *Menu::I;
    std::vector<Rating> list;
    for (int i = 1; i <= 12; ++i)
        list.push_back(Row(i, i == 9 ? 7 : 100 + i, "N" + std::to_string(i), 1000 - i, 50 - i));
    Menu::is_garage = false;
    RatingLists::FillHalloweenRating(list, false);
    EXPECT_EQ(Lines(m.rating_surv_pos),
              (std::vector<std::string>{"5", "6", "7", "8", "<color=#D9421EFF>9</color>"}));
    EXPECT_EQ(Lines(m.rating_surv_points).back(), "<color=#D9421EFF>991</color>");
    EXPECT_EQ(FlagDepths(m.rating_surv_name).size(), 5u);
}

TEST_F(RatingListsTest, OnTheMapPanelLongNamesAreCutToTheirWidthAndSixLettersNeverAre) {
    Menu& m = *Menu::I;
    ASSERT_TRUE(m.rating_halloween_block);
    std::vector<Rating> list = {Row(1, 1, "Sixers", 30, 9), Row(2, 7, "Wwwwwwwwwwwwwwwwwwww", 20, 8),
                                Row(3, 3, "Ann", 10, 7)};
    RatingLists::FillHalloweenRating(list, true);
    EXPECT_TRUE(m.rating_halloween_block->activeSelf());
    const auto names = Lines(m.rating_halloween_name);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Sixers");
    EXPECT_EQ(names[2], "Ann");
    // The long one: its first letters up to the one that crosses 1.7 units, then "..".
    const std::string cut = names[1];
    ASSERT_TRUE(cut.starts_with("<color=#F75C32>Wwwwww")) << cut;
    EXPECT_NE(cut.find("..</color>"), std::string::npos) << cut;
    EXPECT_LT(cut.size(), std::string("<color=#F75C32>Wwwwwwwwwwwwwwwwwwww</color>").size());
    EXPECT_EQ(Lines(m.rating_halloween_pos)[0], "1.");
    EXPECT_EQ(Lines(m.rating_halloween_pumpkins),
              (std::vector<std::string>{"9", "<color=#F75C32>8</color>", "7"}));
    // The panel's background has room for ten rows.
    std::vector<Rating> many;
    for (int i = 1; i <= 14; ++i) many.push_back(Row(i, 200 + i, "P" + std::to_string(i), 100 - i, 20));
    RatingLists::FillHalloweenRating(many, true);
    EXPECT_EQ(Lines(m.rating_halloween_name).size(), 10u);
}

}  // namespace
}  // namespace game::test
