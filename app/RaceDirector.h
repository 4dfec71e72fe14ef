#pragma once
// Starts the race a headless run asked for (--level, --car) once the garage is up, through
// the game's own race start, and keeps a record of every race for the report.
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/io/Json.h"
#include "game/online/GhostRaceRecord.h"
#include "game/vehicle/RaceStats.h"

namespace game {
class Menu;
}

namespace app {

struct RaceRecord {
    std::string level;
    int car = -1;
    bool started = false, finished = false, gameover = false;
    // The car's figures as it last showed them (distance, fuel, points, kills, hints, the end's
    // cause, and what the race end settled: coins, race time, distance counted). Until the car is
    // seen the tank reads empty rather than a car's authored start, and no kills are listed.
    game::RaceStats stats = Unseen();
    static game::RaceStats Unseen();
    float race_seconds = 0;
    double over_at = -1;  // game time the race was first seen over (a revive clears it)
    // The texts the hint labels came up with, in order, a refreshed text too ("COMBO (X3)" over
    // "COMBO (X2)"); the blood splash has no text and is left out.
    std::vector<std::string> hint_labels;
    // The results window's label texts by object name.
    std::vector<std::pair<std::string, std::string>> results;
    game::GhostRaceRecord ghost;  // the race's recorded path, and its ghost in a ghost race
    // The results upload the race end sent (the bridge's form without its digest); null before.
    engine::Json uploaded;
    int upload_base = 0;  // the bridge's upload count when the race began
    // A generated road: the part indexes built, in order (a special part as 100 + its index), and
    // for the random level its recorded draws as they are stored.
    std::vector<int> parts, recorded;
    engine::Json ToJson() const;
    engine::Json KillsJson() const;
    engine::Json ResultsJson() const;
};

class RaceDirector {
public:
    explicit RaceDirector(const Options& options) : options_(options) {}
    void Begin();     // registers for scene loads
    void EndFrame();  // follows the car of the race in progress
    void End();
    // Checks --level against the catalogue once the menu exists; false (with a message) when unknown.
    const std::vector<RaceRecord>& races() const { return races_; }
    const std::string& error() const { return error_; }

private:
    void OnSceneLoaded(int build_index, const std::string& name);
    void StartRequestedRace();
    void ChooseLevelsCar(game::Menu& menu);
    void WatchHintLabels(RaceRecord& r);

    Options options_;
    std::vector<RaceRecord> races_;
    bool race_requested_ = false;
    bool in_race_ = false;
    bool car_logged_ = false;
    int callback_ = 0;
    std::string error_;
    std::vector<std::string> label_texts_;  // per hint label: the text it showed last frame, "" when hidden
};

}  // namespace app
