// A race as a player sees it: a window under Xvfb on the virtual clock, so 60 frames to every
// 50 physics steps, reading where the car and the chase camera are drawn on every frame. The
// car's simulated pose stands still one frame in six; the drawn one must advance every frame at
// a steady pace, and the camera with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/WindowRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/DrawnPose.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/CarController.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
    float time, car_simulated, car_drawn, camera_drawn;
    bool finished;
};

// The window, with the car's and the camera's positions noted after every drawn frame.
class WatchedWindow : public app::RunFrontend {
public:
    explicit WatchedWindow(const app::Options& options) : window_(options) {}
    bool Open(const app::Options& options) override { return opened = window_.Open(options); }
    void EndFrame() override {
        window_.EndFrame();
        game::CarController* car = game::CarController::I.get();
        if (!car || !car->camtrans || engine::Time::time() < 3) return;
        const engine::Transform* body = car->transform();
        frames.push_back({engine::Time::time(), body->position().z, engine::DrawnPoses::Position(*body).z,
                          engine::DrawnPoses::Position(*car->camtrans.get()).z, car->is_finished});
    }
    void Close() override { window_.Close(); }

    bool opened = false;
    std::vector<Frame> frames;

private:
    app::WindowRun window_;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each frame's advance from the one before, through `of`.
template <class F>
std::vector<float> Advances(const std::vector<Frame>& frames, F of) {
    std::vector<float> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(of(frames[i]) - of(frames[i - 1]));
    return out;
}

// Every advance forward, and none more than `tolerance` (a share) off the mean of its two
// neighbours: a stalled frame (0) or a frame that carries a whole step (1.2 frames' worth)
// stands out, a car gaining speed smoothly does not.
void ExpectSteady(const std::vector<float>& advances, const char* what) {
    ASSERT_GE(advances.size(), 3u) << what;
    for (size_t i = 0; i < advances.size(); ++i) {
        EXPECT_GT(advances[i], 0.0f) << what << " stood still at frame " << i;
        if (i == 0 || i + 1 == advances.size()) continue;
        const float around = 0.5f * (advances[i - 1] + advances[i + 1]);
        EXPECT_LT(std::abs(advances[i] - around), 0.08f * around)
            << what << " jerks at frame " << i << ": " << advances[i - 1] << " " << advances[i] << " "
            << advances[i + 1];
    }
}

constexpr const char* kInnerEnv = "RR_SMOOTH_MOTION_INNER";

TEST(SmoothMotionTest, UnderXvfbAt60FramesASecondTheCarIsDrawnAdvancingEveryFrameAtASteadyPace) {
    if (!std::getenv(kInnerEnv)) {
        // The window needs a display: the test runs itself again under Xvfb.
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        const fs::path out = fs::temp_directory_path() / ("rr-smooth-" + std::to_string(::getpid()) + ".txt");
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        // In a sanitised build the display and GL libraries' own leaks at exit are not ours.
#if defined(__SANITIZE_ADDRESS__)
        const std::string no_leak_check = "ASAN_OPTIONS=detect_leaks=0 ";
#else
        const std::string no_leak_check;
#endif
        const std::string command = no_leak_check + std::string(kInnerEnv) +
                                    "=1 ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 640x360x24' " + self +
                                    " --gtest_filter=SmoothMotionTest.* >" + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        const std::string output = Read(out);
        fs::remove(out);
        if (output.find("Xvfb gave no display") != std::string::npos) GTEST_SKIP() << output;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "Xvfb gave no display";
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("rr-smooth-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "drive.txt") << "0 scene test_flat_road\n0.5 press butt_accel\n";
    engine::Application::Reset();
    app::Options options;
    options.profile_dir = (dir / "profile").string();
    options.level = "test_flat_road";
    options.script_file = (dir / "drive.txt").string();
    options.seconds = 9;
    options.seed = 1;
    options.fixed_step = true;  // the virtual clock: exactly 1/60 s a frame, however slow the drawing
    options.window_width = 640;
    options.window_height = 360;
    WatchedWindow window(options);
    app::GameRun run(options, &window);
    run.Run();
    fs::remove_all(dir);
    if (!window.opened) GTEST_SKIP() << "Xvfb gave no display: the window did not open";
    // Three seconds of driving at 60 frames a second.
    ASSERT_GE(window.frames.size(), 150u)
        << "from " << (window.frames.empty() ? 0 : window.frames.front().time) << " s to "
        << (window.frames.empty() ? 0 : window.frames.back().time) << " s, finished "
        << (window.frames.empty() ? 0 : window.frames.back().finished);

    // The simulation itself moves in 50 Hz steps: some frames have no step at all.
    const std::vector<float> simulated =
        Advances(window.frames, [](const Frame& f) { return f.car_simulated; });
    int stalled = 0;
    for (float advance : simulated) stalled += advance == 0 ? 1 : 0;
    EXPECT_GE(stalled, static_cast<int>(simulated.size()) / 6 - 1);

    ExpectSteady(Advances(window.frames, [](const Frame& f) { return f.car_drawn; }), "the car");
    ExpectSteady(Advances(window.frames, [](const Frame& f) { return f.camera_drawn; }), "the camera");
}

}  // namespace
