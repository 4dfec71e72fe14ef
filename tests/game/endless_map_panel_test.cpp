// What the map's panel says about the generated roads: the survival level's best distance after
// a race that ended in a wreck or a stop, and the random level's drawn car and landscape, the
// same ones the race was built with.
#include <gtest/gtest.h>

#include <string>

#include "RaceTest.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/world/EndlessLevel.h"

namespace game::test {
namespace {

class EndlessMapPanelTest : public RaceOn<> {};

TEST_F(EndlessMapPanelTest, TheSurvivalBestFromAFinishedRaceIsOnThePanelAndAWorseRaceLeavesIt) {
    Level& survival = *Menu::I->levels[10];
    ASSERT_EQ(survival.GetDistance(), 0);
    StartRace(10, "_survive", 0);
    // Full throttle for twelve seconds, then the car rolls to a stop and the race ends.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    Hold(Menu::I->butt_accel, false);
    for (int frame = 0; frame < 60 * 60 && survival.GetDistance() == 0; ++frame) Frames(1);
    ASSERT_TRUE(CarController::is_gameover);
    const int best = survival.GetDistance();
    ASSERT_GT(best, 100);
    EXPECT_EQ(best, car_->new_distance);

    Menu::I->UpdateMapPanel(survival);
    ASSERT_TRUE(Menu::I->lvl_mode_desc);
    const std::string desc = Menu::I->lvl_mode_desc->text();
    EXPECT_EQ(desc.rfind(std::to_string(best) + " " + Translate::I->DoTranslate("METR") + ".", 0), 0u)
        << desc;
    EXPECT_TRUE(Menu::I->lvl_mode_desc->gameObject()->activeSelf());
    EXPECT_FALSE(Menu::I->lvl_points_small->gameObject()->activeSelf()) << "no points line for survival";

    // A second race that stops at once: the best and the panel stay.
    engine::SceneManager::LoadSceneNow("garage");
    Frames(3);
    StartRace(10, "_survive", 0);
    for (int frame = 0; frame < 30; ++frame) {
        Hold(Menu::I->butt_accel, true);
        Frames(1);
    }
    Hold(Menu::I->butt_accel, false);
    for (int frame = 0; frame < 60 * 60 && !(CarController::is_gameover && car_->new_distance > 0); ++frame)
        Frames(1);
    ASSERT_TRUE(CarController::is_gameover);
    EXPECT_LT(car_->new_distance, best);
    EXPECT_EQ(survival.GetDistance(), best);
    Menu::I->UpdateMapPanel(survival);
    EXPECT_EQ(Menu::I->lvl_mode_desc->text(), desc);
}

TEST_F(EndlessMapPanelTest, TheRandomLevelsPanelNamesTheCarAndLandscapeItsRoadIsBuiltWith) {
    Level& random = *Menu::I->levels[9];
    Main::SET_SecurePlayersPrefs(keys::Level(9, keys::kLevelRandomCar), 2);
    Main::SET_SecurePlayersPrefs(keys::Level(9, keys::kLevelRandomSetting),
                                 static_cast<int>(LvlSetting::LVL_WINTER));
    StartRace(9, "level_random", 0);
    auto* generator = engine::FindObjectOfType<EndlessLevel>(true);
    ASSERT_TRUE(generator);
    EXPECT_EQ(generator->lvl_setting, LvlSetting::LVL_WINTER);
    // Only the winter scenery is left standing.
    EXPECT_TRUE(engine::GameObject::Find("bg_winter_sky"));
    EXPECT_FALSE(engine::GameObject::Find("bg_desert_sky"));
    EXPECT_FALSE(engine::GameObject::Find("bg_city_mountain"));
    // And the winter air: the camera's sky is the winter entry's, not the desert the scene opens with.
    ASSERT_TRUE(engine::Camera::main());
    const engine::Color sky = engine::Camera::main()->backgroundColor;
    const auto& winter = generator->lvl_settings_parts[static_cast<size_t>(LvlSetting::LVL_WINTER)];
    const auto& desert = generator->lvl_settings_parts[static_cast<size_t>(LvlSetting::LVL_DESERT)];
    EXPECT_EQ(sky, winter.sky_color);
    EXPECT_NE(sky, desert.sky_color);

    Menu::I->UpdateMapPanel(random);
    EXPECT_EQ(Menu::I->random_lvl_car_label->text(), Main::I->cars[2].name);
    EXPECT_TRUE(Menu::I->random_lvl_car_label->gameObject()->activeSelf());
    EXPECT_EQ(Menu::I->random_lvl_setting_label->text(),
              Translate::I->DoTranslate("LEVEL") + ": " + Translate::I->DoTranslate("LVL_WINTER"));
    EXPECT_FALSE(Menu::I->lvl_mode_desc->gameObject()->activeSelf())
        << "the random level lists its draw instead";
}

}  // namespace
}  // namespace game::test
