#pragma once
// What the last frame cost the renderer, for an on-screen counter: the back-end records each
// frame's draw calls when it ends the frame (a device that draws nothing records none).
#include <cstdint>

namespace engine {

class FrameStats {
public:
    static void RecordFrame(uint64_t draw_calls);
    static uint64_t lastDrawCalls();
    static void Reset();
};

}  // namespace engine
