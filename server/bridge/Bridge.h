#pragma once
// The bridge's three scripts as plain functions from a read form to a reply, so tests can call
// them without a socket. The listener (server/http) does the HTTP around them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/Signing.h"
#include "server/bridge/Plausibility.h"
#include "server/storage/Storage.h"

namespace server {

class RateLimiter;

struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    std::string mode;  // for the request log: the mode's number, or "-"
};

struct BridgeContext {
    Storage* storage = nullptr;
    std::string secret;
    PlausibilityRules rules;
    RateLimiter* player_limiter = nullptr;  // none: no per-player limit
};

struct Caller {
    std::string address;
    int country_id = 0;  // from the proxy's country header; 0 when unknown
};

// The request modes of the bridge.
enum class WWW_MODE {
    LOGIN = 0,
    REFRESH_PROFILE = 1,
    CHANGE_NICKNAME = 2,
    SAVE_RESULTS = 3,
    LOAD_REPLAYS = 4,
    LOAD_RATING = 5,
    LOAD_REPLAY_PATH = 6,
    LOAD_HALLOWEEN_RATING = 7,
};

// The body the game reads as a refused signature (it shows "ERROR_SECURITY").
inline constexpr const char* kSecurityError = "security_error";

// bridge.php: checks the digest and the identity, runs the mode's handler, signs the reply.
Reply HandleBridge(const BridgeContext& ctx, const protocol::Fields& fields, const Caller& caller);
// rate_me.php: a signed review post; "ok" when kept.
Reply HandleRateMe(const BridgeContext& ctx, const protocol::Fields& fields, const Caller& caller);

// A nickname the server accepts: 3 to 16 characters of the allowed set, not only spaces.
bool IsAcceptableNickname(const std::string& name);

}  // namespace server
