#pragma once
// The server configuration text ("60|x|x|30|x|1|0"): fields split at "|". Reading it is apart
// from applying it, so what each field does can be checked on its own.
#include <optional>
#include <string>
#include <vector>

#include "game/core/Platform.h"

namespace game {

struct ServerConfig {
    std::optional<int> adv_interval;  // field 0, seconds between interstitials
    std::optional<int> fuel_max;      // field 3, only on the builds that take it from the server
    std::optional<bool> smart_rate_me;
    std::optional<bool> cross_promo;
    std::vector<std::string> errors;  // "Fail with parse [0]: <field>"

    static ServerConfig Parse(const std::string& text, SN_PLATFORM platform = kBuildPlatform);
    // Applies the fields to the fuel pool, the menu's rate-me kind and the cross-promotion.
    void Apply() const;
};

}  // namespace game
