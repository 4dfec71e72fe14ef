#pragma once
// The timed duel: the selected level raced against the chosen replay in the level's own car,
// started straight from the map's level panel. The race waits for a start time a few seconds
// after the car stands in its level, counts down to it, and shows "   GO   " when the throttle
// starts the race there; the ghost's win or loss decides the duel, and the run returns to the
// title menu.
#include <string>
#include <vector>

#include "engine/io/JsonFwd.h"

namespace game {

class Menu;

class DuelStart {
public:
    static constexpr int kCountdownSeconds = 3;

    // The panel's duel button. With a replay chosen and its path downloaded: both ghost and duel
    // flags on, the start time cleared, and `Menu::StartRaceGo` with the level's index; true when
    // it started. Otherwise the replay title blinks as for the ghost GO.
    static bool Begin(Menu& menu);
    // Every frame: once a duel's car stands in its level, the start time becomes now plus the
    // countdown, and each whole second before it shows the seconds left.
    static void Tick();
    // {level, opponent, start_time, countdown: [{text, t}], started_at}; null without a duel in
    // this run.
    static engine::Json ReportJson();
    static void ResetStatics();
};

}  // namespace game
