#pragma once
// One run of the game: sets the engine up from the options, plays the loader scene and
// the frames that follow, and writes the report on every way out.
#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/RaceDirector.h"
#include "app/RunReport.h"

namespace app {

// What a windowed run adds to the headless one (app/WindowRun.h).
class RunFrontend {
public:
    virtual ~RunFrontend() = default;
    // Once the engine is set up, before the first scene loads; false keeps the run headless.
    virtual bool Open(const Options& options) = 0;
    // After every frame: show it, keep the frame rate.
    virtual void EndFrame() = 0;
    // When the run ends, before the world is torn down.
    virtual void Close() = 0;
};

class GameRun {
public:
    explicit GameRun(Options options, RunFrontend* frontend = nullptr)
        : options_(std::move(options)), frontend_(frontend) {}
    int Run();
    const RunReport& report() const { return report_; }

private:
    int SetUp();  // 0, or the exit code of a run that cannot start
    void Loop();
    void TearDown();
    void CheckLevelScene();

    Options options_;
    RunReport report_;
    RaceDirector director_{options_};
    InputScript script_;
    Autopilot autopilot_{nullptr};  // --autopilot; its inner source is the script when there is one
    int script_callback_ = 0;
    int level_callback_ = 0;
    int check_level_at_ = -1;  // the frame a level scene just loaded is checked at
    bool unraceable_ = false;
    bool level_empty_ = false;
    RunFrontend* frontend_;  // null for a headless run
    int frames_ = 0;
};

}  // namespace app
