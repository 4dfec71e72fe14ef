#pragma once
// JSON is nlohmann's; this header only names it for the engine and adds a parse that reports
// instead of throwing, so a bad file from disk or the network is an error message, not a crash.
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonFwd.h"

namespace engine {

// Strict JSON (no comments, no trailing text). On failure returns nullopt and, if `error` is given,
// writes the parser's message (with the byte position) into it.
inline std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr) {
    try {
        std::optional<Json> result = Json::parse(text.begin(), text.end());
        if (error) error->clear();
        return result;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "unknown JSON parse failure";
    }
    return std::nullopt;
}

}  // namespace engine
