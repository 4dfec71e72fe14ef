// The showroom camera: the view presets and their end, the pitch limits of the title menu and the
// garage, a drag with its inertia, the zoom limits and the angle wraps. Frames are 1/60 s on the
// virtual clock; the camera circles a point at (0, 1, 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameTestSupport.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/CameraGarage.h"
#include "game/ui/WindowGUI.h"

namespace game::test {
namespace {

class CameraGarageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Input::Reset();
        Main::isTouch = true;  // a held mouse button is a finger, as in this build
        Main::isLogs = true;   // the garage refresh is counted by its log line
        menu_ = MakeMenu();
        menu_->w_main_menu = MakeWindow("w_main_menu");
        menu_->w_garage = MakeWindow("w_garage");
        menu_->w_take_photo = MakeWindow("w_take_photo");
        menu_->w_loader_login = MakeWindow("w_loader_login");
        menu_->w_map = MakeWindow("w_map");
        menu_->garage_block_bg = engine::GameObject::Create("garage_block_bg");
        menu_->garage_block_bg->SetActive(false);
        WindowGUI::current = menu_->w_garage;
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }

    WindowGUI* MakeWindow(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<WindowGUI>();
    }

    // The camera with its target, started by one frame, then turned to `yaw` at `pitch` with no
    // velocity and no auto-rotation (unless a test sets them).
    CameraGarage* MakeCamera(float yaw = 100, float pitch = 10) {
        auto* target = engine::GameObject::Create("car_pivot");
        target->transform()->set_position(engine::Vector3(0, 1, 0));
        auto* go = engine::GameObject::Create("Main Camera");
        go->AddComponent<engine::Camera>();
        cam_ = go->AddComponent<CameraGarage>();
        cam_->car_object = target->transform();
        Frame();
        cam_->deltaY = yaw;
        cam_->deltaX = pitch;
        cam_->val_x = cam_->val_y = 0;
        Frame();  // last_y follows the yaw
        return cam_;
    }

    static void Frame(const engine::RawInput& raw = {}) {
        engine::Input::Feed(raw);
        engine::World::Get().Frame();
    }

    int Refreshes() const {
        int n = 0;
        for (const auto& e : log_)
            if (e.text.find("RefreshGarage. is_play_with_ghost") != std::string::npos) ++n;
        return n;
    }

    Menu* menu_ = nullptr;
    CameraGarage* cam_ = nullptr;
};

TEST(CameraGarageAngles, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, pitch_result, yaw_result;
    };
    const Case cases[] = {
        {-370, -400, 400, -10, -10},   // below -360: both wrap up by 360
        {-200, -400, 400, -200, 160},  // only the yaw wraps a negative angle
        {370, -400, 400, 10, 10},
        {800, 0, 360, 360, 360},  // one wrap only (440), then the clamp
        {-400, 0, 360, 0, 0},     // -40 after one wrap, clamped
        {3, 5, 20, 5, 5},
        {25, 5, 20, 20, 20},
        {360, 0, 360, 360, 360},  // 360 itself is in range, not wrapped to 0
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CameraGarage::ClampAngle(c.angle, c.min, c.max), c.pitch_result) << c.angle;
        EXPECT_FLOAT_EQ(CameraGarage::ClampAngleY(c.angle, c.min, c.max), c.yaw_result) << c.angle;
    }
}

// Which preset yaw each view picks from the previous yaw. The front views are 220 and 130, the
// rear views 50 and 330, the doors 270 and 90; a tie goes to the second of each pair. Where the
// view leaves the yaw alone, the target keeps the 123 it had.
struct PresetCase {
    const char* name;
    ViewCamera view;
    float previous_yaw;
    float target;
};

class CameraGaragePresetTest : public CameraGarageTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(CameraGaragePresetTest, PicksTheNearerYaw) {
    const PresetCase c = GetParam();
    RunFrames(1);  // game time is past zero
    CameraGarage::last_y = c.previous_yaw;
    CameraGarage::next_y = 123;
    CameraGarage::SetView(c.view);
    EXPECT_FLOAT_EQ(CameraGarage::next_y, c.target);
    if (c.target != 123) {
        EXPECT_FLOAT_EQ(CameraGarage::last_y, c.target);
    }
    EXPECT_GT(CameraGarage::start_set_view_time, 0) << "every call starts a preset";
}

const PresetCase kPresets[] = {
    {"BackFrom200", ViewCamera::back, 200, 330},
    {"BackFrom100", ViewCamera::back, 100, 50},
    {"BackTieAt190", ViewCamera::back, 190, 330},
    {"ForwardFrom200", ViewCamera::forward, 200, 220},
    {"ForwardFrom0", ViewCamera::forward, 0, 130},
    {"ForwardTieAt175", ViewCamera::forward, 175, 130},
    {"DoorsFrom200", ViewCamera::doors, 200, 270},
    {"DoorsFrom10", ViewCamera::doors, 10, 90},
    {"DoorsTieAt180", ViewCamera::doors, 180, 90},
    {"WheelsFromTheFrontTurnForward", ViewCamera::wheels, 170, 130},
    {"WheelsFromTheFrontRightTurnForward", ViewCamera::wheels, 190, 220},
    {"WheelsFromBehindTurnBack", ViewCamera::wheels, 10, 50},
    {"WheelsFromBehindAtZeroTurnBack", ViewCamera::wheels, 0, 50},
    {"WheelsFromBehindLeftTurnBack", ViewCamera::wheels, 350, 330},
    {"WheelsAt160Stay", ViewCamera::wheels, 160, 123},
    {"WheelsAt200Stay", ViewCamera::wheels, 200, 123},
    {"WheelsAt20Stay", ViewCamera::wheels, 20, 123},
    {"WheelsAt340Stay", ViewCamera::wheels, 340, 123},
    {"WheelsFromTheSideStay", ViewCamera::wheels, 90, 123},
    {"NoneStays", ViewCamera::none, 200, 123},
};

INSTANTIATE_TEST_SUITE_P(Views, CameraGaragePresetTest, ::testing::ValuesIn(kPresets),
                         [](const ::testing::TestParamInfo<PresetCase>& info) {
                             return std::string(info.param.name);
                         });

// From 200 to the front view at 220 the yaw closes 5 % of the gap a frame (3 x 1/60): 20 x 0.95^5
// = 15.5 degrees after five frames, 14.7 after six, so the sixth frame ends it.
TEST_F(CameraGarageTest, APresetEndsWithin15DegreesAndRefreshesOnce) {
    MakeCamera(200);
    CameraGarage::SetView(ViewCamera::forward);
    ASSERT_FLOAT_EQ(CameraGarage::next_y, 220);
    const int before = Refreshes();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Refreshes(), before) << "still 15.5 degrees away";
    EXPECT_NE(CameraGarage::start_set_view_time, 0);
    Frame();
    EXPECT_EQ(Refreshes(), before + 1);
    EXPECT_EQ(CameraGarage::start_set_view_time, 0);
    EXPECT_NEAR(cam_->deltaY, 220 - 20 * std::pow(0.95f, 6.0f), 0.01f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Refreshes(), before + 1) << "one refresh per preset";
}

// A target 170 degrees away is still 170 x 0.95^42 = 19.8 degrees off after 0.7 s, so the time
// ends this one: not at 41 frames (0.683 s), by 43 (0.717 s), and short of the target.
TEST_F(CameraGarageTest, APresetEndsAfterSevenTenthsOfASecondWhenStillFarAway) {
    MakeCamera(200);
    CameraGarage::SetView(ViewCamera::forward);
    CameraGarage::next_y = 30;  // a target the presets themselves never set so far away
    const int before = Refreshes();
    for (int i = 0; i < 41; ++i) Frame();
    EXPECT_EQ(Refreshes(), before);
    Frame();
    Frame();
    EXPECT_EQ(Refreshes(), before + 1);
    EXPECT_GT(std::abs(cam_->deltaY - 30), 15);
    EXPECT_LT(cam_->deltaY, 200) << "it was on its way";
}

// A swing pushes the pitch down hard; the lowest it reaches is the window's limit.
struct PitchCase {
    const char* name;
    const char* window;
    bool blocked;  // garage_block_bg shown
    float lowest;  // the lowest pitch seen
    bool input;
};

class CameraGaragePitchTest : public CameraGarageTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(CameraGaragePitchTest, TheLowestPitchIsTheWindowsLimit) {
    const PitchCase c = GetParam();
    WindowGUI::current = engine::GameObject::Find(c.window)->GetComponent<WindowGUI>();
    menu_->garage_block_bg->SetActive(c.blocked);
    MakeCamera(100, 12);
    EXPECT_EQ(cam_->is_input, c.input);
    cam_->val_x = 0.5f;
    float lowest = 90;
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, cam_->deltaX);
    }
    EXPECT_FLOAT_EQ(lowest, c.lowest);
    EXPECT_FLOAT_EQ(cam_->min_angleX, c.lowest);
}

const PitchCase kPitch[] = {
    {"TitleMenu", "w_main_menu", false, 10, true},
    {"LoginWindow", "w_loader_login", false, 10, true},
    {"Garage", "w_garage", false, 5, true},
    {"PhotoMode", "w_take_photo", false, 5, true},
    // Without input the limit stays as it was set last (5 from the start).
    {"TitleMenuUnderTheDimmer", "w_main_menu", true, 5, false},
    {"Map", "w_map", false, 5, false},
};

INSTANTIATE_TEST_SUITE_P(Windows, CameraGaragePitchTest, ::testing::ValuesIn(kPitch),
                         [](const ::testing::TestParamInfo<PitchCase>& info) {
                             return std::string(info.param.name);
                         });

// A drag of 20 px a frame for a sixth of a second, by a finger or (on a device without touch) by
// the mouse, then let go.
struct DragCase {
    const char* name;
    bool touch;
    float step_px;
};

class CameraGarageDragTest : public CameraGarageTest, public ::testing::WithParamInterface<DragCase> {
protected:
    void Drag(float x) {
        engine::RawInput raw;
        if (GetParam().touch) {
            raw.fingers[0] = engine::Vector2(x, 300);
        } else {
            raw.mouse = engine::Vector2(x, 300);
            raw.mouse_buttons.insert(0);
        }
        Frame(raw);
    }
    void Release(float x) {
        engine::RawInput raw;
        raw.mouse = engine::Vector2(x, 300);
        Frame(raw);
    }
};

TEST_P(CameraGarageDragTest, TurnsWithTheDragGlidesOnAndStops) {
    const DragCase c = GetParam();
    Main::isTouch = c.touch;
    MakeCamera(180);
    const float sign = c.step_px > 0 ? 1.0f : -1.0f;
    float x = 640;
    Release(x);  // the pointer is there before the press
    Drag(x);
    for (int i = 0; i < 10; ++i) {
        x += c.step_px;
        Drag(x);
    }
    const float at_release = cam_->deltaY;
    EXPECT_GT((at_release - 180) * sign, 5) << "the yaw follows the drag";
    Release(x);
    for (int i = 0; i < 5; ++i) Release(x);
    const float after_glide = cam_->deltaY;
    EXPECT_GT((after_glide - at_release) * sign, 1) << "it glides on after letting go";
    for (int i = 0; i < 180; ++i) Release(x);
    const float settled = cam_->deltaY;
    Release(x);
    EXPECT_NEAR(cam_->val_y, 0, 1e-4f);
    EXPECT_NEAR(cam_->deltaY, settled, 1e-3f) << "and comes to rest";
    EXPECT_GT((settled - after_glide) * sign, 0);
    EXPECT_GE(settled, 0);
    EXPECT_LE(settled, 360);
}

const DragCase kDrags[] = {
    {"FingerRight", true, 20},
    {"FingerLeft", true, -20},
    {"MouseRight", false, 20},
    {"MouseLeft", false, -20},
};

INSTANTIATE_TEST_SUITE_P(Drags, CameraGarageDragTest, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

// With auto-rotation the swing never quite dies: it settles at 0.003 x 0.3 x 7 x 400 = 2.52
// degrees a second, the way it was last turning.
TEST_F(CameraGarageTest, AutoRotationSettlesAtAboutTwoAndAHalfDegreesASecond) {
    MakeCamera(100);
    cam_->auto_rotate_speed = 1;
    cam_->val_y = -0.2f;
    for (int i = 0; i < 240; ++i) Frame();
    const float before = cam_->deltaY;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(cam_->deltaY - before, -2.52f, 0.01f);
}

TEST_F(CameraGarageTest, TheWheelZoomsWithinItsLimits) {
    MakeCamera(0, 10);
    ASSERT_FLOAT_EQ(cam_->distance, -4);
    auto wheel = [this](float notches, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::RawInput raw;
            raw.scroll = engine::Vector2(0, notches);
            Frame(raw);
        }
    };
    wheel(1, 2);
    EXPECT_FLOAT_EQ(cam_->distance, -3.5f) << "two notches nearer, a quarter each";
    wheel(1, 20);
    EXPECT_FLOAT_EQ(cam_->distance, -3) << "no nearer than the near limit";
    const engine::Vector3 offset = cam_->transform()->position() - engine::Vector3(0, 1, 0);
    EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z), 3, 1e-4f);
    wheel(-1, 40);
    EXPECT_FLOAT_EQ(cam_->distance, -6) << "no farther than the far limit";

    // Under the dimmer the wheel belongs to the dialog.
    menu_->garage_block_bg->SetActive(true);
    wheel(1, 4);
    EXPECT_FLOAT_EQ(cam_->distance, -6);
}

TEST_F(CameraGarageTest, TwoFingersSpreadingBringTheCameraNearer) {
    MakeCamera(0, 10);
    cam_->distance = -5;
    auto pinch = [](float apart) {
        engine::RawInput raw;
        raw.fingers[0] = engine::Vector2(640 - apart / 2, 360);
        raw.fingers[1] = engine::Vector2(640 + apart / 2, 360);
        Frame(raw);
    };
    pinch(200);
    EXPECT_FLOAT_EQ(cam_->distance, -5) << "the first frame only measures";
    pinch(250);
    pinch(300);
    EXPECT_NEAR(cam_->distance, -4, 1e-4f) << "100 px apart at 0.01 a pixel";
    pinch(600);
    EXPECT_FLOAT_EQ(cam_->distance, -3);
    pinch(100);
    EXPECT_FLOAT_EQ(cam_->distance, -6);
}

// Yaw 0 looks along +z, yaw 90 along +x; a pitch of 10 looks down, so the camera sits above and
// behind the point it circles: 4 x (sin 10, cos 10) = (0.695, 3.939).
TEST_F(CameraGarageTest, SitsOnTheOrbitLookingAtTheCar) {
    struct Case {
        float yaw;
        engine::Vector3 at;
    };
    const Case cases[] = {{0, {0, 1.6946f, -3.9392f}}, {90, {-3.9392f, 1.6946f, 0}}};
    for (const Case& c : cases) {
        MakeCamera(c.yaw, 10);
        const engine::Vector3 p = cam_->transform()->position();
        EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.yaw;
        EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.yaw;
        EXPECT_NEAR(p.z, c.at.z, 1e-3f) << c.yaw;
        const engine::Vector3 ahead = cam_->transform()->forward();
        const engine::Vector3 to_car = engine::Vector3(0, 1, 0) - p;
        EXPECT_NEAR(ahead.x * to_car.x + ahead.y * to_car.y + ahead.z * to_car.z, 4, 1e-3f) << c.yaw;
    }
}

class CameraGarageStartTest : public CameraGarageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraGarageStartTest, StartsOnAStartYawWithTheScreensFieldOfViewAndTheSeason) {
    Main::is_halloween = GetParam();
    menu_->garage_field_of_view = 63;
    auto* season = engine::GameObject::Create("halloween_garage_objects");
    season->SetActive(!GetParam());
    auto* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* cam = go->AddComponent<CameraGarage>();
    cam->halloween_garage_objects = season;
    Frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 63);
    EXPECT_FLOAT_EQ(CameraGarage::field_of_view, 63);
    EXPECT_EQ(season->activeSelf(), GetParam());
    const auto& starts = CameraGarage::camera_angles;
    EXPECT_NE(std::find(starts.begin(), starts.end(), CameraGarage::next_y), starts.end());
    EXPECT_NEAR(cam->deltaY, CameraGarage::next_y, 1) << "a start yaw, turned at most a frame's worth";
}

INSTANTIATE_TEST_SUITE_P(Season, CameraGarageStartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Halloween" : "RestOfTheYear");
                         });

// The generated showroom: what the game looks up by name is there, the car stands on something
// solid at car_place, and the camera circles a point above it with the season's dressing put away.
TEST_F(CameraGarageTest, TheShowroomSceneHoldsWhatTheGameLooksUp) {
    UseRepoContent();
    engine::Physics::Reset();
    engine::AssembleEngine();  // the physics reset took its world out of the frame
    ASSERT_TRUE(engine::SceneManager::LoadBuildSettings(RepoContent() / "build.json"));
    engine::SceneManager::LoadSceneNow("garage");
    Frame();
    for (const std::string& error : Errors())  // the fixture's tiny car list has no templates to show
        EXPECT_EQ(error.find("garage.json"), std::string::npos) << error;
    ASSERT_NE(engine::GameObject::Find("garage_room"), nullptr);
    engine::GameObject* place = engine::GameObject::Find("car_place");
    ASSERT_NE(place, nullptr);
    const engine::Vector3 at = place->transform()->position();
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Raycast(at + engine::Vector3(0, 2, 0), engine::Vector3(0, -1, 0), &hit, 5, 1u << 15))
        << "nothing on the ground layer under car_place";
    EXPECT_NEAR(hit.point.y, at.y, 0.01f) << "the wheels stand at car_place, not above or below it";

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), "Main Camera");
    auto* orbit = camera->gameObject()->GetComponent<CameraGarage>();
    ASSERT_NE(orbit, nullptr);
    ASSERT_TRUE(orbit->car_object);
    EXPECT_GT(orbit->car_object->position().y, at.y) << "the camera circles the car's body, not its wheels";
    EXPECT_NE(orbit->auto_rotate_speed, 0) << "the showroom keeps turning slowly";
    EXPECT_LE(orbit->min_distance, orbit->distance);
    EXPECT_LE(orbit->distance, orbit->max_distance);
    ASSERT_TRUE(orbit->halloween_garage_objects);
    EXPECT_EQ(orbit->halloween_garage_objects->name(), "halloween_garage_objects");
    EXPECT_FALSE(orbit->halloween_garage_objects->activeSelf()) << "outside the season";
    EXPECT_NE(engine::GameObject::Find("sun"), nullptr);
}

TEST_F(CameraGarageTest, ResetStaticsPutsTheStartYawsBack) {
    CameraGarage::camera_angles[0] = 1;
    CameraGarage::start_set_view_time = 5;
    CameraGarage::field_of_view = 70;
    Menu::ResetStatics();
    EXPECT_FLOAT_EQ(CameraGarage::camera_angles[0], 220);
    EXPECT_FLOAT_EQ(CameraGarage::start_set_view_time, 0);
    EXPECT_FLOAT_EQ(CameraGarage::field_of_view, 55);
}

}  // namespace
}  // namespace game::test
