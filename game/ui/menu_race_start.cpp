// Menu: the car on show (or on the start line), and the race start from the garage's GO.
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/ui/Menu.h"
#include "game/ui/WindowGUI.h"
#include "game/vehicle/CarController.h"
#include "game/world/Fuel.h"
#include "game/world/Level.h"

namespace game {

namespace {
constexpr int kTutorialCar = static_cast<int>(CarName::HarvesterVR1);
}

void Menu::RespawnCar() {
    if (Main::instance_car) engine::Destroy(Main::instance_car.get());
    if (Main::instance_projector) engine::Destroy(Main::instance_projector->gameObject());
    Main::instance_car.reset();
    Main::instance_projector.reset();
    if (!Main::I) return;
    // Until the first level has points the tutorial car drives, whatever was chosen.
    if (RespawnShowsTutorialCar()) {
        Main::current_car_id = kTutorialCar;
    } else if (Main::current_car_id == kTutorialCar) {
        Main::current_car_id = 0;
    } else {
        Car::SetLastCarID(Main::current_car_id);
    }
    Car* car = Car::Current();
    if (!car) return;
    auto tpl = engine::Resources::Load<engine::Template>(car->prefab_name);
    if (!tpl) {
        Main::DebugLogError("The car template '" + car->prefab_name + "' is missing");
        return;
    }
    engine::Vector3 at(0, 0, 0);
    engine::Quaternion facing = engine::Quaternion::identity;
    if (engine::GameObject* place = engine::GameObject::Find("car_place")) {
        at = place->transform()->position();
        facing = place->transform()->rotation();
    }
    Main::instance_car = engine::Instantiate(*tpl, at, facing);
    if (!is_garage && CarController::is_play_with_ghost && Main::instance_car) {
        engine::Vector3 behind = at - (facing * engine::Vector3(0, 0, 1)) * 10.0f;
        engine::Instantiate(*tpl, behind, facing);
    }
    if (car_label) car_label->set_text(car->name);
}

void Menu::ChooseCarForLevel() {
    Level* level = Main::current_level.get();
    if (!level || !Main::I) return;
    const int cars = static_cast<int>(Main::I->cars.size());
    const int id = level->id;
    if (level->is_random_lvl)
        Main::current_car_id = level->GetRandomCar();
    else if (level->is_survive())
        Main::current_car_id = 7;
    else if (level->is_extreme() && cars >= id - 12)
        Main::current_car_id = id - 13;
    else if (level->is_halloween() && cars >= id - 20)
        Main::current_car_id = id - 21;
    else if (level->is_transport())
        Main::current_car_id = 2;
    else if (level->own_car_id >= 0 && level->own_car_id < cars)
        Main::current_car_id = level->own_car_id;  // a level past the story's pairing names its car
    else if (id > 0 && cars >= id)
        Main::current_car_id = id - 1;
}

void Menu::StartRaceGo(int lvl_for_multiplayer) {
    if (lvl_for_multiplayer > 0 && lvl_for_multiplayer < static_cast<int>(levels.size()) &&
        levels[lvl_for_multiplayer]) {
        Main::current_level = levels[lvl_for_multiplayer];
        Main::current_car_id = Main::current_level->id - 1;
    }
    StartRoutine(StartRace());
}

engine::Routine Menu::StartRace() {
    if (Fuel::GetGlobalFuel() <= 0) {
        FuelRewardCheckButton();
        if (w_fuel_low) w_fuel_low->Show();
        co_return;
    }
    Level* level = Main::current_level.get();
    if (!level) {
        Main::DebugLogError("StartRace: no level is selected");
        co_return;
    }
    if (butt_go_attention && butt_go_attention->activeSelf() && !is_go_after_attention) {
        // The wrong car for the level: say which one it wants; "go anyway" starts again.
        if (w_bad_car) w_bad_car->Show(true);
        if (recommended_car_name_garage && Main::I && level->id >= 1 && level->id <= 8 &&
            level->id - 1 < static_cast<int>(Main::I->cars.size()))
            recommended_car_name_garage->set_text(Main::I->cars[static_cast<size_t>(level->id - 1)].name);
        co_return;
    }
    // A level whose scene is not part of this build stays where it is: no fuel spent, no
    // loading screen, no lock on the garage.
    if (!engine::SceneManager::IsLoadable(level->scene_id)) {
        Main::DebugLogError("StartRace: the scene '" + level->scene_id + "' of level " +
                            std::to_string(level->id) + " cannot be loaded");
        co_return;
    }
    butt_go_last_time_clicked = engine::Time::realtimeSinceStartup() + 1;
    SoundScript::PlaySound(SoundScript::GO);
    if (Fuel::I) {
        const int before = Fuel::GetGlobalFuel();
        Fuel::I->DecreaseGlobalFuel();
        fuel_spent_on_go = Fuel::GetGlobalFuel() < before;
    }
    Main::AnalyticsLevel(LevelStatus::Start, 0, CarController::is_play_with_ghost, "", 0);
    engine::Ref<Menu> self(this);
    co_await engine::WaitSecondsRealtime(0.1f);
    if (!self) co_return;
    if (CarController::IsVibroAvailable() && CarController::is_vibro_enabled && Main::isSound)
        CarController::VibroStartPC(0.6f, 0.3f, 0.4f);
    co_await engine::WaitSecondsRealtime(0.5f);
    if (!self || !Main::current_level) co_return;
    // The loading screen lists the level's tasks only when it has all three.
    int tasks = 0;
    for (const auto& task : Main::current_level->tasks)
        if (task.count > 0) ++tasks;
    if (loader_panel_tasks_block) loader_panel_tasks_block->SetActive(tasks == 3);
    if (w_loader) w_loader->Show();
    CheckGravity();
    Main::LoadLevel(Main::current_level->scene_id, true);
}

void Menu::ClickMapToGarage() {
    Level* level = Main::current_level.get();
    if (!level) return;
    // Level 0 skips the garage and loads directly, without passing StartRace's fuel check.
    if (level->id == 0) {
        CheckGravity();
        Main::LoadLevel(level->scene_id, false);
        return;
    }
    // A random level that already has points cannot be entered again, except in its test form.
    if (level->is_random_lvl && !level->is_random_lvl_test && level->GetCurrentPoints() > 0) return;
    if (w_garage) w_garage->Show();
}

// Gravity is a global physics setting, so it is settled before a level loads. After a low-gravity
// level y is -6, which is above -9, and the next ordinary level brings back -9.81; a value of -9
// or stronger is left alone.
void Menu::CheckGravity() {
    if (Main::current_level && Main::current_level->is_low_gravity()) {
        engine::Physics::set_gravity(engine::Vector3(0, -6, 0));
    } else if (engine::Physics::gravity().y > -9) {
        engine::Physics::set_gravity(engine::Vector3(0, -9.81f, 0));
    }
}

}  // namespace game
