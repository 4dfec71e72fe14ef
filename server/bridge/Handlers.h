#pragma once
// One handler per bridge mode: a checked request and the storage in, the reply's members out.
#include <nlohmann/json.hpp>

#include "server/bridge/Bridge.h"

namespace server {

struct CheckedRequest {
    WWW_MODE mode = WWW_MODE::LOGIN;
    const protocol::Fields* fields = nullptr;
    PlayerRow player;
    Caller caller;

    // The field's text, or `fallback` when absent.
    std::string Text(const char* name, const std::string& fallback = {}) const;
    // The field as an integer; nullopt when absent or not a whole number.
    std::optional<int64_t> Int(const char* name) const;
};

// A request the handler refuses: the reply is `message` with the HTTP status.
struct Refusal {
    int status;
    std::string message;
};

nlohmann::json HandleLogin(const CheckedRequest& req, const BridgeContext& ctx);
nlohmann::json HandleRefreshProfile(const CheckedRequest& req, const BridgeContext& ctx);
nlohmann::json HandleChangeNickname(const CheckedRequest& req, const BridgeContext& ctx);
nlohmann::json HandleSaveResults(const CheckedRequest& req, const BridgeContext& ctx);
nlohmann::json HandleLoadReplays(const CheckedRequest& req, const BridgeContext& ctx);
nlohmann::json HandleLoadRating(const CheckedRequest& req, const BridgeContext& ctx);
nlohmann::json HandleLoadReplayPath(const CheckedRequest& req, const BridgeContext& ctx);
nlohmann::json HandleLoadHalloweenRating(const CheckedRequest& req, const BridgeContext& ctx);

// The "player" member of a reply.
nlohmann::json PlayerJson(const PlayerRow& player);

}  // namespace server
