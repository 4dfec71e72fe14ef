#pragma once
// Which window the player sees, over the run: every change of the current top-level window or
// of the child window over it, each {t, window, child} at unscaled time (child "" when none).
// Sampled once per frame, after the frame.
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace app {

class RunWindows {
public:
    struct Change {
        double t = 0;
        std::string window;
        std::string child;
    };

    void Sample();
    const std::vector<Change>& changes() const { return changes_; }
    engine::Json ToJson() const;

private:
    std::vector<Change> changes_;
};

}  // namespace app
