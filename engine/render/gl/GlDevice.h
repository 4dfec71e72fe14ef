#pragma once
// The OpenGL 3.3 core back-end. Needs a current context (the window makes one) for its whole
// life; no GL type leaves this header's implementation.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

namespace engine {

class GlDevice : public RenderDevice {
public:
    GlDevice();
    ~GlDevice() override;
    // Compiles the shaders; false (with the reason) when the context cannot run them.
    bool Init(std::string* error);

    void BeginFrame(int width, int height) override;
    void BeginCamera(const CameraPass& pass) override;
    void Draw(const MeshDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    void DrawParticles(const ParticleDraw& draw) override;
    void EndCamera() override;
    void EndFrame() override;

    // The frame drawn so far (the back buffer), rows top to bottom.
    Image ReadPixels() const;
    bool ReadBack(Image* out) override {
        *out = ReadPixels();
        return true;
    }

    // GL draw calls issued by every device so far (the benchmarks read it per frame).
    static uint64_t drawCalls();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
