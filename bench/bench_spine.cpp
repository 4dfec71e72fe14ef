// Benchmarks of the game's spine: one frame of the garage scene, and the secure profile.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/EngineAssembly.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"

namespace {

// Returns an empty directory, deleting whatever an earlier run left under the same name. Callers
// that need their data side by side must pass different names.
std::filesystem::path TempProfile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("rr-bench-" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void StartGame() {
    engine::Log::SetEcho(false);
    engine::World::Reset();
    engine::AssembleEngine();
    engine::SceneManager::Reset();
    game::ResetStatics();
    game::RegisterGameTypes();
    engine::PlayerPrefs::Open(TempProfile("garage") / "profile.db");
    engine::WallClock::FixStart(engine::DateTime(2026, 12, 23, 13, 0, 0));
    engine::SceneManager::LoadBuildSettings(engine::Resources::ContentRoot() / "build.json");
    engine::SceneManager::LoadSceneNow("loader");
    engine::World::Get().Frame();  // the menu's first frame loads the garage
    engine::World::Get().Frame();
}

// The object count is read before the world is reset, and shows how large a scene the frame time
// belongs to.
void BM_GarageFrame(benchmark::State& state) {
    StartGame();
    for (auto _ : state) engine::World::Get().Frame();
    state.counters["objects"] = static_cast<double>(engine::World::Get().Objects().size());
    engine::World::Reset();
    game::ResetStatics();
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

// 10,000 secure writes, and 10,000 secure reads, on the real file-backed store.
void OpenBenchProfile() {
    engine::Log::SetEcho(false);
    game::ResetStatics();
    engine::PlayerPrefs::Open(TempProfile("prefs") / "profile.db");
    game::Main::secret_my = "bench-secret";
}

// One iteration is 10,000 writes over 40 keys, l0 to l39, so each key is written 250 times and
// most writes replace an existing value.
void BM_SecureWrites10k(benchmark::State& state) {
    OpenBenchProfile();
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) game::Main::SET_SecurePlayersPrefs("l" + std::to_string(i % 40), i);
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_SecureWrites10k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SecureReads10k(benchmark::State& state) {
    OpenBenchProfile();
    for (int i = 0; i < 40; ++i) game::Main::SET_SecurePlayersPrefs("l" + std::to_string(i), i);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < 10000; ++i)
            sum += game::Main::GET_SecurePlayersPrefs("l" + std::to_string(i % 40), 0);
        benchmark::DoNotOptimize(sum);
    }
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_SecureReads10k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Defines main for the whole benchmark program, so no other file linked into it may do so as well.
BENCHMARK_MAIN();
