#pragma once
// A fixture that starts the real game: the repository's content, the loader scene, and the
// garage after the menu's first frames. Silent audio and a fixed wall clock keep it repeatable.
// Base is ::testing::Test or a parameterised test.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/ui/Button.h"
#include "game/ui/Menu.h"

namespace game::test {

template <class Base = ::testing::Test>
class LoadedGameTest : public Base {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::World::Reset();
        engine::Physics::Reset();
        engine::AssembleEngine();  // the physics reset took its world out of the frame
        // Its tests hand each frame its input themselves (Input::Feed): the frame's own poll would
        // feed it again and turn every new touch into a held one.
        engine::World::Get().RemoveSystem(&engine::InputSystem::Instance());
        engine::SceneManager::Reset();
        engine::Input::Reset();
        ResetStatics();
        engine::PlayerPrefs::Close();
        engine::Audio::Init(engine::AudioBackend::Silent);
        RegisterGameTypes();
        engine::WallClock::FixStart(engine::DateTime(2026, 12, 23, 13, 0, 0));
        auto content = engine::Resources::ContentRoot();
        engine::Physics::LoadSettings(content / "physics.json");
        ASSERT_TRUE(engine::SceneManager::LoadBuildSettings(content / "build.json"));
        engine::SceneManager::LoadSceneNow("loader");
        Frames(2);  // the garage is loaded and every start-up has run
        ASSERT_TRUE(Menu::I);
        ASSERT_EQ(Menu::I->levels.size(), 34u);
        // A player who has seen the introduction of level 1; the race start tests show it.
        Menu::is_show_intro_2 = false;
    }
    void TearDown() override {
        engine::Audio::Shutdown();
        engine::Input::Reset();
        engine::World::Reset();
        engine::Physics::Reset();
        engine::SceneManager::Reset();
        ResetStatics();
        engine::Log::SetEcho(true);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame();
    }

    // A finger held on a race button, where the interface camera shows it (or none).
    static void Hold(const Button& button, bool held) {
        engine::RawInput raw;
        if (held) {
            engine::Vector3 screen =
                Menu::I->cam_menu->WorldToScreenPoint(button.col->transform()->position());
            raw.fingers[1] = engine::Vector2(screen.x, screen.y);
        }
        engine::Input::Feed(raw);
    }
};

}  // namespace game::test
