#pragma once
// The cloud-save snapshot the results upload carries: a flat JSON object of profile keys with
// their integer values ({"co":120,"l1":830}), and the reading of the server's copy.
#include <map>
#include <string>

namespace game {

struct BridgeSaves {
    // The snapshot of the current profile: level points and attempts by the menu's level order,
    // the cars owned, then the global fuel, coins, rate-me and cheat marks; absent keys skipped.
    static std::string Snapshot();
    // The server's snapshot as key -> value; a text that is no flat object of integers is empty.
    static std::map<std::string, int> Parse(const std::string& json);
};

}  // namespace game
