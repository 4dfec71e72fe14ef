#include "server/bridge/Bridge.h"

#include <map>

#include "protocol/Nickname.h"
#include "server/bridge/Handlers.h"
#include "server/http/RateLimiter.h"

namespace server {
namespace {

using Handler = nlohmann::json (*)(const CheckedRequest&, const BridgeContext&);

const std::map<WWW_MODE, Handler> kHandlers = {
    {WWW_MODE::LOGIN, HandleLogin},
    {WWW_MODE::REFRESH_PROFILE, HandleRefreshProfile},
    {WWW_MODE::CHANGE_NICKNAME, HandleChangeNickname},
    {WWW_MODE::SAVE_RESULTS, HandleSaveResults},
    {WWW_MODE::LOAD_REPLAYS, HandleLoadReplays},
    {WWW_MODE::LOAD_RATING, HandleLoadRating},
    {WWW_MODE::LOAD_REPLAY_PATH, HandleLoadReplayPath},
    {WWW_MODE::LOAD_HALLOWEEN_RATING, HandleLoadHalloweenRating},
};

Reply Text(int status, std::string body, std::string mode = "-") {
    return Reply{status, std::move(body), "text/plain; charset=utf-8", std::move(mode)};
}

bool SignatureMatches(const BridgeContext& ctx, const protocol::Fields& fields) {
    const auto hash = fields.find("hash");
    return hash != fields.end() && hash->second == protocol::RequestDigest(ctx.secret, fields);
}

// The name a new player starts with: the proposed one when acceptable, else the default.
std::string StartingName(const CheckedRequest& probe) {
    const std::string proposed = probe.Text("name");
    return IsAcceptableNickname(proposed) ? proposed : "Player";
}

}  // namespace

bool IsAcceptableNickname(const std::string& name) {
    if (!protocol::NickNameValidation(name)) return false;
    const size_t length = protocol::CodePointCount(name);
    if (length < 3 || length > 22) return false;
    return name.find_first_not_of(' ') != std::string::npos;
}

Reply HandleBridge(const BridgeContext& ctx, const protocol::Fields& fields, const Caller& caller) {
    if (!SignatureMatches(ctx, fields)) return Text(200, kSecurityError);
    CheckedRequest req;
    req.fields = &fields;
    req.caller = caller;
    const auto mode = req.Int("mode");
    if (!mode || *mode < 0 || *mode > 7) return Text(400, "bad_request: unknown mode");
    req.mode = static_cast<WWW_MODE>(*mode);
    const std::string mode_text = std::to_string(*mode);

    // Identity: the id with the key of the latest login, or the platform identity.
    if (fields.count("id")) {
        const auto id = req.Int("id");
        const auto key = req.Int("rnd_key");
        if (!id || !key || *key <= 0) return Text(400, "bad_request: id without a valid rnd_key", mode_text);
        auto player = ctx.storage->PlayerById(*id);
        if (!player || player->rnd_key != *key) return Text(200, kSecurityError, mode_text);
        req.player = std::move(*player);
    } else {
        const std::string sid = req.Text("sid");
        const auto sn = req.Int("sn");
        if (sid.empty() || sid.size() > 128 || !sn) return Text(400, "bad_request: no identity", mode_text);
        req.player =
            ctx.storage->FindOrCreatePlayer(static_cast<int>(*sn), sid, StartingName(req), caller.country_id);
    }
    if (ctx.player_limiter && !ctx.player_limiter->Allow(std::to_string(req.player.id)))
        return Text(429, "rate_limited", mode_text);

    const nlohmann::json body = kHandlers.at(req.mode)(req, ctx);
    return Reply{
        200,
        protocol::SignReply(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), ctx.secret),
        "application/json", mode_text};
}

Reply HandleRateMe(const BridgeContext& ctx, const protocol::Fields& fields, const Caller& caller) {
    if (!SignatureMatches(ctx, fields)) return Text(200, kSecurityError);
    CheckedRequest req;
    req.fields = &fields;
    const auto stars = req.Int("stars");
    if (!stars || *stars < 0 || *stars > 5) return Text(400, "bad_request: stars must be 0 to 5");
    const std::string comment = req.Text("comment");
    if (protocol::CodePointCount(comment) > 2000)
        return Text(400, "bad_request: comment longer than 2000 characters");
    if (ctx.player_limiter && !ctx.player_limiter->Allow("review:" + req.Text("sid")))
        return Text(429, "rate_limited");
    ctx.storage->AddReview({req.Text("sid"), req.Text("name"), static_cast<int>(*stars), comment,
                            req.Text("version"), caller.address});
    return Text(200, "ok");
}

}  // namespace server
