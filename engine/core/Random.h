#pragma once
// One global generator for the whole game. Our own algorithm (xoshiro128**) rather than the
// standard distributions, so a seeded run draws the same numbers on every compiler.
#include <cstdint>

namespace engine {

class Random {
public:
    // a <= x < b; b <= a gives a.
    static int Range(int a, int b);
    // a <= x <= b (either order).
    static float Range(float a, float b);
    // 0 <= value <= 1
    static float value();
    // a <= x < b from a second stream, for what only decorates the screen (a loading hint): its
    // draws never move the game's own sequence, so a seeded race repeats whatever the interface
    // showed before it. Seeded along with the game's stream.
    static int CosmeticRange(int a, int b);
    static void InitState(uint32_t seed);
    // Seeds from the system's entropy; what a player's run does at start.
    static void Randomize();
};

}  // namespace engine
