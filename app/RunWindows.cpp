#include "app/RunWindows.h"

#include "engine/core/Time.h"
#include "game/ui/Menu.h"

namespace app {

void RunWindows::Sample() {
    std::string window = game::Menu::CurrentWindowName();
    std::string child = game::Menu::CurrentChildName();
    if (!changes_.empty() && changes_.back().window == window && changes_.back().child == child) return;
    if (changes_.empty() && window.empty() && child.empty()) return;
    changes_.push_back({engine::Time::unscaledTime(), std::move(window), std::move(child)});
}

engine::Json RunWindows::ToJson() const {
    engine::Json j = engine::Json::array();
    for (const auto& c : changes_) j.push_back({{"t", c.t}, {"window", c.window}, {"child", c.child}});
    return j;
}

}  // namespace app
