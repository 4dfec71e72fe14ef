// The real map from a fresh profile on: which levels a player sees as each story level is done.
// Every family opens after its own level (the random road after level 1, halloween after 2, the
// transport levels after 3, the extreme road after 4, the scrapyard after 8), never earlier.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "LoadedGameTest.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/ui/MapController.h"
#include "game/ui/WindowGUI.h"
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

namespace game::test {
namespace {

std::string Text(const engine::Ref<engine::TextMesh>& tm) {
    return tm ? tm->text() : "<none>";
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// The level panel says which level is chosen and what its best race was; a ghost level shows its
// best time and offers the ghost race, the random level shows its drawn car and landscape instead
// and, once raced today, no GO.
TEST_F(MapOpenLevelsTest, TheLevelPanelShowsTheChosenLevelsNameBestAndMode) {
    Menu& menu = *Menu::I;
    Level* first = Level::FindById(1);
    Level* random = Level::FindById(9);
    ASSERT_TRUE(first && random);
    Level::FindById(0)->SetPoints(150);
    first->SetPoints(420);
    first->SetRaceTime(12345);
    menu.w_map->Show();
    first->Select();
    Frames(1);
    ASSERT_TRUE(Shown(menu.map_level_panel));
    EXPECT_EQ(Text(menu.lvl_name), first->GetLevelName());
    EXPECT_EQ(Text(menu.lvl_points), "420");
    EXPECT_EQ(Text(menu.lvl_time), "2:03.45");
    EXPECT_TRUE(Shown(menu.lvl_time_icon));
    EXPECT_TRUE(Shown(menu.map_go_with_ghost));
    EXPECT_FALSE(Shown(menu.random_lvl_car_label->gameObject()));
    EXPECT_FALSE(Shown(menu.lvl_mode_desc->gameObject())) << "a story level needs no mode text";

    Level::FindById(0)->Select();
    Frames(1);
    EXPECT_TRUE(Shown(menu.lvl_mode_desc->gameObject()));
    EXPECT_NE(Text(menu.lvl_mode_desc).find(Translate::I->DoTranslate("TUTORIAL_DESC").substr(0, 8)),
              std::string::npos);

    random->Select();
    Frames(1);
    EXPECT_EQ(Text(menu.lvl_name), random->GetLevelName());
    EXPECT_FALSE(Shown(menu.lvl_time_icon)) << "the random level keeps no best time";
    EXPECT_FALSE(Shown(menu.map_go_with_ghost));
    EXPECT_TRUE(Shown(menu.random_lvl_car_label->gameObject()));
    EXPECT_EQ(Text(menu.random_lvl_car_label),
              Main::I->cars[static_cast<size_t>(random->GetRandomCar())].name);
    EXPECT_TRUE(menu.map_go->GetComponent<engine::Collider>()->enabled());

    random->SetPoints(99);  // raced today: its GO waits for the next draw
    first->Select();
    Frames(1);
    random->Select();
    Frames(1);
    EXPECT_FALSE(menu.map_go->GetComponent<engine::Collider>()->enabled());
}

// The panel slides in from beyond the screen's right edge to its place within a second, and out
// again when the choice is cleared; the story levels show their points by the cup, the extreme
// and halloween levels as a line, and the survival level not at all.
TEST_F(MapOpenLevelsTest, ThePanelSlidesInAndOutAndShowsPointsByFamily) {
    Menu& menu = *Menu::I;
    Level::FindById(0)->SetPoints(150);
    menu.w_map->Show();
    Frames(1);
    Level* first = Level::FindById(1);
    first->Select();
    Frames(1);
    engine::Transform* panel = menu.map_level_panel->transform();
    const float start = panel->localPosition().x;
    Frames(60);
    const float shown = panel->localPosition().x;
    EXPECT_GT(start, shown + 5) << "it came in from the right";
    EXPECT_TRUE(menu.IsMapPanelActive());
    Frames(10);
    EXPECT_FLOAT_EQ(panel->localPosition().x, shown) << "and stays in its place";

    struct Case {
        int id;
        bool cup, line;
    };
    for (const Case c : {Case{1, true, false}, Case{13, false, true}, Case{21, false, true}}) {
        Level* level = Level::FindById(c.id);
        ASSERT_TRUE(level) << c.id;
        level->SetPoints(77);
        menu.UpdateMapPanel(*level);
        EXPECT_EQ(Shown(menu.lvl_points_icon), c.cup) << c.id;
        EXPECT_EQ(Shown(menu.lvl_points_small->gameObject()), c.line) << c.id;
        if (c.line) {
            EXPECT_NE(Text(menu.lvl_points_small).find("77"), std::string::npos) << c.id;
        }
    }

    menu.HideMapPanel(true);
    EXPECT_FALSE(Main::current_level);
    Frames(60);
    EXPECT_FALSE(Shown(menu.map_level_panel)) << "slid out and put away";
    EXPECT_FALSE(menu.IsMapPanelActive());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class MapDragTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        if (HasFatalFailure()) return;
        Menu::I->w_map->Show();
        Frames(1);
        map_ = Menu::I->w_map->gameObject()->transform()->Find("map");
        ASSERT_TRUE(map_);
        ASSERT_TRUE(map_->gameObject()->GetComponent<MapController>());
    }
    // A finger pressed at `from`, moved `steps` frames by `step` each, then lifted.
    static void Drag(engine::Vector2 from, engine::Vector2 step, int steps) {
        engine::RawInput raw;
        raw.fingers[1] = from;
        engine::Input::Feed(raw);
        Frames(1);
        for (int i = 0; i < steps; ++i) {
            raw.fingers[1] = raw.fingers[1] + step;
            engine::Input::Feed(raw);
            Frames(1);
        }
        engine::Input::Feed(engine::RawInput{});
        Frames(1);
    }
    static bool OnAButton(engine::Vector2 screen) {
        engine::Ray ray = Menu::I->cam_menu->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0));
        engine::RaycastHit hit;
        return engine::Physics::Raycast(ray.origin, ray.direction(), &hit, 40, Menu::I->raycastLayers.value);
    }
    engine::Transform* map_ = nullptr;
};

// A drag away from the buttons moves the map with the finger and stops at its borders; a press on a
// level point leaves the map where it is.
TEST_F(MapDragTest, TheMapFollowsADragAwayFromTheButtonsAndKeepsItsEdgesOutOfView) {
    const engine::Vector2 empty(engine::Screen::width() * 0.62f, engine::Screen::height() * 0.78f);
    ASSERT_FALSE(OnAButton(empty));
    const float x0 = map_->position().x;
    Drag(empty, engine::Vector2(-12, 0), 10);
    Frames(30);
    const float moved = map_->position().x;
    EXPECT_LT(moved, x0 - 0.1f) << "the map went left with the finger";

    // However far it is pulled, its right edge never comes inside the view.
    for (int i = 0; i < 6; ++i) {
        Drag(empty, engine::Vector2(-60, 0), 10);
        Frames(60);
    }
    engine::Transform* picture = map_->Find("map_picture");
    ASSERT_TRUE(picture);
    const float right_edge = picture->position().x + picture->lossyScale().x / 2;
    const float view_right =
        Menu::I->cam_menu->ScreenPointToRay(engine::Vector3(engine::Screen::width(), 0, 0)).origin.x;
    EXPECT_GE(right_edge, view_right - 1e-3f);

    const engine::Vector3 before = map_->position();
    Level* first = Level::FindById(0);
    engine::Vector3 at = Menu::I->cam_menu->WorldToScreenPoint(first->transform()->Find("lvl_1")->position());
    ASSERT_TRUE(OnAButton(engine::Vector2(at.x, at.y)));
    Drag(engine::Vector2(at.x, at.y), engine::Vector2(-10, 0), 2);
    Frames(20);
    EXPECT_NEAR(map_->position().x, before.x, 1e-4f) << "a press on a level point is the point's";
}

// A fling is quick and long: 300 screen units in a fifth of a second glide on at 300 / 20; the
// same way over a whole second does not.
TEST_F(MapDragTest, AQuickFlingGlidesOnAndASlowDragDoesNot) {
    auto* controller = map_->gameObject()->GetComponent<MapController>();
    const engine::Vector2 empty(engine::Screen::width() * 0.62f, engine::Screen::height() * 0.78f);
    ASSERT_FALSE(OnAButton(empty));
    Drag(empty, engine::Vector2(-25, 0), 12);  // 0.2 s at 60 frames a second
    // The release frame sets 15 and its own decay (3 a second) takes a twentieth of it.
    EXPECT_NEAR(controller->velocity().x, -15 * (1 - 3.0f / 60), 0.05f);
    Frames(120);
    EXPECT_NEAR(controller->velocity().x, 0, 0.01f);
    Drag(empty, engine::Vector2(-5, 0), 60);
    EXPECT_GT(controller->velocity().x, -5);
}

// Up to 16:9 a gamepad player sees the whole map, fixed, at a scale and place by the screen's
// shape; wider screens keep it draggable and as it was, and without a pad a very wide screen shows
// it larger.
TEST_F(MapDragTest, TheGamepadLayoutFixesTheMapByTheScreensShape) {
    auto* controller = map_->gameObject()->GetComponent<MapController>();
    struct Case {
        int w, h;
        bool joystick, fixed;
        float scale, x, y;
    };
    const Case cases[] = {
        {1024, 768, true, true, 0.73f, -2.4f, 0.75f},                                            // 4:3
        {1280, 800, true, true, 0.64f, -2.0f, 0.7f},                                             // 16:10
        {1280, 720, true, true, 0.61f, -1.39f, 0.71f},                                           // 16:9
        {1440, 720, true, false, 0.8f, 0, 0},                                                    // 2:1
        {1280, 720, false, false, 0.8f, 0, 0},         {2560, 1080, false, false, 0.85f, 0, 0},  // 21:9
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        controller->scale_value = 0.8f;  // as it starts
        Main::isJoystick = c.joystick;
        controller->ChangeMapScaleForGamePad();
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.joystick ? " pad" : "");
        EXPECT_EQ(controller->isDymanicMap, !c.fixed) << what;
        EXPECT_FLOAT_EQ(controller->scale_value, c.scale) << what;
        if (c.fixed) {
            EXPECT_FLOAT_EQ(map_->localPosition().x, c.x) << what;
            EXPECT_FLOAT_EQ(map_->localPosition().y, c.y) << what;
        }
        Frames(180);  // the scale eases there and settles
        EXPECT_FLOAT_EQ(map_->localScale().x, c.scale) << what;
    }
    Main::isJoystick = false;
    engine::Screen::SetResolution(1280, 720);
}

}  // namespace
}  // namespace game::test
