#include "game/online/GhostRaceRecord.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "game/core/Main.h"
#include "game/online/DuelStart.h"
#include "game/online/ReplayController.h"
#include "game/online/SplineController.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

void GhostRaceRecord::Watch() {
    CarController* car = CarController::I.get();
    if (!car) return;
    if (CarController::is_play_with_ghost && ReplayController::current_replay) {
        ghost_race_ = true;
        player_ = ReplayController::current_replay->name;
        time_ = ReplayController::current_replay->time;
        ghost_path_ = ReplayController::current_replay->path;
    }
    if (CarController::is_started && !CarController::is_gameover && SplineController::I) {
        // Frames fall on whole ticks, so each whole second of the race is a frame of its own.
        const float elapsed = engine::Time::time() - car->start_time;
        if (elapsed + 1e-3f >= static_cast<float>(next_second_)) {
            const engine::Vector3 p = SplineController::I->transform()->position();
            track_.push_back(Point{next_second_, p.y, p.z});
            next_second_++;
        }
    }
    if (!CarController::is_gameover) return;
    // The race end settles its time a moment after the race is over: read it until the run ends.
    if (ghost_race_)
        result_ = CarController::is_finished && car->race_time > 0 && car->race_time < time_ ? "win" : "loss";
    // Whether the race end kept the race as the level's replay, and its path: the stored copy
    // while it waits for the server (it may be gone within the race end's own frame, when the
    // server answers at once), else the recording, which may hold a sample taken after the end.
    kept_ = car->is_new_record_time_in_ghost;
    const Level* level = Main::current_level.get();
    if (level && level->HasReplayPathTEMP()) {
        path_ = level->GetReplayPathTEMP();
        recorded_ = SIZE_MAX;
    } else if (recorded_ != SIZE_MAX && SplineController::path_recording.size() != recorded_) {
        recorded_ = SplineController::path_recording.size();
        path_ = ReplayController::GenerateJsonPath();
    }
    samples_ =
        path_.empty() ? 0 : (std::count(path_.begin(), path_.end(), ReplayController::split_char) + 1) / 3;
}

engine::Json GhostRaceRecord::GhostJson() const {
    if (!ghost_race_) return nullptr;
    engine::Json track = engine::Json::array();
    for (const Point& p : track_) track.push_back({{"t", p.t}, {"y", p.y}, {"z", p.z}});
    engine::Json ghost = {
        {"player", player_}, {"time", time_}, {"result", result_}, {"path", ghost_path_}, {"track", track}};
    // A duel adds its start: the countdown and when the race began.
    if (engine::Json duel = DuelStart::ReportJson(); !duel.is_null()) ghost["duel"] = duel;
    return ghost;
}

engine::Json GhostRaceRecord::ReplayJson() const {
    if (samples_ == 0) return nullptr;
    return {{"samples", samples_}, {"kept", kept_}, {"path", path_}};
}

}  // namespace game
