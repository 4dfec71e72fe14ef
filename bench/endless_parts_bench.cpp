// The generated roads: what one part costs to make (the part, its junction object, the ground
// rays and every zombie and obstacle on it). The survival level makes three at once while the
// car drives, in one frame, so this is the stall that batch adds to it. Each run loads the
// survival scene afresh and grows its road by `parts` parts, three at a time as the game does;
// the random level's whole road is made in its first frame, measured apart.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/world/EndlessLevel.h"

namespace {

void LoadScene(const char* name) {
    engine::World::Reset();
    engine::Physics::Reset();
    engine::AssembleEngine();  // the physics reset took its world out of the frame
    engine::SceneManager::Reset();
    game::ResetStatics();
    const auto content = engine::Resources::ContentRoot();
    engine::Physics::LoadSettings(content / "physics.json");
    engine::SceneManager::LoadBuildSettings(content / "build.json");
    engine::SceneManager::LoadSceneNow(name);
}

void BM_EndlessPartGeneration(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::AssembleEngine();
    engine::Audio::Init(engine::AudioBackend::Silent);
    game::RegisterGameTypes();
    const int parts = static_cast<int>(state.range(0));
    double seconds = 0, worst_batch = 0;
    int made = 0, zombies = 0;
    engine::Random::InitState(7);
    for (auto _ : state) {
        state.PauseTiming();
        LoadScene("_survive");
        engine::World::Get().Frame();  // the generator's start-up
        auto* level = engine::FindObjectOfType<game::EndlessLevel>();
        state.ResumeTiming();
        if (!level) {
            state.SkipWithError("the survival scene has no EndlessLevel");
            break;
        }
        for (int batch = 0; batch < parts / 3; ++batch) {
            const auto t0 = std::chrono::steady_clock::now();
            level->max_parts += 3;
            level->Generate();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            seconds += s;
            worst_batch = std::max(worst_batch, s);
        }
        made += level->current_parts;
        zombies += game::EndlessLevel::count_all_zombies;
    }
    state.counters["us_per_part"] = made > 0 ? 1e6 * seconds / made : 0;
    state.counters["worst_batch_ms"] = 1e3 * worst_batch;
    state.counters["zombies_per_part"] = made > 0 ? static_cast<double>(zombies) / made : 0;
    engine::World::Reset();
    engine::Physics::Reset();
    engine::SceneManager::Reset();
    engine::Audio::Shutdown();
}
BENCHMARK(BM_EndlessPartGeneration)->Arg(12)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(5);

// The random level is built whole before its first frame: that frame, for its twenty parts at the
// denser crowd of a drawn level (no level selected, so nothing is recorded or replayed).
void BM_RandomLevelFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::AssembleEngine();
    engine::Audio::Init(engine::AudioBackend::Silent);
    game::RegisterGameTypes();
    engine::Random::InitState(7);
    double seconds = 0;
    int made = 0, zombies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadScene("level_random");
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine::World::Get().Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        made += static_cast<int>(game::EndlessLevel::built_parts.size());
        zombies += game::EndlessLevel::count_all_zombies;
    }
    state.counters["us_per_part"] = made > 0 ? 1e6 * seconds / made : 0;
    state.counters["zombies_per_part"] = made > 0 ? static_cast<double>(zombies) / made : 0;
    engine::World::Reset();
    engine::Physics::Reset();
    engine::SceneManager::Reset();
    engine::Audio::Shutdown();
}
BENCHMARK(BM_RandomLevelFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
