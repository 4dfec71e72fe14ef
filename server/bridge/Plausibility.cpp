#include "server/bridge/Plausibility.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace server {

PlausibilityRules PlausibilityRules::FromJson(std::string_view text) {
    PlausibilityRules rules;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("levels file is not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("levels file: the top level is not an object");
    rules.top_speed_kmh = j.value("top_speed_kmh", rules.top_speed_kmh);
    rules.max_points = j.value("max_points", rules.max_points);
    rules.max_survival_m = j.value("max_survival_m", rules.max_survival_m);
    if (rules.top_speed_kmh <= 0) throw std::runtime_error("levels file: top_speed_kmh must be positive");
    if (j.contains("levels")) {
        for (const auto& [key, value] : j["levels"].items()) {
            int id = 0;
            const auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
            if (ec != std::errc() || p != key.data() + key.size())
                throw std::runtime_error("levels file: level key '" + key + "' is not a number");
            rules.levels[id] = {value.value("length_m", 0.0), value.value("max_points", int64_t{0})};
        }
    }
    return rules;
}

namespace {

std::optional<double> Number(std::string_view s) {
    double v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::vector<PathSample>> ParsePath(std::string_view text, std::string* error) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find('i', start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (text.empty() || parts.size() % 3 != 0) {
        if (error) *error = "the path is not a whole number of samples";
        return std::nullopt;
    }
    std::vector<PathSample> samples;
    samples.reserve(parts.size() / 3);
    for (size_t i = 0; i < parts.size(); i += 3) {
        const auto y = Number(parts[i]);
        const auto z = Number(parts[i + 1]);
        const auto a = Number(parts[i + 2]);
        if (!y || !z || !a || *a != std::floor(*a) || *a < 0 || *a >= 360) {
            if (error) *error = "sample " + std::to_string(i / 3) + " is not three numbers";
            return std::nullopt;
        }
        samples.push_back({*y, *z, static_cast<int>(*a)});
    }
    return samples;
}

std::string CheckRace(const PlausibilityRules& rules, int level_id, int64_t time_cs, int64_t points) {
    if (time_cs < 0) return "negative race time";
    if (points < 0) return "negative points";
    const auto it = rules.levels.find(level_id);
    const int64_t max_points =
        it != rules.levels.end() && it->second.max_points > 0 ? it->second.max_points : rules.max_points;
    if (points > max_points) return "more points than the level can give";
    if (it != rules.levels.end() && it->second.length_m > 0 && time_cs > 0) {
        const double fastest_s = it->second.length_m / (rules.top_speed_kmh / 3.6);
        if (time_cs / 100.0 < fastest_s) return "faster than the fastest car can drive the level";
    }
    return {};
}

std::string CheckPath(const PlausibilityRules& rules, int64_t time_cs, std::string_view path) {
    std::string error;
    const auto samples = ParsePath(path, &error);
    if (!samples) return error;
    // Samples are 0.2 s apart: a path that lasts longer than the race claims does not belong to it.
    const double path_s = (samples->size() - 1) * kPathSampleSeconds;
    if (time_cs > 0 && path_s > time_cs / 100.0 + 2.0) return "the path lasts longer than the race";
    // Half again over the top speed covers a jump's downhill and the rounding of positions.
    const double max_step = rules.top_speed_kmh / 3.6 * kPathSampleSeconds * 1.5 + 0.5;
    for (size_t i = 1; i < samples->size(); ++i) {
        const double dz = (*samples)[i].z - (*samples)[i - 1].z;
        const double dy = (*samples)[i].y - (*samples)[i - 1].y;
        if (std::hypot(dz, dy) > max_step)
            return "the path outruns the fastest car at sample " + std::to_string(i);
    }
    return {};
}

}  // namespace server
