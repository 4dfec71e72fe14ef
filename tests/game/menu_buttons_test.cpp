// Presses on interface objects: a finger's tap becomes one press, the press flashes and shrinks
// the object for a tenth of a second of real time, and only then runs the command its name is
// bound to. Presses do not overlap, and a touch that wanders off is no tap.
#include <gtest/gtest.h>

#include "LoadedGameTest.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/ui/WindowGUI.h"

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
