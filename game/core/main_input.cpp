// Main: how the scrolling widgets read a finger.
#include "engine/input/Input.h"
#include "game/core/Main.h"

namespace game {

// One place to correct a platform whose touch deltas come scaled or late; ours come in
// pixels per frame from the input step and need nothing.
engine::Vector2 Main::FixTouchDelta(const engine::Touch& touch) {
    return touch.deltaPosition;
}

}  // namespace game
