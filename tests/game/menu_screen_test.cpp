// The layout follows the screen's shape: the interface camera's size and the race camera.
#include "LoadedGameTest.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/device/MyNotifications.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"

namespace game {
namespace {

class ScreenLayoutTest : public test::LoadedGameTest<> {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        LoadedGameTest::SetUp();
        ASSERT_TRUE(Menu::I->cam_menu);
    }
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        LoadedGameTest::TearDown();
    }
};

TEST_F(ScreenLayoutTest, EachShapeOfScreenGetsItsRow) {
    struct Case {
        int w, h;
        float ortho, max_dist;
        int yaw;
    } cases[] = {
        {1024, 768, 6.2f, 12.5f, -59},  // 4:3
        {1152, 768, 6.0f, 11, -59},     // 3:2
        {1280, 800, 5.3f, 10.5f, -59},  // 16:10
        {1280, 720, 5.0f, 10.5f, -59},  // 16:9
        {2340, 1080, 4.8f, 9.5f, -63},  // a tall phone on its side
        {2560, 1080, 4.5f, 6.5f, -66},  // 21:9
        {1000, 800, 6.4f, 13, -59},     // 5:4
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        Menu::I->ChangeScreenOrthographicSize();
        EXPECT_FLOAT_EQ(Menu::I->cam_menu->orthographicSize, c.ortho) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(CarController::max_dist, c.max_dist) << c.w << "x" << c.h;
        EXPECT_EQ(CarController::camera_y_rot, c.yaw) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenLayoutTest, AResizedWindowIsLaidOutAgainAMomentLater) {
    engine::Screen::SetResolution(1024, 768);
    Frames(1);
    EXPECT_FLOAT_EQ(Menu::I->cam_menu->orthographicSize, 5.0f);  // not yet
    Frames(8);
    EXPECT_FLOAT_EQ(Menu::I->cam_menu->orthographicSize, 6.2f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(ScreenLayoutTest, TheServicesStartOneByOneOverTheFirstFrames) {
    // Two frames have run since the menu started (counter 0 and 1).
    EXPECT_TRUE(Menu::I->init_log.empty());
    Frames(2);
    EXPECT_EQ(Menu::I->init_log, std::vector<int>{3});
    EXPECT_FALSE(MyNotifications::is_init);
    Frames(4);
    EXPECT_EQ(Menu::I->init_log, (std::vector<int>{3, 7}));  // no adverts step on this build
    EXPECT_TRUE(MyNotifications::is_init);
    Frames(60);
    EXPECT_EQ(Menu::I->count_init_frames, 31);  // and then it rests
    EXPECT_EQ(Menu::I->init_log.size(), 2u);
}

}  // namespace
}  // namespace game
