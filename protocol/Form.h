#pragma once
// The bridge's form bodies (application/x-www-form-urlencoded), written by the game and read by
// the server. The reader is strict and says what is wrong: it faces whatever the network sends.
#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/Signing.h"

namespace protocol {

// Name=value pairs in the map's (sorted) order, percent-encoded; a space is written as "%20".
std::string EncodeForm(const Fields& fields);
std::string PercentEncode(std::string_view text);

struct FormLimits {
    size_t max_fields = 64;
    size_t max_name_bytes = 64;
    size_t max_value_bytes = 256 * 1024;  // a replay path is the largest field
};

struct FormResult {
    Fields fields;
    std::string error;  // empty when the body was read whole
    bool ok() const { return error.empty(); }
};

// Refuses: a bad percent escape, an empty or non [a-z0-9_] name, a repeated name, a field over
// its limit, too many fields, a NUL byte or invalid UTF-8 in a value.
FormResult ParseForm(std::string_view body, const FormLimits& limits = {});

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace protocol
