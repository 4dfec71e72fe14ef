#pragma once
// The run's time line: what the player would notice, with the unscaled time it happened at.
//   "pause" (the pause window), "tutorial_pause" (a help page stops the race), "stop" (time
//   stands still for another reason, such as the moment before a race scene loads), "resume",
//   "race_start", "race_over". Sampled once per frame, after the frame.
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace app {

class RunTimeline {
public:
    struct Event {
        double t = 0;
        std::string event;
    };

    void Sample();
    void Reset() { *this = RunTimeline{}; }
    const std::vector<Event>& events() const { return events_; }
    engine::Json ToJson() const;

private:
    std::vector<Event> events_;
    bool stopped_ = false;
    bool started_ = false;
    bool over_ = false;
};

}  // namespace app
