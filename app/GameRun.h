#pragma once
// One run of the game: sets the engine up from the options, plays the loader scene and
// the frames that follow, and writes the report on every way out.
#include "app/Options.h"
#include "app/RunReport.h"

namespace app {

class GameRun {
public:
    explicit GameRun(Options options) : options_(std::move(options)) {}
    int Run();
    const RunReport& report() const { return report_; }

private:
    bool SetUp();
    void Loop();
    void TearDown();

    Options options_;
    RunReport report_;
    int frames_ = 0;
};

}  // namespace app
