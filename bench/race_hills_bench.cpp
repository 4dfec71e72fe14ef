// A whole scripted headless race over the hills (run-up, a flip over the kicker, the climb, the
// finish) through the program's own run: how many simulated seconds one wall-clock second buys.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

void BM_ScriptedRaceOverTheHills(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / "rr-bench-hills";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "hills.script") << "0 scene test_hills\n2 press butt_accel\n8 press butt_tilt_right\n"
                                           "9.5 release butt_tilt_right\n24 quit\n";
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "profile");
        // The last run's quit request would end this one before its first frame.
        engine::Application::Reset();
        app::Options options;
        options.headless = true;
        options.profile_dir = (dir / "profile").string();
        options.level = "test_hills";
        options.script_file = (dir / "hills.script").string();
        options.seconds = 40;
        options.seed = 1;
        app::GameRun run(options);
        auto start = std::chrono::steady_clock::now();
        run.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::Json report = run.report().ToJson();
        simulated += report["sim_seconds"].get<double>();
        // A race that no longer reaches the finish (or flips) measures something else.
        const engine::Json& race = report["race"];
        if (!race.is_object() || race["end"].get<std::string>() != "finish" ||
            race["total_flips"].get<int>() != 1) {
            state.SkipWithError("the scripted race no longer flips over the kicker and finishes");
            break;
        }
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_ScriptedRaceOverTheHills)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
