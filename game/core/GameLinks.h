#pragma once
// The addresses the interface opens in the browser (the video channel, the community pages, the
// privacy policy, the store page). Their defaults are content (data/links.json); the player's
// rotten-road.ini may override each in its [links] section, e.g. `main_discord=https://...`.
#include <string>

namespace game {

class GameLinks {
public:
    // The address for a link name; empty when none is configured.
    static std::string Address(const std::string& name);
    // Opens the named link in the desktop's browser; an unconfigured link opens nothing.
    static void Open(const std::string& name);
};

}  // namespace game
