#pragma once
// A race on the flat test road with the real game and content: level 1's record played on
// "test_flat_road" with the first car, standing on the start line. Helpers hold race buttons and
// put boxes on the road (targets, rises) where a test wants them.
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

class RaceTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        if (HasFatalFailure()) return;
        BeforeRace();
        Menu::I->levels[0]->SetPoints(100);
        Level* level = Menu::I->levels[1].get();
        level->scene_id = "test_flat_road";
        Main::current_level = level;
        Main::current_car_id = 0;
        Menu::I->StartRaceGo(-1);
        for (int i = 0; i < 400 && engine::SceneManager::GetActiveScene().name != "test_flat_road"; ++i)
            Frames(1);
        Frames(30);
        ASSERT_TRUE(CarController::I);
        car_ = CarController::I.get();
    }

    // Profile values and settings the race should start with.
    virtual void BeforeRace() {}

    void Drive(const Button& button, int frames) {
        for (int i = 0; i < frames; ++i) {
            Hold(button, true);
            Frames(1);
        }
        Hold(button, false);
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

}  // namespace game::test
