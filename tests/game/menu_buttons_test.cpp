// Presses on interface objects: a finger's tap becomes one press, the press flashes and shrinks
// the object for a tenth of a second of real time, and only then runs the command its name is
// bound to. Presses do not overlap, and a touch that wanders off is no tap.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "LoadedGameTest.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/ui/WindowGUI.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

class MenuButtonsTest : public LoadedGameTest<> {
protected:
    // A pressable object in front of the interface camera, `offset` units to the side.
    engine::GameObject* MakeButton(const std::string& name, float offset = 0, int layer = 8) {
        engine::Transform* cam = Menu::I->cam_menu->transform();
        auto* go = engine::GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->set_position(cam->position() + cam->forward() * 5 + cam->right() * offset);
        go->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.8f, 0.8f, 0.8f);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterial = std::make_shared<engine::Material>();
        renderer->material()->data.color = engine::Color(0.2f, 0.4f, 0.6f, 1);
        Frames(1);
        return go;
    }

    static engine::Vector2 ScreenOf(engine::GameObject* go) {
        engine::Vector3 s = Menu::I->cam_menu->WorldToScreenPoint(go->transform()->position());
        return engine::Vector2(s.x, s.y);
    }

    // Finger down on `from`, then lifted at `to` (the same object unless given).
    static void Tap(engine::GameObject* from, engine::GameObject* to = nullptr) {
        engine::RawInput down;
        down.fingers[1] = ScreenOf(from);
        engine::Input::Feed(down);
        Frames(1);
        if (to && to != from) {
            engine::RawInput moved;
            moved.fingers[1] = ScreenOf(to);
            engine::Input::Feed(moved);
            Frames(1);
        }
        engine::Input::Feed(engine::RawInput{});
        Frames(1);
    }

    // Frames until `seconds` of real time have gone by.
    static void WaitReal(float seconds) {
        const float until = engine::Time::realtimeSinceStartup() + seconds;
        while (engine::Time::realtimeSinceStartup() < until) Frames(1);
    }
};

TEST_F(MenuButtonsTest, ATapShrinksAndFlashesForATenthOfASecondThenRunsTheCommand) {
    engine::GameObject* play = MakeButton("main_play");
    const engine::Vector3 scale = play->transform()->localScale();
    const engine::Color colour = play->GetComponent<engine::MeshRenderer>()->material()->data.color;
    Tap(play);
    EXPECT_FALSE(Menu::I->isNullClick) << "the press is running";
    EXPECT_NEAR(play->transform()->localScale().x, scale.x * 0.97f, 1e-5f);
    EXPECT_FLOAT_EQ(play->transform()->localScale().z, scale.z);
    EXPECT_EQ(play->GetComponent<engine::MeshRenderer>()->material()->data.color, Menu::I->color_light);
    EXPECT_TRUE(SoundScript::IsPlaying(SoundScript::Button));
    EXPECT_FALSE(Menu::I->w_map->gameObject()->activeSelf()) << "the command waits for the feedback";

    WaitReal(0.12f);
    EXPECT_TRUE(Menu::I->isNullClick);
    EXPECT_EQ(play->transform()->localScale(), scale);
    EXPECT_EQ(play->GetComponent<engine::MeshRenderer>()->material()->data.color, colour);
    EXPECT_TRUE(Menu::I->w_map->gameObject()->activeSelf());
    EXPECT_EQ(Menu::I->commands_run, std::vector<std::string>{"main_play"});
}

TEST_F(MenuButtonsTest, ANameOutsideTheTableOnlyGivesTheFeedback) {
    engine::GameObject* odd = MakeButton("no_such_command");
    WindowGUI* before = WindowGUI::current.get();
    Tap(odd);
    EXPECT_TRUE(SoundScript::IsPlaying(SoundScript::Button));
    WaitReal(0.12f);
    EXPECT_TRUE(Menu::I->commands_run.empty());
    EXPECT_EQ(WindowGUI::current.get(), before);
    EXPECT_EQ(odd->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(MenuButtonsTest, PressesDoNotOverlapAndAWanderingTouchIsNoTap) {
    engine::GameObject* play = MakeButton("main_play", -1.5f);
    engine::GameObject* back = MakeButton("exit_cancel", 1.5f);
    Tap(play);
    Tap(back);  // inside the first press's tenth of a second
    WaitReal(0.12f);
    EXPECT_EQ(Menu::I->commands_run, std::vector<std::string>{"main_play"});

    Tap(back, play);  // down on one, lifted on the other, far away: cancelled
    WaitReal(0.12f);
    EXPECT_EQ(Menu::I->commands_run, std::vector<std::string>{"main_play"});

    Tap(back);
    WaitReal(0.12f);
    EXPECT_EQ(Menu::I->commands_run, (std::vector<std::string>{"main_play", "exit_cancel"}));
}

// The 25-unit slop is measured from where the finger came down, not frame by frame and not along
// the path: a finger that strays past it and comes back to the button has cancelled its tap; one
// that stays inside it taps, however long it moves about.
struct TapPath {
    const char* name;
    std::vector<engine::Vector2> offsets;  // where the finger is, one frame each, from where it came down
    bool taps;
};

void PrintTo(const TapPath& path, std::ostream* out) {
    *out << path.name;
}

// Out to `to` in steps of at most `step` units (so no single frame moves far), then back the same way.
std::vector<engine::Vector2> OutAndBack(engine::Vector2 to, float step) {
    const int steps = static_cast<int>(std::ceil(to.magnitude() / step));
    std::vector<engine::Vector2> path;
    for (int i = 1; i <= steps; ++i) path.push_back(to * (static_cast<float>(i) / static_cast<float>(steps)));
    for (int i = steps - 1; i >= 0; --i)
        path.push_back(to * (static_cast<float>(i) / static_cast<float>(steps)));
    return path;
}

// Round a circle of that radius through the point it came down at, `turns` times, over `frames`.
std::vector<engine::Vector2> Circle(float radius, int frames, int turns) {
    std::vector<engine::Vector2> path;
    for (int i = 1; i <= frames; ++i) {
        const float a = 6.2831853f * static_cast<float>(turns * i) / static_cast<float>(frames);
        path.emplace_back(radius - radius * std::cos(a), radius * std::sin(a));
    }
    return path;
}

const TapPath kTapPaths[] = {
    {"held_still", std::vector<engine::Vector2>(30, engine::Vector2(0, 0)), true},
    {"out_24_and_back", OutAndBack(engine::Vector2(24, 0), 8), true},
    {"out_exactly_25_and_back", OutAndBack(engine::Vector2(25, 0), 5), true},
    // A circle 24 across, four times round in 120 frames: about 300 units along the path, never
    // more than 24 from where it came down.
    {"circle_24_across_four_times", Circle(12, 120, 4), true},
    {"out_26_and_back", OutAndBack(engine::Vector2(26, 0), 8), false},
    {"up_26_and_back", OutAndBack(engine::Vector2(0, 26), 8), false},
    {"down_left_26_and_back", OutAndBack(engine::Vector2(-26, 0), 8), false},
    // 19 along each axis is 26.9 away: neither axis alone is past 25.
    {"diagonal_19_19_and_back", OutAndBack(engine::Vector2(19, 19), 4), false},
    {"out_60_slowly_and_back", OutAndBack(engine::Vector2(60, 0), 3), false},
    {"one_jump_40_and_straight_back", {engine::Vector2(40, 0), engine::Vector2(0, 0)}, false},
    // A circle 27 across: its far side is 27 from where the finger came down.
    {"circle_27_across", Circle(13.5f, 120, 2), false},
};

class MenuTapPathTest : public MenuButtonsTest, public ::testing::WithParamInterface<TapPath> {};

TEST_P(MenuTapPathTest, ATouchIsATapOnlyWhileItStaysWithinTwentyFiveUnits) {
    const TapPath& path = GetParam();
    engine::GameObject* play = MakeButton("main_play");
    const engine::Vector2 at = ScreenOf(play);
    engine::RawInput raw;
    raw.fingers[1] = at;
    engine::Input::Feed(raw);
    Frames(1);
    for (const engine::Vector2& offset : path.offsets) {
        raw.fingers[1] = at + offset;
        engine::Input::Feed(raw);
        Frames(1);
    }
    engine::Input::Feed(engine::RawInput{});  // lifted where it came down, over the same button
    Frames(1);
    WaitReal(0.12f);
    EXPECT_EQ(Menu::I->commands_run,
              path.taps ? std::vector<std::string>{"main_play"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Paths, MenuTapPathTest, ::testing::ValuesIn(kTapPaths),
                         [](const ::testing::TestParamInfo<TapPath>& info) {
                             return std::string(info.param.name);
                         });

// For a second after GO the garage takes neither taps nor the back key: the race is on its way.
TEST_F(MenuButtonsTest, TheSecondAfterGoIgnoresTheBackKeyAndTaps) {
    Menu& menu = *Menu::I;
    menu.levels[0]->SetPoints(100);
    Main::current_level = menu.levels[1];
    menu.w_map->Show();
    menu.w_garage->Show();
    ASSERT_TRUE(menu.w_garage->IsCurrent());
    menu.StartRaceGo(-1);
    Frames(2);
    menu.Escape();
    EXPECT_TRUE(menu.w_garage->IsCurrent()) << "the back key did nothing";
    engine::GameObject* back = MakeButton("butt_back");
    Tap(back);
    WaitReal(0.12f);
    EXPECT_TRUE(menu.commands_run.empty()) << "the tap did nothing";
    EXPECT_TRUE(menu.w_garage->IsCurrent());
}

TEST_F(MenuButtonsTest, WithAPadTheObjectKeepsItsScaleAndTheIgnoredLayerGetsNothing) {
    Main::isJoystick = true;
    engine::GameObject* play = MakeButton("main_play");
    Menu::I->PreClick(play, false);
    Frames(1);
    EXPECT_EQ(play->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(play->GetComponent<engine::MeshRenderer>()->material()->data.color, Menu::I->color_light);
    EXPECT_FALSE(SoundScript::IsPlaying(SoundScript::Button)) << "a press without sound";
    WaitReal(0.12f);
    EXPECT_EQ(Menu::I->commands_run.size(), 1u);

    engine::GameObject* hidden = MakeButton("exit_cancel", 0, 21);
    Menu::I->PreClick(hidden, true);
    EXPECT_TRUE(Menu::I->isNullClick);
    EXPECT_FALSE(SoundScript::IsPlaying(SoundScript::Button));
    WaitReal(0.12f);
    EXPECT_EQ(Menu::I->commands_run.size(), 1u);
}

}  // namespace
}  // namespace game::test
