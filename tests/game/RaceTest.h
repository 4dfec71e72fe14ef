#pragma once
// Races with the real game and content. `RaceOn` starts a catalogue level's record on a test
// scene with a chosen car, standing on the start line, as GO does; `RaceTest` starts the usual
// one in its SetUp: level 1's record on "test_flat_road" with the first car. Helpers hold race
// buttons and put boxes on the road (targets, rises) where a test wants them.
#include <string>

#include "LoadedGameTest.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game::test {

template <class Base = ::testing::Test>
class RaceOn : public LoadedGameTest<Base> {
protected:
    // Past the tutorial for any level but the tutorial itself, so the chosen car drives.
    void StartRace(int level_id, const std::string& scene, int car_id) {
        if (level_id != 0) Menu::I->levels[0]->SetPoints(100);
        Level* level = Menu::I->levels[static_cast<size_t>(level_id)].get();
        level->scene_id = scene;
        Main::current_level = level;
        Main::current_car_id = car_id;
        Menu::I->StartRaceGo(-1);
        for (int i = 0; i < 400 && engine::SceneManager::GetActiveScene().name != scene; ++i) this->Frames(1);
        this->Frames(30);
        ASSERT_TRUE(CarController::I);
        car_ = CarController::I.get();
    }

    void Drive(const Button& button, int frames) {
        for (int i = 0; i < frames; ++i) {
            this->Hold(button, true);
            this->Frames(1);
        }
        this->Hold(button, false);
    }

    // A box collider of that size centred at `centre`.
    static engine::GameObject* Box(const std::string& name, const std::string& tag, int layer,
                                   const engine::Vector3& centre, const engine::Vector3& size, bool trigger) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->set_tag(tag);
        go->set_layer(layer);
        go->transform()->set_position(centre);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }

    CarController* car_ = nullptr;
};

template <class Base = ::testing::Test>
class BasicRaceTest : public RaceOn<Base> {
protected:
    void SetUp() override {
        LoadedGameTest<Base>::SetUp();
        if (this->HasFatalFailure()) return;
        BeforeRace();
        this->StartRace(1, "test_flat_road", 0);
    }

    // Profile values and settings the race should start with.
    virtual void BeforeRace() {}
};

using RaceTest = BasicRaceTest<>;

}  // namespace game::test
