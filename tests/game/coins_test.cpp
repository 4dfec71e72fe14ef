// Coins: the balance within its bounds, coins by the car's condition, the results bonus and the
// revive's cooldown.
#include <string>

#include "GameTestSupport.h"
#include "engine/services/Analytics.h"
#include "game/core/ProfileKeys.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/RaceSettlement.h"

namespace game::test {
namespace {

class CoinsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        menu_ = MakeMenu();
    }
    // Counts over the whole list of sent events, so the tests compare running totals and not what
    // a single call added.
    static int ResourceEvents() {
        int n = 0;
        for (const auto& e : engine::Analytics::Sent())
            if (e.sink == "resource") n++;
        return n;
    }
    Menu* menu_ = nullptr;
};

TEST(CoinsForConditionTest, RoundsToTheNearestCoinAndHalvesToEven) {
    struct Case {
        int hp, points, coins;
    } cases[] = {
        {45, 840, 378}, {20, 840, 168}, {100, 840, 840},  // the plain cases
        {50, 5, 2},     {50, 7, 4},     {45, 10, 4},      // x.5 goes to the even neighbour
        {55, 10, 6},    {30, 5, 2},     {10, 5, 0},      {33, 10, 3}, {37, 10, 4},  // 3.3 and 3.7
        {0, 500, 0},    {80, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoinsForCondition(c.hp, c.points), c.coins) << c.hp << "% of " << c.points;
}

// From 100 % at the start down to 40 % at the finish, 60 points over the level, the whole part kept.
TEST(WornConditionTest, WearsFromAHundredToFortyAtTheFinish) {
    EXPECT_EQ(WornCondition(0), 100);
    EXPECT_EQ(WornCondition(0.5f), 70);    // 100 - 30
    EXPECT_EQ(WornCondition(1), 40);       // 100 - 60
    EXPECT_EQ(WornCondition(2.5f), 40);    // past the line counts as the line
    EXPECT_EQ(WornCondition(-0.5f), 100);  // nor does a car behind the start gain
    EXPECT_EQ(WornCondition(0.49f), 70);   // 100 - 29.4 = 70.6: the whole part
    EXPECT_EQ(WornCondition(0.505f), 69);  // 100 - 30.3 = 69.7: not rounded up
}

TEST_F(CoinsTest, TheBalanceStaysWithinItsBounds) {
    // Starting 10 below the limit, a gain of 250 overshoots by 240 and has to be cut to the limit.
    Main::SET_SecurePlayersPrefs(keys::kCoins, Menu::MaxCoins() - 10);
    menu_->AddCoins(250, "Commercial", "CommercialShown");
    EXPECT_EQ(Menu::GetCoins(), 99999);
    // The price is higher than any balance can be, so the result must stop at 0 instead of turning
    // negative.
    menu_->DecreaseCoins(100000, "BuyCar", "3", false);
    EXPECT_EQ(Menu::GetCoins(), 0);
    menu_->AddCoins(-5);  // a negative gain never goes below nothing
    EXPECT_EQ(Menu::GetCoins(), 0);
    menu_->AddCoins(40);
    menu_->DecreaseCoins(15, "upgrade", "gun", false);
    EXPECT_EQ(Menu::GetCoins(), 25);
}

TEST_F(CoinsTest, AGainIsReportedOnlyWithItsReasonASpendingAlways) {
    menu_->AddCoins(100);
    // A reason with an empty item is still not enough for a report.
    menu_->AddCoins(100, "Reward", "");
    EXPECT_EQ(ResourceEvents(), 0);
    menu_->AddCoins(100, "Reward", "Level_3");
    // A spending counts even with both texts empty, which makes two resource events together with
    // the gain for Level_3.
    menu_->DecreaseCoins(50, "", "", false);
    ASSERT_EQ(ResourceEvents(), 2);
    bool named = false;
    // The named gain also goes out as a custom event, called after the reason and carrying the
    // item as a text parameter.
    for (const auto& e : engine::Analytics::Sent())
        if (e.sink == "custom" && e.name == "Reward")
            named = std::get<std::string>(e.parameters.at("ItemID")) == "Level_3";
    EXPECT_TRUE(named);
}

TEST_F(CoinsTest, ACheatProfileSendsNoCoinEvents) {
    Main::SET_SecurePlayersPrefs(keys::kCheat, 1);
    menu_->AddCoins(100, "Reward", "Level_3");
    menu_->DecreaseCoins(50, "BuyCar", "1", false);
    EXPECT_EQ(ResourceEvents(), 0);
    // The cheat mark silences the reports but not the balance: 100 - 50 is still booked.
    EXPECT_EQ(Menu::GetCoins(), 50);
}

TEST_F(CoinsTest, TheResultsBonusIsPaidOncePerRace) {
    menu_->complete_coins_label = MakeTextMesh("complete_coins");
    menu_->complete_coins_label->set_text("120");
    menu_->coins_rewarded_label = MakeTextMesh("coins_rewarded_label");
    Menu::coins_rewarded = 60;
    // A second call must neither pay again, which would give 120 coins, nor append another +60 to
    // the label.
    menu_->CoinsReward();
    menu_->CoinsReward();  // the video reported its end twice
    EXPECT_EQ(Menu::GetCoins(), 60);
    EXPECT_EQ(menu_->complete_coins_label->text(), "120+60");
    EXPECT_FALSE(menu_->coins_rewarded_label->gameObject()->activeSelf());
}

TEST_F(CoinsTest, TheReviveWaitsThreeMinutesAfterUse) {
    EXPECT_TRUE(menu_->ReviveCooldown());  // never used
    menu_->ReviveSetTime();
    EXPECT_FALSE(menu_->ReviveCooldown());
    const auto stored =
        engine::DateTime::ParseEnUs(Main::GET_NormalPlayersPrefsString(keys::kReviveReward, ""));
    ASSERT_TRUE(stored);
    // What is stored is the moment the wait ends, three minutes ahead, not the moment of use. Both
    // sides are compared in their text form.
    EXPECT_EQ(stored->ToString(), engine::WallClock::Now().AddMinutes(3).ToString());
    Main::SET_NormalPlayersPrefsString(keys::kReviveReward, "not a date");
    EXPECT_TRUE(menu_->ReviveCooldown());  // unreadable counts as the past
}

}  // namespace
}  // namespace game::test
