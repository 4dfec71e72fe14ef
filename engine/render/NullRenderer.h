#pragma once
// The headless back-end: takes the same draw calls as the window and draws nothing. It keeps
// counts, so a headless run can still tell what would have been drawn.
#include "engine/render/RenderSystem.h"

namespace engine {

class NullRenderer : public RenderDevice {
public:
    void BeginFrame(int, int) override { ++frames_; }
    void BeginCamera(const CameraPass&) override { ++cameras_; }
    void Draw(const MeshDraw&) override { ++draws_; }
    void DrawText(const TextDraw&) override { ++texts_; }
    void EndFrame() override {}

    long frames() const { return frames_; }
    long cameras() const { return cameras_; }
    long draws() const { return draws_; }
    long texts() const { return texts_; }

private:
    long frames_ = 0, cameras_ = 0, draws_ = 0, texts_ = 0;
};

}  // namespace engine
