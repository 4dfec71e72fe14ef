#pragma once
// One sample of a race path: where the car was in the driving plane and how it was pitched.
// A ghost always moves in the plane x = 0, so x is not kept.
#include <cstdint>

namespace game {

struct CarPath {
    float y = 0;    // height of the car's position, world units
    float z = 0;    // distance along the level (world z)
    int16_t a = 0;  // pitch in whole degrees, 0 to 359

    bool operator==(const CarPath&) const = default;
};

}  // namespace game
