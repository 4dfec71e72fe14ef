// Price re-balancing of the premium, portal, PC and console builds.
#include <vector>

#include "GameTestSupport.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/ShopItem.h"

namespace game::test {
namespace {

// Checks price changes at two levels: the rounding of one scaled price, and the pass that runs
// over the cars in Main and the shop items in Menu. The rounding is a table of plain values and
// needs no game objects. The pass works on shared live objects, so those tests first build a menu
// or a bare Main, fill its lists, call EasyBalance and read the same objects back. The last test
// runs a normal first frame instead, to show that prices then stay as they were.
struct PriceCase {
    int price;
    float multiplier;
    int expected;
};

TEST(MainIncreasePriceTest, ScalesToTheNearestTenWithHalvesToEven) {
    // Halves go to the even ten: 25 is 2.5 tens and gives 20, 35 is 3.5 tens and gives 40, and -15
    // is -1.5 tens and gives -20. Away from a half it is plain rounding: 333 x 1.1 = 366.3 gives
    // 370.
    const PriceCase cases[] = {
        {0, 1.0f, 0},      {15, 1.0f, 20},   {25, 1.0f, 20},     {35, 1.0f, 40},   {45, 1.0f, 40},
        {250, 1.8f, 450},  {100, 1.6f, 160}, {500, 0.6f, 300},   {200, 1.1f, 220}, {300, 0.9f, 270},
        {400, 0.85f, 340}, {333, 1.1f, 370}, {1234, 1.0f, 1230}, {-15, 1.0f, -20}, {4, 1.0f, 0},
    };
    for (const auto& c : cases) {
        // IncreasePrice changes its argument in place, so it gets a copy and the failure message
        // can still print the input.
        int price = c.price;
        Main::IncreasePrice(price, c.multiplier);
        EXPECT_EQ(price, c.expected) << c.price << " x " << c.multiplier;
    }
}

class MainEasyBalanceTest : public GameTest {
protected:
    // Needs MakeMenu first, because the item is appended to the list of the live Menu. The key
    // also names the object, and two items may share one, as the two PAINT items do.
    ShopItem* AddItem(const char* key, std::vector<int> price, bool is_decal = false) {
        ShopItem* item = engine::GameObject::Create(key)->AddComponent<ShopItem>();
        item->translate_name_key = key;
        item->price = std::move(price);
        item->is_decal = is_decal;
        Menu::I->shop_items.push_back(item);
        return item;
    }
};

TEST_F(MainEasyBalanceTest, CarsBecomeFreeAndTheirUpgradeFactorsFallByIndex) {
    MakeMenu();
    Main* main = Main::I.get();
    ASSERT_NE(main, nullptr);
    main->cars.assign(6, Car{});
    const float koef[] = {3.3f, 3.7f, 3.7f, 2.0f, 4.2f, 6.3f};
    for (size_t i = 0; i < main->cars.size(); ++i) {
        main->cars[i].price = 1000 * static_cast<int>(i + 1);
        main->cars[i].upgrades_koef = koef[i];
    }

    main->EasyBalance();

    // By hand: car 0 divides by 1.65 (3.3 -> 2), cars 1 and 2 by 1.85 (3.7 -> 2), car 3 halves
    // (2 -> 1), cars 4 on divide by 2.1 (4.2 -> 2, 6.3 -> 3).
    const float expected[] = {2, 2, 2, 1, 2, 3};
    for (size_t i = 0; i < main->cars.size(); ++i) {
        EXPECT_EQ(main->cars[i].price, 0) << i;
        EXPECT_NEAR(main->cars[i].upgrades_koef, expected[i], 1e-5f) << i;
    }
}

TEST_F(MainEasyBalanceTest, ShopPricesAreScaledByKindAndLevel) {
    MakeMenu();
    ShopItem* fuel = AddItem("FUEL", {100, 200, 300, 400, 500});
    ShopItem* gun = AddItem("GUN", {250, 200, 300, 400});
    ShopItem* armor = AddItem("ARMOR", {250, 300, 400});
    ShopItem* wheels = AddItem("WHEELS", {150});
    ShopItem* paint = AddItem("PAINT", {500, 600, 700}, true);
    // An item may have no prices at all, so the first price can be scaled only after a check that
    // it exists.
    ShopItem* empty_paint = AddItem("PAINT", {}, true);
    ShopItem* empty = AddItem("NITRO", {});

    Main::I->EasyBalance();

    // Later levels: x1.1, x0.9, x0.85; anything past the fourth stays.
    EXPECT_EQ(fuel->price, (std::vector<int>{160, 220, 270, 340, 500}));
    // First prices have a factor by kind: 250 x 1.8 = 450 here, while FUEL takes 1.6, so 100
    // becomes 160.
    EXPECT_EQ(gun->price, (std::vector<int>{450, 220, 270, 340}));
    // The armour keeps its first price, the others are scaled all the same.
    EXPECT_EQ(armor->price, (std::vector<int>{250, 330, 360}));
    EXPECT_EQ(wheels->price, (std::vector<int>{270}));
    // A paint job: only the first price, by 0.6.
    EXPECT_EQ(paint->price, (std::vector<int>{300, 600, 700}));
    EXPECT_TRUE(empty_paint->price.empty());
    EXPECT_TRUE(empty->price.empty());
}

TEST_F(MainEasyBalanceTest, WithoutAMenuOnlyTheCarsChange) {
    // Main is created directly rather than through MakeMenu, so there is no shop list to walk.
    Main* main = engine::GameObject::Create("_MainData")->AddComponent<Main>();
    main->cars.assign(1, Car{});
    main->cars[0].price = 900;
    main->EasyBalance();
    EXPECT_EQ(main->cars[0].price, 0);
}

TEST_F(MainEasyBalanceTest, APlayStoreBuildKeepsItsPrices) {
    MakeMenu();
    ShopItem* gun = AddItem("GUN", {250});
    RunFrames(1);  // Main's first frame: this build is not one of the re-balanced ones
    EXPECT_EQ(gun->price, (std::vector<int>{250}));
    // EasyBalance would have set this to 0, so a price other than 0 shows that the first frame did
    // not run it.
    EXPECT_EQ(Main::I->cars[1].price, 2500);
}

}  // namespace
}  // namespace game::test
