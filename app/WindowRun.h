#pragma once
// A windowed run: the game on the real clock in an SDL window, drawn by the OpenGL back-end.
// Without a display it says so and plays the headless run instead.
#include <chrono>
#include <memory>

#include "app/GameRun.h"
#include "app/Options.h"

namespace engine {
class GlDevice;
class RenderSystem;
class SdlWindow;
}  // namespace engine

namespace app {

class WindowRun : public RunFrontend {
public:
    explicit WindowRun(Options options);
    ~WindowRun() override;
    int Run();

    bool Open(const Options& options) override;
    void EndFrame() override;
    void Close() override;

private:
    Options options_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::RenderSystem> render_;
    engine::GlDevice* device_ = nullptr;  // owned by render_
    std::chrono::steady_clock::time_point frame_start_;
};

}  // namespace app
