// A rendered race frame at 1280x720 in a real window (under Xvfb, Mesa's software renderer):
// the time from one shown frame to the next (the game's frame plus drawing and the swap), the
// GL draw calls per frame and the process's peak memory. Run it as `xvfb-run -a -s "-screen 0
// 1280x720x24" rr_bench --benchmark_filter=Rendered`; without a display it is skipped. The flat
// road runs under the game's own frame cap; level 3 runs with the cap lifted (the benchmark's
// argument), so its figure is what a frame costs, not what the cap allows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/GameRun.h"
#include "app/WindowRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/gl/GlDevice.h"

namespace {

// The window, with a stopwatch on every frame once the race is under way.
class TimedWindow : public app::RunFrontend {
public:
    TimedWindow(const app::Options& options, double warm_up_seconds, bool uncapped)
        : window_(options), warm_up_seconds_(warm_up_seconds), uncapped_(uncapped) {}
    bool Open(const app::Options& options) override { return opened_ = window_.Open(options); }
    void EndFrame() override {
        // The game asks for its frame rate at start-up; the benchmark lifts it frame by frame.
        if (uncapped_) engine::Application::SetTargetFrameRate(0);
        window_.EndFrame();
        auto now = std::chrono::steady_clock::now();
        const double cpu = ProcessCpuMs();
        const uint64_t draws = engine::GlDevice::drawCalls();
        // The first seconds load the level and start the race; they are not race frames.
        if (engine::Time::unscaledTime() > warm_up_seconds_ && started_) {
            frames_ms.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
            draw_calls.push_back(static_cast<double>(draws - last_draws_));
            cpu_ms.push_back(cpu - last_cpu_);
        }
        started_ = true;
        last_ = now;
        last_draws_ = draws;
        last_cpu_ = cpu;
    }
    void Close() override { window_.Close(); }
    bool opened() const { return opened_; }

    std::vector<double> frames_ms;
    std::vector<double> draw_calls;
    // The CPU time of every thread of the process (the software rasteriser's too) per frame:
    // steadier than the wall clock on a busy machine.
    std::vector<double> cpu_ms;

private:
    app::WindowRun window_;
    double warm_up_seconds_;
    bool uncapped_;
    bool opened_ = false, started_ = false;
    std::chrono::steady_clock::time_point last_;
    uint64_t last_draws_ = 0;
    double last_cpu_ = 0;

    static double ProcessCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};

struct RenderedRace {
    std::string level;
    std::string script;  // text of the script
    double seconds;
    double warm_up_seconds;
    bool uncapped;
    int gfx = -1;  // the profile's graphics quality (0 LOW, 1 HIGH, 2 ULTRA); -1 the game's default
};

void MeasureRenderedRace(benchmark::State& state, const RenderedRace& race) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to measure a rendered frame");
        return;
    }
    engine::Log::SetEcho(false);
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto dir = std::filesystem::temp_directory_path() / "rr-bench-render";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "drive.script") << race.script;
    std::vector<double> all, draws, cpu;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "profile");
        engine::Application::Reset();  // the last run's quit would end this one at once
        app::Options options;
        options.profile_dir = (dir / "profile").string();
        options.level = race.level;
        options.script_file = (dir / "drive.script").string();
        options.seconds = race.seconds;
        options.seed = 1;
        options.window_width = 1280;
        options.window_height = 720;
        if (race.gfx >= 0) options.set_prefs.push_back("GFX=" + std::to_string(race.gfx));
        TimedWindow window(options, race.warm_up_seconds, race.uncapped);
        app::GameRun run(options, &window);
        run.Run();
        if (!window.opened()) {
            state.SkipWithError("the window did not open");
            return;
        }
        double total = 0;
        for (double ms : window.frames_ms) total += ms;
        state.SetIterationTime(total / 1000.0 / std::max<size_t>(1, window.frames_ms.size()));
        all.insert(all.end(), window.frames_ms.begin(), window.frames_ms.end());
        draws.insert(draws.end(), window.draw_calls.begin(), window.draw_calls.end());
        cpu.insert(cpu.end(), window.cpu_ms.begin(), window.cpu_ms.end());
    }
    if (all.empty()) return;
    std::sort(all.begin(), all.end());
    std::sort(draws.begin(), draws.end());
    std::sort(cpu.begin(), cpu.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["median_ms"] = all[all.size() / 2];
    state.counters["p90_ms"] = all[all.size() * 9 / 10];
    state.counters["draw_calls"] = draws[draws.size() / 2];
    state.counters["cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RenderedRaceFrame(benchmark::State& state) {
    MeasureRenderedRace(state,
                        {"test_flat_road", "0 scene test_flat_road\n0.5 press butt_accel\n", 9, 3, false});
}
BENCHMARK(BM_RenderedRaceFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Level 3 from the garage, the throttle held from the start of the race.
void BM_RenderedLevel3Frame(benchmark::State& state) {
    MeasureRenderedRace(state, {"3", "0 scene level_3\n1 press butt_accel\n", 14, 4.5, state.range(0) != 0});
}
BENCHMARK(BM_RenderedLevel3Frame)
    ->ArgName("uncapped")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The same level 3 frame at each graphics quality (uncapped): what LOW saves and ULTRA costs.
void BM_RenderedLevel3Quality(benchmark::State& state) {
    MeasureRenderedRace(state, {"3", "0 scene level_3\n1 press butt_accel\n", 14, 4.5, true,
                                static_cast<int>(state.range(0))});
}
BENCHMARK(BM_RenderedLevel3Quality)
    ->ArgName("gfx")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
