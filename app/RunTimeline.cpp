#include "app/RunTimeline.h"

#include "engine/core/Time.h"
#include "game/device/MyAdvertising.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"

namespace app {

void RunTimeline::Sample() {
    const double now = engine::Time::unscaledTime();
    const bool stopped = engine::Time::timeScale() == 0;
    if (stopped != stopped_) {
        const char* what = !stopped                         ? "resume"
                           : game::Menu::is_paused          ? "pause"
                           : game::Menu::is_tutorial_paused ? "tutorial_pause"
                                                            : "stop";
        events_.push_back({now, what, {}});
        stopped_ = stopped;
    }
    const bool started = game::CarController::I && game::CarController::is_started;
    if (started && !started_) events_.push_back({now, "race_start", {}});
    started_ = started;
    const bool over = game::CarController::I && game::CarController::is_gameover;
    if (over && !over_) events_.push_back({now, "race_over", {}});
    over_ = over;
    if (const game::MyAdvertising* ads = game::MyAdvertising::I()) {
        for (; adverts_ < ads->shown().size(); ++adverts_) {
            const auto& shown = ads->shown()[adverts_];
            events_.push_back(
                {shown.t, std::string("advert_") + game::AdFormatName(shown.format), shown.placement});
        }
    }
}

engine::Json RunTimeline::ToJson() const {
    engine::Json j = engine::Json::array();
    for (const auto& e : events_) {
        engine::Json entry = {{"t", e.t}, {"event", e.event}};
        if (!e.placement.empty()) entry["placement"] = e.placement;
        j.push_back(std::move(entry));
    }
    return j;
}

}  // namespace app
