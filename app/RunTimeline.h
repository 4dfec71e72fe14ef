#pragma once
// The run's time line: what the player would notice, with the unscaled time it happened at.
//   "pause" (the pause window), "tutorial_pause" (a help page stops the race), "stop" (time
//   stands still for another reason, such as the moment before a race scene loads), "resume",
//   "race_start", "race_over", and each advert that reached the screen: "advert_interstitial",
//   "advert_rewarded", "advert_banner" with its placement. Sampled once per frame, after the frame.
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace app {

class RunTimeline {
public:
    struct Event {
        double t = 0;
        std::string event;
        std::string placement;  // adverts: where it showed ("Garage", "RestartPause", a reward)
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
    size_t adverts_ = 0;
};

}  // namespace app
