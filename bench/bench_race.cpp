// A whole scripted headless race, start to finish line, through the program's own run:
// how many simulated seconds one wall-clock second buys.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/GameRun.h"
#include "engine/core/Log.h"

namespace {

// Adds up simulated and wall time over the iterations and reports their ratio, so 120 simulated
// seconds in 2 real ones would show as 60.
void BM_ScriptedRaceToTheFinish(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "rr-bench-race";
    std::filesystem::create_directories(dir);
    // Each line starts with its time in seconds: the scene at 0, the throttle from 1, the quit at
    // 40.
    std::ofstream(dir / "drive.script") << "0 scene test_flat_road\n1 press butt_accel\n40 quit\n";
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        // Each iteration starts without the profile of the one before, so saved progress cannot
        // change the race.
        std::filesystem::remove_all(dir / "profile");
        app::Options options;
        options.headless = true;
        options.profile_dir = (dir / "profile").string();
        options.level = "test_flat_road";
        options.script_file = (dir / "drive.script").string();
        options.seconds = 60;
        options.seed = 1;
        app::GameRun run(options);
        // The stopwatch covers Run alone, not the setup above, whereas the benchmark's own time
        // includes both.
        auto start = std::chrono::steady_clock::now();
        run.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += run.report().ToJson()["sim_seconds"].get<double>();
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_ScriptedRaceToTheFinish)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
