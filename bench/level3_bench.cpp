// Level 3 (the winter level) raced headless through the program's own run with the story
// script kept for it, from a fresh profile: how many simulated seconds one wall-clock second
// buys. The argument multiplies the level's zombies (each one gets company a few metres further
// on), so the runs at 1, 3 and 10 show what one more zombie costs per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/render/RendererIndex.h"
#include "engine/render/Visibility.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// The game's own content folder, as it was before a run pointed the resources elsewhere.
const fs::path& GameContent() {
    static const fs::path root = engine::Resources::ContentRoot();
    return root;
}

// A content folder that is the game's own but for a level 3 with `factor` times its zombies.
fs::path ContentWithZombies(int factor, int* zombies) {
    const fs::path& source = GameContent();
    const fs::path dir = fs::temp_directory_path() / ("rr-bench-zombies-" + std::to_string(factor));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(source / "scenes"))
        if (entry.path().filename() != "level_3.json")
            fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename());

    std::ifstream in(source / "scenes" / "level_3.json");
    engine::Json scene = engine::Json::parse(in);
    engine::Json& objects = scene["objects"];
    int next_id = 0;
    for (const auto& o : objects) next_id = std::max(next_id, o["id"].get<int>());
    engine::Json added = engine::Json::array();
    *zombies = 0;
    for (const auto& o : objects) {
        if (!o.contains("template") || o["template"].get<std::string>().rfind("zombie_", 0) != 0) continue;
        ++*zombies;
        for (int copy = 1; copy < factor; ++copy) {
            engine::Json twin = o;
            twin["id"] = ++next_id;
            twin["transform"]["position"][2] = o["transform"]["position"][2].get<float>() + 2.5f * copy;
            added.push_back(twin);
            ++*zombies;
        }
    }
    for (auto& twin : added) objects.push_back(twin);
    std::ofstream(dir / "scenes" / "level_3.json") << scene.dump();
    return dir;
}

// The cost of a frame at each factor, so the later runs can say what a zombie adds.
std::map<int, std::pair<int, double>>& FrameCosts() {
    static std::map<int, std::pair<int, double>> costs;  // factor -> zombies, µs per frame
    return costs;
}

void BM_Level3Race(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int factor = static_cast<int>(state.range(0));
    int zombies = 0;
    const fs::path content = ContentWithZombies(factor, &zombies);
    const fs::path dir = fs::temp_directory_path() / "rr-bench-level3";
    fs::create_directories(dir);
    double simulated = 0, wall = 0, frames = 0;
    const uint64_t passes_before = engine::Visibility::stats().passes;
    const uint64_t candidates_before = engine::Visibility::stats().all_candidates;
    const uint64_t measured_before = engine::RendererIndex::Get().stats().measured;
    bool finished = true;
    for (auto _ : state) {
        fs::remove_all(dir / "profile");
        engine::Application::Reset();  // the last run's quit would end this one at once
        app::Options options;
        options.headless = true;
        options.profile_dir = (dir / "profile").string();
        options.content_dir = content.string();
        options.level = "3";
        options.script_file = (GameContent().parent_path() / "tests/scripts/level_3.txt").string();
        options.seconds = 100;
        options.seed = 3;
        options.now = "6/15/2026 10:00:00 AM";
        app::GameRun run(options);
        auto start = std::chrono::steady_clock::now();
        run.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::Json report = run.report().ToJson();
        simulated += report["sim_seconds"].get<double>();
        frames += report["frames"].get<double>();
        const engine::Json& race = report["race"];
        finished = finished && race.is_object() && race["end"] == "finish";
    }
    // With one set of zombies the script reaches the finish; a crowd may stop the car earlier,
    // which is still a race run to its end.
    if (factor == 1 && !finished) state.SkipWithError("the level 3 script no longer reaches the finish");
    const double frame_us = frames > 0 ? wall / frames * 1e6 : 0;
    FrameCosts()[factor] = {zombies, frame_us};
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["zombies"] = zombies;
    state.counters["us_per_frame"] = frame_us;
    // What the visibility pass looked at: renderers tested and boxes measured again per pass.
    const double passes = static_cast<double>(engine::Visibility::stats().passes - passes_before);
    if (passes > 0) {
        state.counters["tested_per_pass"] =
            static_cast<double>(engine::Visibility::stats().all_candidates - candidates_before) / passes;
        state.counters["measured_per_pass"] =
            static_cast<double>(engine::RendererIndex::Get().stats().measured - measured_before) / passes;
    }
    if (auto one = FrameCosts().find(1);
        one != FrameCosts().end() && factor > 1 && zombies > one->second.first)
        state.counters["us_per_extra_zombie_frame"] =
            (frame_us - one->second.second) / (zombies - one->second.first);
    engine::Resources::SetContentRoot(GameContent());
    fs::remove_all(content);
}
BENCHMARK(BM_Level3Race)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
