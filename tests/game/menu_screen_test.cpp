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
#include "game/world/ScreenPoser.h"
#include "game/world/ScreenScaler.h"

namespace game {
namespace {

// Checks that the menu fits its camera and the race camera to the screen's shape, and that its
// services start on set frames. Each test resizes the static Screen, lets the menu react by direct
// call or by running frames, then reads the menu's camera, CarController's statics or the menu's
// start log. The last test reuses the same fixture in a second namespace block.
class ScreenLayoutTest : public test::LoadedGameTest<> {
protected:
    void SetUp() override {
        // Set before the base set-up loads the game, so the menu first lays itself out at 16:9,
        // the 5.0 that the resize test starts from.
        engine::Screen::SetResolution(1280, 720);
        LoadedGameTest::SetUp();
        ASSERT_TRUE(Menu::I->cam_menu);
    }
    void TearDown() override {
        // The resolution is static and would otherwise carry the last size into the next test.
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

// A backdrop that spans the screen: its height follows the interface camera's size and its width
// that height times the aspect, at start and again when the screen changes shape. A scaler or
// poser that went with its scene drops out of the lists instead of being called.
TEST_F(ScreenLayoutTest, AScreenScalerSpansEveryShapeOfScreenAndAGoneOneIsForgotten) {
    engine::GameObject* backdrop = engine::GameObject::Create("backdrop");
    backdrop->transform()->SetParent(Menu::I->cam_menu->transform());
    backdrop->transform()->set_localScale(engine::Vector3(3, 2, 1));
    backdrop->AddComponent<ScreenScaler>();
    engine::GameObject* gone = engine::GameObject::Create("gone");
    gone->AddComponent<ScreenScaler>();
    gone->AddComponent<ScreenPoser>();
    Frames(1);
    // 16:9 on a 5-unit camera: the authored height, the width two heights times 16/9.
    EXPECT_NEAR(backdrop->transform()->localScale().y, 2, 1e-5f);
    EXPECT_NEAR(backdrop->transform()->localScale().x, 2 * 1280.0f / 720.0f, 1e-4f);
    engine::Destroy(gone);
    Frames(1);
    engine::Screen::SetResolution(1024, 768);
    Frames(9);
    ASSERT_FLOAT_EQ(Menu::I->cam_menu->orthographicSize, 6.2f);
    EXPECT_NEAR(backdrop->transform()->localScale().y, 2 * 6.2f / 5, 1e-5f);
    EXPECT_NEAR(backdrop->transform()->localScale().x, 2 * 6.2f / 5 * 1024.0f / 768.0f, 1e-4f);
    EXPECT_FLOAT_EQ(backdrop->transform()->localScale().z, 1);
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
    // The first two frames ran counters 2 and 3 and logged 3; these four run 4 to 7 and log 7.
    Frames(4);
    EXPECT_EQ(Menu::I->init_log, (std::vector<int>{3, 7}));  // no adverts step on this build
    EXPECT_TRUE(MyNotifications::is_init);
    Frames(60);
    EXPECT_EQ(Menu::I->count_init_frames, 31);  // and then it rests
    EXPECT_EQ(Menu::I->init_log.size(), 2u);
}

}  // namespace
}  // namespace game
