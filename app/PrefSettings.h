#pragma once
// --set-pref KEY=VALUE: profile values put in place before anything starts, each of the
// kind the key catalogue gives it. Dates take the en-US form or an offset from the run's
// start, "now-1500s" / "now+60s".
#include <string>
#include <vector>

#include "engine/io/DateTime.h"
#include "game/core/ProfileKeys.h"

namespace app {

struct PrefSetting {
    std::string key;
    game::keys::KeyKind kind = game::keys::KeyKind::Unknown;
    std::string text;  // the value as given
    long long number = 0;
};

bool ParsePrefSetting(const std::string& key_value, PrefSetting* out, std::string* error);
// A date value against the run's start; nullopt when it is neither form.
std::optional<engine::DateTime> PrefDate(const std::string& value, const engine::DateTime& now);
void ApplyPrefSettings(const std::vector<PrefSetting>& settings, const engine::DateTime& now);

}  // namespace app
