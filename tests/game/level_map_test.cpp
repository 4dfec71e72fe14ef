// Levels on the map: which are open, the road reveal after a first completion, and the tap.
#include <algorithm>
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

// Gives each map test a menu to work with. Levels are made inside the tests, because which ones
// exist and how they are linked is what decides the outcome.
class LevelMapTest : public GameTest {
protected:
    void SetUp() override {
        // The base set-up has to run before the menu is made.
        GameTest::SetUp();
        menu = MakeMenu();
    }

    static bool Shown(const engine::Ref<engine::MeshRenderer>& renderer) {
        // Reads the object's own active flag, so an inactive parent would not show up here.
        return renderer->gameObject()->activeSelf();
    }

    // The reveal changes only this alpha, so it serves as the measure of its progress.
    static float RoadAlpha(Level* level) { return level->road_renderer->material()->GetColor("_Color").a; }

    Menu* menu = nullptr;
};

// --- which levels are open ----------------------------------------------------------------------

TEST_F(LevelMapTest, AStoryLevelOpensWithThePreviousLevelsPoints) {
    Level* four = MakeLevel(4);
    Level* five = MakeLevel(5);
    EXPECT_FALSE(five->IsOpen());
    // IsOpen only answers the question. UpdateParams brings the point and the road on the map in
    // line with it, so it is called again after the points change.
    five->UpdateParams();
    EXPECT_FALSE(Shown(five->point_ren));
    EXPECT_FALSE(Shown(five->road_renderer));

    four->SetPoints(250);
    EXPECT_TRUE(five->IsOpen());
    five->UpdateParams();
    EXPECT_TRUE(Shown(five->point_ren));
    EXPECT_TRUE(Shown(five->road_renderer));
}

TEST_F(LevelMapTest, TheFirstLevelAndUnlinkedStoryLevelsAreAlwaysOpen) {
    EXPECT_TRUE(MakeLevel(0)->IsOpen());
    // No level 11 is made and no level to follow is given, so a story level with nothing before it
    // counts as open rather than locked.
    EXPECT_TRUE(MakeLevel(12)->IsOpen());
}

// Pairs a level with the one whose points open it.
struct UnlockCase {
    int id;
    int after;
};

TEST_F(LevelMapTest, FamilyLevelsOpenWithTheLevelTheyFollow) {
    // Some pairs, such as 13 after 4, jump from a family's level to a lower story level, while 14
    // after 13 continues within the family. The link therefore cannot be worked out as id - 1.
    const UnlockCase cases[] = {{13, 4}, {14, 13}, {21, 2}, {29, 28}, {30, 3}, {33, 32}};
    for (const auto& c : cases) {
        Level* after = MakeLevel(c.after);
        Level* level = MakeLevel(c.id, after);
        EXPECT_FALSE(level->IsOpen()) << c.id;
        // A single point is enough to open the next level.
        after->SetPoints(1);
        EXPECT_TRUE(level->IsOpen()) << c.id;
        // Taking the points away closes it again, so the open state is computed on each call and
        // not remembered.
        after->SetPoints(0);
        EXPECT_FALSE(level->IsOpen()) << c.id << ": it follows the points, whatever was shown before";
    }
}

TEST_F(LevelMapTest, SurvivalNeedsEveryGhostLevelCompleted) {
    Level* zero = MakeLevel(0);
    zero->is_playable_with_ghost = false;  // the tutorial level does not count
    Level* one = MakeLevel(1);
    Level* two = MakeLevel(2);
    Level* survive = MakeLevel(10, nullptr, false);
    survive->scene_id = "_survive";
    // Survival is itself taken out of the ghost levels, so that its own missing result cannot keep
    // it closed.
    survive->is_playable_with_ghost = false;

    EXPECT_FALSE(survive->IsOpen());
    // One of the two ghost levels is done, which is not yet enough.
    one->SetPoints(10);
    EXPECT_FALSE(survive->IsOpen());
    two->SetPoints(10);
    EXPECT_TRUE(survive->IsOpen());
    // Level 0 still has no points, which shows that survival opened without it.
    EXPECT_EQ(zero->GetCurrentPoints(), 0);
}

TEST_F(LevelMapTest, TheRandomLevelOpensWithItsUnlockLevel) {
    Level* one = MakeLevel(1);
    Level* random = MakeLevel(9, one);
    random->is_random_lvl = true;
    EXPECT_FALSE(random->IsOpen());
    one->SetPoints(5);
    EXPECT_TRUE(random->IsOpen());
}

TEST_F(LevelMapTest, TheTestRandomLevelIsOnlyForTheEditor) {
    Level* one = MakeLevel(1);
    Level* test_level = MakeLevel(11, one);
    test_level->is_random_lvl = true;
    test_level->is_random_lvl_test = true;
    one->SetPoints(5);
    EXPECT_FALSE(test_level->IsOpen());
    // Editor mode and the unlock level's points are both required: points alone left the level
    // closed above, and editor mode alone leaves it closed below.
    engine::Application::SetEditor(true);
    EXPECT_TRUE(test_level->IsOpen());
    one->SetPoints(0);
    EXPECT_FALSE(test_level->IsOpen());
}

TEST_F(LevelMapTest, TheGhostIconIsHiddenByVisibilityAndShownForCompletedGhostLevels) {
    Level* one = MakeLevel(1);
    Level* zero = MakeLevel(0, nullptr, false);
    // Level 0 gets points so that level 1 is open, and only its own result can then decide about
    // the ghost icon.
    zero->SetPoints(10);
    // Making the level visible hides the ghost icon all the same. UpdateParams decides afterwards
    // whether it belongs there.
    one->SetVisibility(true);
    EXPECT_FALSE(one->ghost_trans->gameObject()->activeSelf());

    one->UpdateParams();
    EXPECT_FALSE(one->ghost_trans->gameObject()->activeSelf());  // no points yet
    one->SetPoints(300);
    one->UpdateParams();
    EXPECT_TRUE(one->ghost_trans->gameObject()->activeSelf());
    // The points stay at 300, so losing the ghost flag alone must hide the icon.
    one->is_playable_with_ghost = false;
    one->UpdateParams();
    EXPECT_FALSE(one->ghost_trans->gameObject()->activeSelf());
}

TEST_F(LevelMapTest, ThePointShowsWhetherTheLevelHasAResult) {
    Level* zero = MakeLevel(0, nullptr, false);
    Level* transport = MakeLevel(30, zero);
    zero->UpdateParams();
    // Orange marks a level without a result and green one with a result.
    EXPECT_EQ(zero->point_ren->material()->GetColor("_Color"), menu->map_point_orange);
    zero->SetPoints(10);
    zero->UpdateParams();
    EXPECT_EQ(zero->point_ren->material()->GetColor("_Color"), menu->map_point_green);

    // A transport level counts its canisters, not its points.
    transport->SetPoints(500);
    transport->UpdateParams();
    EXPECT_EQ(transport->point_ren->material()->GetColor("_Color"), menu->map_point_orange);
    // One canister turns the point green, where 500 points did not.
    transport->SetFuelCanisters(1);
    transport->UpdateParams();
    EXPECT_EQ(transport->point_ren->material()->GetColor("_Color"), menu->map_point_green);
}

// --- the tap ------------------------------------------------------------------------------------

TEST_F(LevelMapTest, SelectMakesTheLevelCurrentAndLeavesTheGhostRace) {
    Level* zero = MakeLevel(0, nullptr, false);
    Level* one = MakeLevel(1);
    zero->SetPoints(10);
    // Both modes are switched on as if left over from an earlier race, so that Select has
    // something to clear.
    CarController::is_play_with_ghost = true;
    CarController::is_multiplayer = true;

    one->Select();

    EXPECT_EQ(Main::current_level.get(), one);
    EXPECT_FALSE(CarController::is_play_with_ghost);
    EXPECT_FALSE(CarController::is_multiplayer);
    // The map refreshed: the cursor marks the selected level only.
    EXPECT_EQ(one->cursor_ren->material()->GetColor("_Color"), menu->map_cursor_red);
    // An unselected cursor is opaque black, not transparent.
    EXPECT_EQ(zero->cursor_ren->material()->GetColor("_Color"), engine::Color(0, 0, 0, 1));
}

// A second tap on the chosen point is GO on its panel: a story level goes on to the garage. While
// the panel is not in its place yet (still sliding in, or put away), the tap only chooses.
TEST_F(LevelMapTest, ASecondTapOnTheChosenPointIsGoOnItsPanel) {
    MakeLevel(0, nullptr, false);
    Level* first = MakeLevel(1, nullptr, false);
    WindowGUI* garage = engine::GameObject::Create("w_garage")->AddComponent<WindowGUI>();
    garage->gameObject()->SetActive(false);
    menu->w_garage = garage;
    engine::GameObject* panel = engine::GameObject::Create("lvl_panel");
    menu->map_level_panel = panel;

    first->Select();
    EXPECT_FALSE(garage->gameObject()->activeSelf());
    panel->SetActive(false);
    first->Select();
    EXPECT_FALSE(garage->gameObject()->activeSelf()) << "no panel in its place, no GO";
    panel->SetActive(true);
    first->Select();
    EXPECT_TRUE(garage->gameObject()->activeSelf());
    EXPECT_TRUE(garage->IsCurrent());
}

TEST_F(LevelMapTest, WithAGamepadTheSecondPressConfirms) {
    Level* zero = MakeLevel(0, nullptr, false);
    Main::isJoystick = true;
    zero->Select();
    // The first press only selects the level. Presses on the level already selected are counted,
    // and the count stops at 2.
    EXPECT_EQ(Main::current_level_clicks, 0);
    zero->Select();
    EXPECT_EQ(Main::current_level_clicks, 1);
    zero->Select();
    EXPECT_EQ(Main::current_level_clicks, 2);
    zero->Select();
    EXPECT_EQ(Main::current_level_clicks, 2);
}

TEST_F(LevelMapTest, TheCurrentLevelsCursorTurns) {
    Level* zero = MakeLevel(0, nullptr, false);
    Level* one = MakeLevel(1);
    Main::current_level = zero;
    RunFrames(30);  // half a second
    const float z = zero->cursor_trans->localEulerAngles().z;
    // Accepts either turning direction: an angle of 310 gives min(310, 50) = 50. Fifty degrees in
    // half a second means 100 degrees a second.
    EXPECT_NEAR(std::min(z, 360.0f - z), 50.0f, 0.01f);  // about the view axis only
    EXPECT_NEAR(zero->cursor_trans->localEulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(zero->cursor_trans->localEulerAngles().y, 0.0f, 0.01f);
    EXPECT_NEAR(one->cursor_trans->localEulerAngles().z, 0.0f, 0.01f);
}

TEST_F(LevelMapTest, TheTutorialArrowPointsAtTheFirstLevelUntilItIsPlayedOrALevelIsChosen) {
    engine::GameObject* arrow = engine::GameObject::Create("tutorial_arrow");
    menu->map_tutorial_arrow = arrow;
    Level* zero = MakeLevel(0, nullptr, false);
    Level* one = MakeLevel(1);

    one->UpdateParams();  // only level 0 decides
    // Hidden by hand first, so that an update of level 1 that wrongly showed the arrow would be
    // noticed.
    arrow->SetActive(false);
    one->UpdateParams();
    EXPECT_FALSE(arrow->activeSelf());

    zero->UpdateParams();
    EXPECT_TRUE(arrow->activeSelf());
    Main::current_level = one;
    zero->UpdateParams();
    EXPECT_FALSE(arrow->activeSelf());
    // Clears the chosen level, so that only the points of level 0 can be what hides the arrow
    // next.
    Main::current_level.reset();
    zero->SetPoints(10);
    zero->UpdateParams();
    EXPECT_FALSE(arrow->activeSelf());
}

// --- the road reveal ----------------------------------------------------------------------------

class LevelRoadRevealTest : public LevelMapTest {
protected:
    void SetUp() override {
        LevelMapTest::SetUp();
        zero = MakeLevel(0, nullptr, false);
        one = MakeLevel(1);
        // Points on level 0 open level 1, which the reveal needs. Each test then sets
        // last_finished itself to choose what is revealed.
        zero->SetPoints(120);
        RunFrames(1);
    }
    Level* zero = nullptr;
    Level* one = nullptr;
};

TEST_F(LevelRoadRevealTest, TheNextStoryLevelFadesItsRoadInOverThreeQuartersOfASecond) {
    // Names level 0 as the one just completed, so level 1, which follows it, gets the reveal.
    Level::last_finished = 0;
    one->UpdateParams();
    // Taken in the same frame as UpdateParams, so it equals the moment the reveal began.
    const float start = engine::Time::time();

    EXPECT_TRUE(one->road_reveal_running());
    EXPECT_FALSE(Shown(one->point_ren));  // the level waits for its road
    EXPECT_FALSE(Shown(one->stars[0]));
    EXPECT_TRUE(Shown(one->road_renderer));
    EXPECT_EQ(one->road_renderer->material()->GetColor("_Color"), engine::Color(1, 1, 1, 0));

    float last = 0;
    for (int frame = 0; frame < 40; ++frame) {  // two thirds of a second
        RunFrames(1);
        const float left = start + 0.75f - engine::Time::time();
        // The alpha follows from the time left. Near the start, 0.75 s left gives 1 - 0.9975 =
        // 0.0025, and after 40 frames about 0.083 s left gives 0.89.
        EXPECT_NEAR(RoadAlpha(one), 1.0f - left * 1.33f, 1e-4f);
        EXPECT_GE(RoadAlpha(one), last);
        last = RoadAlpha(one);
        EXPECT_FALSE(Shown(one->point_ren));
    }
    EXPECT_FALSE(one->is_already_animated());

    // 46 frames in all are about 0.767 s, so the reveal has ended and the alpha must be a full 1,
    // not the formula's last value.
    RunFrames(6);  // past 0.75 s
    EXPECT_FLOAT_EQ(RoadAlpha(one), 1.0f);
    EXPECT_TRUE(Shown(one->point_ren));
    EXPECT_TRUE(Shown(one->stars[2]));
    // The rest of the level appears, but the ghost icon stays hidden because level 1 has no points
    // of its own.
    EXPECT_FALSE(one->ghost_trans->gameObject()->activeSelf());
    EXPECT_TRUE(one->is_already_animated());
}

TEST_F(LevelRoadRevealTest, TheRevealPlaysOnce) {
    Level::last_finished = 0;
    one->UpdateParams();
    // One second, longer than the reveal, so it has certainly finished.
    RunFrames(60);
    ASSERT_TRUE(one->is_already_animated());
    one->UpdateParams();
    EXPECT_FALSE(one->road_reveal_running());
    EXPECT_TRUE(Shown(one->point_ren));
    EXPECT_FLOAT_EQ(RoadAlpha(one), 1.0f);
}

TEST_F(LevelRoadRevealTest, ARefreshDuringTheRevealStillEndsWithTheLevelShown) {
    Level::last_finished = 0;
    one->UpdateParams();
    RunFrames(30);
    // Comes half a second in, with the point still hidden. The checks allow the fade to restart or
    // carry on, but the level must not stay hidden.
    one->UpdateParams();  // the map refreshes, for example after a tap
    RunFrames(46);        // more than the reveal's length after the refresh
    EXPECT_TRUE(one->is_already_animated());
    EXPECT_FLOAT_EQ(RoadAlpha(one), 1.0f);
    EXPECT_TRUE(Shown(one->point_ren));
    EXPECT_TRUE(Shown(one->stars[0]));
}

TEST_F(LevelRoadRevealTest, TheRevealRunsOnGameTime) {
    Level::last_finished = 0;
    one->UpdateParams();
    RunFrames(10);
    const float alpha = RoadAlpha(one);
    // A time scale of 0 stops game time while frames go on. On a real-time clock, the 120 frames
    // below would finish the fade.
    engine::Time::SetTimeScale(0);
    RunFrames(120);
    EXPECT_FLOAT_EQ(RoadAlpha(one), alpha);
    EXPECT_FALSE(Shown(one->point_ren));
    engine::Time::SetTimeScale(1);
    // About 0.58 s of the reveal was left, so one second is enough to finish it.
    RunFrames(60);
    EXPECT_TRUE(one->is_already_animated());
}

TEST_F(LevelRoadRevealTest, LevelsUnrelatedToTheFinishedOneShowTheirRoadAtOnce) {
    Level::last_finished = 3;
    // Opens level 13, which would otherwise hide its road for being locked.
    one->SetPoints(1);
    Level* extreme = MakeLevel(13, one);  // follows level 1, not level 3
    for (Level* level : {one, extreme}) {
        level->UpdateParams();
        EXPECT_FALSE(level->road_reveal_running()) << level->id;
        EXPECT_TRUE(Shown(level->road_renderer)) << level->id;
        EXPECT_TRUE(Shown(level->point_ren)) << level->id;
    }
}

TEST_F(LevelRoadRevealTest, CompletingALevelRevealsEveryLevelItOpens) {
    Level* four = MakeLevel(4);
    four->SetPoints(40);
    Level* five = MakeLevel(5);
    Level* extreme = MakeLevel(13, four);
    Level* two = MakeLevel(2);
    two->SetPoints(5);
    Level* halloween = MakeLevel(21, two);  // open, but it follows another level
    // Level 5 follows 4 by its id and level 13 by its link, so both are revealed. Level 21 is open
    // through level 2 and must appear at once.
    Level::last_finished = 4;
    for (Level* level : {five, extreme, halloween}) level->UpdateParams();
    EXPECT_TRUE(five->road_reveal_running());
    EXPECT_TRUE(extreme->road_reveal_running());
    EXPECT_FALSE(Shown(extreme->point_ren));
    EXPECT_FALSE(halloween->road_reveal_running());
    EXPECT_TRUE(Shown(halloween->point_ren));
}

TEST_F(LevelRoadRevealTest, NothingIsRevealedAtTheStartOfARun) {
    // -1 stands for no completed level, since 0 is a real level id.
    ASSERT_EQ(Level::last_finished, -1);
    one->UpdateParams();
    EXPECT_FALSE(one->road_reveal_running());
    EXPECT_TRUE(Shown(one->point_ren));
    RunFrames(60);
    // A road shown at once does not set the flag, which records only a reveal that has played.
    EXPECT_FALSE(one->is_already_animated());
}

}  // namespace
}  // namespace game::test
