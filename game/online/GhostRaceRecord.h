#pragma once
// What a headless run reports of a race's replay and ghost: the path the race recorded (its
// samples and text, as the race end stores and uploads it) and, in a ghost race, whose ghost
// it was, its time, the win or loss, and where the ghost stood at each whole second of the race.
#include <string>
#include <vector>

#include "engine/io/JsonFwd.h"

namespace game {

class GhostRaceRecord {
public:
    // Every frame of a race, after the frame's updates.
    void Watch();
    // {player, time, result, path, track: [{t, y, z}], duel (a duel's start)}; null when the race
    // had no ghost.
    engine::Json GhostJson() const;
    // {samples, kept, path}: the path kept for upload (kept) or else the one recorded; null when
    // the race recorded nothing.
    engine::Json ReplayJson() const;

private:
    struct Point {
        int t;
        float y, z;
    };
    bool ghost_race_ = false;
    std::string player_;
    int time_ = 0;
    std::string result_;
    std::string ghost_path_;  // the path the ghost followed, as downloaded
    std::vector<Point> track_;
    int next_second_ = 0;
    size_t recorded_ = 0;  // the recorded samples path_ was written from; SIZE_MAX: the stored copy
    bool kept_ = false;
    size_t samples_ = 0;
    std::string path_;
};

}  // namespace game
