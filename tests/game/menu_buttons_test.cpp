// Presses on interface objects: a finger's tap becomes one press, the press flashes and shrinks
// the object for a tenth of a second of real time, and only then runs the command its name is
// bound to. Presses do not overlap, and a touch that wanders off is no tap.
#include <gtest/gtest.h>

#include <cmath>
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

// The 25-unit slop is measured from where the finger came down, not frame by frame: a finger
// that strays past it and comes back has cancelled its tap; one that stays inside it taps.
TEST_F(MenuButtonsTest, ATouchThatStraysPastTwentyFiveUnitsIsNoTapEvenWhenItComesBack) {
    struct Case {
        float stray;  // the farthest the finger goes, in screen units
        bool taps;
    };
    for (Case c : {Case{24, true}, Case{26, false}, Case{60, false}}) {
        Menu::I->commands_run.clear();
        engine::GameObject* play = MakeButton("main_play");
        const engine::Vector2 at = ScreenOf(play);
        engine::RawInput raw;
        raw.fingers[1] = at;
        engine::Input::Feed(raw);
        Frames(1);
        // Out in steps of 8 units at most, so no single frame moves far, then back the same way.
        const int steps = static_cast<int>(std::ceil(c.stray / 8));
        for (int i = 1; i <= steps; ++i) {
            raw.fingers[1] =
                at + engine::Vector2(c.stray * static_cast<float>(i) / static_cast<float>(steps), 0);
            engine::Input::Feed(raw);
            Frames(1);
        }
        for (int i = steps - 1; i >= 0; --i) {
            raw.fingers[1] =
                at + engine::Vector2(c.stray * static_cast<float>(i) / static_cast<float>(steps), 0);
            engine::Input::Feed(raw);
            Frames(1);
        }
        engine::Input::Feed(engine::RawInput{});
        Frames(1);
        WaitReal(0.12f);
        EXPECT_EQ(Menu::I->commands_run.size(), c.taps ? 1u : 0u) << "strayed " << c.stray;
        engine::Destroy(play);
        Frames(1);
    }
}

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
