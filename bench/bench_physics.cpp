// Benchmarks of the physics: one 0.02 s step (a frame that runs exactly one step) with the
// starting car standing on the test road, and with it driving flat out.
#include <benchmark/benchmark.h>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"

namespace {

game::CarController* CarOnTheRoad() {
    engine::Log::SetEcho(false);
    engine::World::Reset();
    engine::Physics::Reset();
    engine::AssembleEngine();  // the physics reset took its world out of the frame
    engine::SceneManager::Reset();
    game::ResetStatics();
    engine::PlayerPrefs::Close();
    game::RegisterGameTypes();
    auto content = engine::Resources::ContentRoot();
    engine::Physics::LoadSettings(content / "physics.json");
    engine::SceneManager::LoadBuildSettings(content / "build.json");
    engine::SceneManager::LoadSceneNow("loader");
    engine::World::Get().Frame();
    engine::SceneManager::LoadSceneNow("test_flat_road");
    if (game::Main::instance_car) engine::Destroy(game::Main::instance_car.get());
    if (engine::GameObject* finish = engine::GameObject::Find("finish")) engine::Destroy(finish);
    game::Main::current_car_id = 0;
    auto tpl = engine::Resources::Load<engine::Template>("Veteran");
    engine::GameObject* car =
        engine::Instantiate(*tpl, engine::Vector3(0, 0.2f, 0), engine::Quaternion::identity);
    // One physics step per frame from here on.
    engine::Time::SetClock(std::make_unique<engine::VirtualClock>(6));
    for (int i = 0; i < 100; ++i) engine::World::Get().Frame();
    return car->GetComponent<game::CarController>();
}

void TearDown() {
    engine::World::Reset();
    engine::Physics::Reset();
    game::ResetStatics();
}

void BM_PhysicsStepCarStanding(benchmark::State& state) {
    CarOnTheRoad();
    for (auto _ : state) engine::World::Get().Frame();
    TearDown();
}
BENCHMARK(BM_PhysicsStepCarStanding)->Unit(benchmark::kMicrosecond);

// A finger on the throttle button, where the interface camera shows it.
void HoldThrottle() {
    const game::Button& button = game::Menu::I->butt_accel;
    engine::Vector3 screen = game::Menu::I->cam_menu->WorldToScreenPoint(button.col->transform()->position());
    engine::RawInput raw;
    raw.fingers[1] = engine::Vector2(screen.x, screen.y);
    engine::Input::Feed(raw);
}

void BM_PhysicsStepCarDriving(benchmark::State& state) {
    game::CarController* car = CarOnTheRoad();
    car->fuel = car->max_fuel = 100000;
    for (int i = 0; i < 250; ++i) {  // up to speed
        HoldThrottle();
        engine::World::Get().Frame();
    }
    for (auto _ : state) {
        HoldThrottle();
        engine::World::Get().Frame();
    }
    state.counters["km/h"] = car->CurrentSpeed();
    TearDown();
}
// The road is 2.2 km: about a minute of driving at top speed before it runs out.
BENCHMARK(BM_PhysicsStepCarDriving)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
