#pragma once
// MD5 digests (checksums of replays, saves and request signatures; not for secrecy).
#include <string>
#include <string_view>

namespace engine {

// 32 lower-case hex digits. Returns an empty string (and logs) if the crypto library fails.
std::string Md5Hex(std::string_view data);

}  // namespace engine
