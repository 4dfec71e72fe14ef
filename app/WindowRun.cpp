#include "app/WindowRun.h"

#include <iostream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// How often a window without focus still runs its frames: it keeps its events flowing but
// leaves the machine alone.
constexpr auto kUnfocusedFrame = std::chrono::milliseconds(100);
constexpr auto kFixedFrame =
    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / 60));

}  // namespace

WindowRun::WindowRun(Options options) : options_(std::move(options)) {}

WindowRun::~WindowRun() {
    Close();
}

int WindowRun::Run() {
    GameRun run(options_, this);
    return run.Run();
}

bool WindowRun::Open(const Options& options) {
    engine::WindowSettings settings;
    settings.width = options.window_width;
    settings.height = options.window_height;
    std::string error;
    window_ = engine::SdlWindow::Open(settings, &error);
    auto device = std::make_unique<engine::GlDevice>();
    if (window_ && !device->Init(&error)) {
        device.reset();  // its GL objects go while the context still exists
        window_.reset();
    }
    if (!window_) {
        engine::Log::Warning("No window: " + error);
        std::cerr << "rotten-road: no window could open (" << error
                  << "); running the headless game and printing its report.\n";
        return false;
    }
    engine::Log::Info("Window open at " + std::to_string(window_->width()) + "x" +
                      std::to_string(window_->height()) + ", OpenGL " + window_->glVersion());
    engine::Application::SetHeadless(false);
    // A fixed-step window keeps the headless run's virtual clock: the same frames, drawn.
    if (!options.fixed_step) engine::Time::SetClock(std::make_unique<engine::RealClock>());
    device_ = device.get();
    render_ = std::make_unique<engine::RenderSystem>(std::move(device));
    engine::World::Get().AddSystem(render_.get());
    engine::ScreenCapture::SetAvailable(true);  // the GL device reads its pixels back
    // Mappings for controllers SDL does not know, as SDL_GameControllerDB writes them.
    engine::SdlWindow::LoadControllerMappings(
        (engine::Application::persistentDataPath() / "gamecontrollerdb.txt").string());
    engine::Input::SetSource(window_.get());
    engine::Input::SetPadSource(window_.get());
    frame_start_ = std::chrono::steady_clock::now();
    return true;
}

void WindowRun::EndFrame() {
    if (!window_) return;
    window_->SwapBuffers();
    // A scripted run reads its input from the script, but the window still has to answer its
    // own events (closing, resizing, focus, full screen).
    if (!options_.script_file.empty()) window_->HandleEvents();
    // Vsync paces most displays; the target frame rate caps the rest.
    auto frame = std::chrono::steady_clock::duration::zero();
    if (options_.fixed_step && options_.paced)
        frame = kFixedFrame;  // the virtual clock's frame, waited out: the mixer plays in real time
    else if (options_.fixed_step)
        frame = std::chrono::steady_clock::duration::zero();  // as fast as the frames are drawn
    else if (!window_->focused())
        frame = kUnfocusedFrame;
    else if (engine::Application::targetFrameRate() > 0)
        frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / engine::Application::targetFrameRate()));
    auto next = frame_start_ + frame;
    if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
    frame_start_ = std::chrono::steady_clock::now();
}

void WindowRun::Close() {
    if (!window_) return;
    if (render_ && !options_.screenshot_file.empty()) {
        // The back buffer is gone after a swap, so draw the last state once more and read it.
        render_->Render();
        engine::Image image = device_->ReadPixels();
        if (engine::WritePng(image, options_.screenshot_file))
            engine::Log::Info("Screenshot saved to " + options_.screenshot_file);
    }
    engine::Input::SetSource(nullptr);
    engine::Input::SetPadSource(nullptr);
    engine::ScreenCapture::Reset();
    if (render_) engine::World::Get().RemoveSystem(render_.get());
    render_.reset();  // its GL objects go while the context still exists
    device_ = nullptr;
    window_.reset();
}

}  // namespace app
