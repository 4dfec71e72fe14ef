#pragma once
// The JSON type by name only, for headers that take it by reference or declare functions that
// return it. A file that builds, reads or copies a value includes Json.h: the full library is
// the costliest header of the build, so it stays out of headers that only mention it.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

}  // namespace engine
