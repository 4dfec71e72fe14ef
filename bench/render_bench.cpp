// A rendered race frame at 1280x720 in a real window (under Xvfb, Mesa's software renderer):
// the time from one shown frame to the next (the game's frame plus drawing and the swap), and
// the process's peak memory. Run it as `xvfb-run -a -s "-screen 0 1280x720x24" rr_bench
// --benchmark_filter=Rendered`; without a display it is skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/GameRun.h"
#include "app/WindowRun.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// The window, with a stopwatch on every frame once the race is under way.
class TimedWindow : public app::RunFrontend {
public:
    explicit TimedWindow(const app::Options& options) : window_(options) {}
    bool Open(const app::Options& options) override { return opened_ = window_.Open(options); }
    void EndFrame() override {
        window_.EndFrame();
        auto now = std::chrono::steady_clock::now();
        // The first seconds load the level and start the race; they are not race frames.
        if (engine::Time::unscaledTime() > kWarmUpSeconds && started_)
            frames_ms.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        started_ = true;
        last_ = now;
    }
    void Close() override { window_.Close(); }
    bool opened() const { return opened_; }

    static constexpr double kWarmUpSeconds = 3.0;
    std::vector<double> frames_ms;

private:
    app::WindowRun window_;
    bool opened_ = false, started_ = false;
    std::chrono::steady_clock::time_point last_;
};

void BM_RenderedRaceFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to measure a rendered frame");
        return;
    }
    engine::Log::SetEcho(false);
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto dir = std::filesystem::temp_directory_path() / "rr-bench-render";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "drive.script") << "0 scene test_flat_road\n0.5 press butt_accel\n";
    std::vector<double> all;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "profile");
        app::Options options;
        options.profile_dir = (dir / "profile").string();
        options.level = "test_flat_road";
        options.script_file = (dir / "drive.script").string();
        options.seconds = 9;
        options.seed = 1;
        options.window_width = 1280;
        options.window_height = 720;
        TimedWindow window(options);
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
    }
    if (all.empty()) return;
    std::sort(all.begin(), all.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["median_ms"] = all[all.size() / 2];
    state.counters["p90_ms"] = all[all.size() * 9 / 10];
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RenderedRaceFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
