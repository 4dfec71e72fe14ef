#include "engine/render/FrameStats.h"

namespace engine {
namespace {

uint64_t g_last_draw_calls = 0;

}  // namespace

void FrameStats::RecordFrame(uint64_t draw_calls) {
    g_last_draw_calls = draw_calls;
}

uint64_t FrameStats::lastDrawCalls() {
    return g_last_draw_calls;
}

void FrameStats::Reset() {
    g_last_draw_calls = 0;
}

}  // namespace engine
