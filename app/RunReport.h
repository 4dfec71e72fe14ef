#pragma once
// The JSON report of a run: what happened, for tests, benchmarks and tools.
//   scenes        names loaded, in order
//   frames        frames run
//   sim_seconds   unscaled seconds simulated
//   game_seconds  scaled game time at the end
//   wall_seconds  real seconds the run took (not deterministic)
//   log           every log line {t, level, text}
//   profile       every key of the profile, sorted, each {kind, value}
//   race, races   the last race and every race of the run: level, car, started, finished,
//                 gameover, end, distance, max_speed_kmh, fuel, nitro, gun_ammo, points,
//                 total_flips, race_seconds, hints, zombies_kill, kills (by zombie type),
//                 birds_kill, pumpkins_kill, revive_offered, final_coins, race_time
//                 (hundredths), new_distance, results (the results window's labels by name),
//                 parts (a generated road's part indexes, a special part as 100 + index) and
//                 recorded (the random level's recorded draws), replay (the path the race
//                 recorded: {samples, path}, or null) and ghost (in a ghost race: {player, time,
//                 result "win" or "loss", track: the ghost's {t, y, z} at each whole second})
//   timeline      pauses, resumes, race start and race end, each {t, event} (RunTimeline.h)
//   windows       every change of the current window, each {t, window, child} (RunWindows.h)
//   world_hash    a hash of every rigid body's pose at the end
//   exit          the exit code
#include <string>
#include <vector>

#include "app/RaceDirector.h"
#include "app/RunTimeline.h"
#include "app/RunWindows.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace app {

class RunReport {
public:
    void Begin();  // starts capturing log lines and scene loads
    void End();    // the run's values are taken here; the report keeps them after the world goes
    void set_exit(int code) { exit_code_ = code; }
    void set_frames(int frames) { frames_ = frames; }
    void set_races(std::vector<RaceRecord> races) { races_ = std::move(races); }
    void set_wall_seconds(double seconds) { wall_seconds_ = seconds; }
    void AddScene(const std::string& name) { scenes_.push_back(name); }
    void SampleFrame() {
        timeline_.Sample();
        windows_.Sample();
    }
    const std::vector<std::string>& scenes() const { return scenes_; }

    engine::Json ToJson() const;  // the values taken at End, or the live ones before it
    std::string Dump() const;     // ToJson as indented text
    static std::string WorldHash();
    bool WriteTo(const std::string& file) const;

private:
    std::vector<std::string> scenes_;
    std::vector<engine::LogEntry> log_;
    std::vector<RaceRecord> races_;
    RunTimeline timeline_;
    RunWindows windows_;
    int frames_ = 0;
    double wall_seconds_ = 0;
    int exit_code_ = 0;
    engine::Json snapshot_;
    engine::Json Live() const;
    int log_sink_ = 0;
    int scene_callback_ = 0;
};

}  // namespace app
