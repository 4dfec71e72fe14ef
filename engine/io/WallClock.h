#pragma once
// The local calendar time the game sees. A player's run reads the system clock; a headless
// run starts at a fixed date (--now) and moves with the virtual clock, so it is repeatable.
#include <optional>

#include "engine/io/DateTime.h"

namespace engine {

class WallClock {
public:
    static DateTime Now();
    // From now on: `start` plus the engine's real time since start-up.
    static void FixStart(const DateTime& start);
    static void UseSystemClock();
    static bool IsFixed();
};

}  // namespace engine
