#pragma once
// The cloud-save snapshot the results upload carries: a flat JSON object of profile keys with
// their integer values ({"gf":5,"co":250}), and the reading of the server's copy.
#include <map>
#include <optional>
#include <string>

namespace game {

struct BridgeSaves {
    // The snapshot of the current profile, in the order the server and older builds expect:
    // achievements, cars with their upgrades, levels by the menu's order, help pages, then the
    // global fuel, coins, rate-me and cheat marks. Keys the profile lacks are left out.
    static std::string Snapshot();
    // The server's snapshot as key -> value; nullopt for a text that is no flat object of
    // integers (the reader's message in `error`).
    static std::optional<std::map<std::string, int>> Read(const std::string& json,
                                                          std::string* error = nullptr);
    // The same, empty when unreadable.
    static std::map<std::string, int> Parse(const std::string& json);
};

// The last results upload the bridge sent (its form without the digest), numbered, for the run
// report to say what a race end sent.
struct ResultsUpload {
    int sequence = 0;
    std::map<std::string, std::string> fields;
};
ResultsUpload& LastResultsUpload();

}  // namespace game
