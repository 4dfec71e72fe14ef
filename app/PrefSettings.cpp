#include "app/PrefSettings.h"

#include <charconv>
#include <climits>

#include "engine/io/PlayerPrefs.h"
#include "game/core/Main.h"

namespace app {

std::optional<engine::DateTime> PrefDate(const std::string& value, const engine::DateTime& now) {
    if (value == "now") return now;
    if (value.rfind("now", 0) == 0 && value.size() > 4 && (value[3] == '-' || value[3] == '+') &&
        value.back() == 's') {
        long long seconds = 0;
        const char* begin = value.data() + 4;
        const char* end = value.data() + value.size() - 1;
        auto [ptr, ec] = std::from_chars(begin, end, seconds);
        if (ec != std::errc() || ptr != end) return std::nullopt;
        return now.AddSeconds(static_cast<double>(value[3] == '-' ? -seconds : seconds));
    }
    return engine::DateTime::ParseEnUs(value);
}

bool ParsePrefSetting(const std::string& key_value, PrefSetting* out, std::string* error) {
    size_t eq = key_value.find('=');
    if (eq == std::string::npos || eq == 0) {
        *error = "--set-pref needs KEY=VALUE: " + key_value;
        return false;
    }
    out->key = key_value.substr(0, eq);
    out->text = key_value.substr(eq + 1);
    out->kind = game::keys::KindOf(out->key);
    using game::keys::KeyKind;
    switch (out->kind) {
        case KeyKind::Unknown:
            *error = "--set-pref: unknown profile key '" + out->key + "'";
            return false;
        case KeyKind::SecureInt:
        case KeyKind::PlainInt: {
            auto [ptr, ec] =
                std::from_chars(out->text.data(), out->text.data() + out->text.size(), out->number);
            if (ec != std::errc() || ptr != out->text.data() + out->text.size() || out->number < INT_MIN ||
                out->number > INT_MAX) {
                *error = "--set-pref " + out->key + ": '" + out->text + "' is not a whole number";
                return false;
            }
            if (auto range = game::keys::RangeOf(out->key); !range || !range->Contains(out->number)) {
                *error = "--set-pref " + out->key + ": " + out->text + " is out of range" +
                         (range ? " (" + std::to_string(range->min) + ".." + std::to_string(range->max) + ")"
                                : " (no such car)");
                return false;
            }
            return true;
        }
        case KeyKind::Date:
            if (!PrefDate(out->text, engine::DateTime(2000, 1, 1))) {
                *error = "--set-pref " + out->key + ": '" + out->text +
                         "' is not a date (M/D/YYYY h:mm:ss AM or now-1500s)";
                return false;
            }
            return true;
        case KeyKind::Text:
            return true;
    }
    return false;
}

void ApplyPrefSettings(const std::vector<PrefSetting>& settings, const engine::DateTime& now) {
    using game::keys::KeyKind;
    for (const auto& s : settings) {
        switch (s.kind) {
            case KeyKind::SecureInt:
                game::Main::SET_SecurePlayersPrefs(s.key, static_cast<int>(s.number));
                break;
            case KeyKind::PlainInt:
                engine::PlayerPrefs::SetInt(s.key, static_cast<int>(s.number));
                break;
            case KeyKind::Text:
                game::Main::SET_NormalPlayersPrefsString(s.key, s.text);
                break;
            case KeyKind::Date:
                game::Main::SET_NormalPlayersPrefsString(s.key, PrefDate(s.text, now)->ToString());
                break;
            case KeyKind::Unknown:
                break;
        }
    }
}

}  // namespace app
