#include "server/bridge/Handlers.h"

#include <charconv>
#include <random>

#include "protocol/Nickname.h"
#include "server/bridge/Leaderboards.h"
#include "server/bridge/Replays.h"
#include "server/bridge/Saves.h"

namespace server {

using nlohmann::json;

std::string CheckedRequest::Text(const char* name, const std::string& fallback) const {
    const auto it = fields->find(name);
    return it == fields->end() ? fallback : it->second;
}

std::optional<int64_t> CheckedRequest::Int(const char* name) const {
    const auto it = fields->find(name);
    if (it == fields->end()) return std::nullopt;
    int64_t v = 0;
    const auto& s = it->second;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

json PlayerJson(const PlayerRow& p) {
    return json{{"id", p.id},
                {"sid", 0},
                {"name", p.name},
                {"save_time", p.save_time},
                {"country_id", p.country_id},
                {"rnd_key", p.rnd_key}};
}

namespace {

json RatingJson(const std::vector<RatingRow>& rows) {
    json list = json::array();
    for (const auto& r : rows)
        list.push_back({{"pos", r.pos},
                        {"id", r.id},
                        {"name", r.name},
                        {"country_id", r.country_id},
                        {"points", r.points},
                        {"pumpkins", r.pumpkins}});
    return list;
}

int64_t NewRndKey() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    return std::uniform_int_distribution<int64_t>(1, 2'147'483'647)(rng);
}

// A counter field clamped into 0..max (an absent or broken one reads 0).
int64_t Counter(const CheckedRequest& req, const char* name, int64_t max) {
    return std::clamp<int64_t>(req.Int(name).value_or(0), 0, max);
}

PlayerRow Reload(const CheckedRequest& req, const BridgeContext& ctx) {
    return ctx.storage->PlayerById(req.player.id).value_or(req.player);
}

}  // namespace

json HandleLogin(const CheckedRequest& req, const BridgeContext& ctx) {
    // A new key on every login by platform identity: whoever logs in last holds the session. A
    // login that already carries the current key (the game signing in again within its run) keeps
    // it, since the game holds on to the first key it was given.
    PlayerRow player = req.player;
    if (!req.fields->count("id")) {
        player.rnd_key = NewRndKey();
        ctx.storage->SetRndKey(player.id, player.rnd_key);
    }
    if (const auto kills = req.Int("kill_zombies"); kills && *kills > player.kill_zombies) {
        PlayerStats stats{player.grand_total, std::min(*kills, ctx.rules.max_counter), player.kill_birds,
                          player.flips, player.coins};
        ctx.storage->RaiseStats(player.id, stats);
    }
    json reply{{"player", PlayerJson(player)}};
    AddLoginSave(req, reply);
    return reply;
}

json HandleRefreshProfile(const CheckedRequest& req, const BridgeContext&) {
    return json{{"player", PlayerJson(req.player)}};
}

json HandleChangeNickname(const CheckedRequest& req, const BridgeContext& ctx) {
    PlayerRow player = req.player;
    const std::string name = req.Text("name");
    // A refused name leaves the record as it was: the game shows the name the server kept.
    if (IsAcceptableNickname(name) && name != player.name) {
        ctx.storage->SetName(player.id, name);
        player.name = name;
    }
    return json{{"player", PlayerJson(player)}};
}

json HandleSaveResults(const CheckedRequest& req, const BridgeContext& ctx) {
    const int64_t max = ctx.rules.max_counter;
    PlayerStats stats;
    stats.grand_total = Counter(req, "grand_total", max);
    stats.kill_zombies = Counter(req, "kill_zombies", max);
    stats.kill_birds = Counter(req, "kill_birds", max);
    stats.flips = Counter(req, "flips", max);
    stats.coins = Counter(req, "coins", 99999);
    ctx.storage->RaiseStats(req.player.id, stats);

    json reply = json::object();
    KeepResultsSave(req, ctx, stats.grand_total, reply);
    if (req.fields->count("survive_current") || req.fields->count("survive_best")) {
        const int64_t best = std::max(Counter(req, "survive_current", ctx.rules.max_survival_m),
                                      Counter(req, "survive_best", ctx.rules.max_survival_m));
        if (best > 0) ctx.storage->RaiseSurvival(req.player.id, best);
        if (req.fields->count("survive_current"))
            reply["rating_surv"] = RatingJson(ctx.storage->SurvivalAround(req.player.id, 5, 5));
    }
    if (req.fields->count("pumpkins")) {
        const auto level = req.Int("level_id");
        const int64_t points = Counter(req, "points", ctx.rules.max_points);
        if (level && CheckRace(ctx.rules, static_cast<int>(*level), 0, points).empty()) {
            ctx.storage->RaiseHalloween(req.player.id, static_cast<int>(*level),
                                        Counter(req, "pumpkins", ctx.rules.max_counter), points);
            reply["rating_halloween"] = RatingJson(ctx.storage->HalloweenTop(static_cast<int>(*level), 50));
        }
    }
    KeepUploadedReplay(req, ctx, reply);
    reply["player"] = PlayerJson(Reload(req, ctx));
    return reply;
}

json HandleLoadReplays(const CheckedRequest& req, const BridgeContext& ctx) {
    return ReplayListReply(req, ctx);
}

json HandleLoadRating(const CheckedRequest& req, const BridgeContext& ctx) {
    return LeaderboardReply(req, ctx);
}

json HandleLoadReplayPath(const CheckedRequest& req, const BridgeContext& ctx) {
    return ReplayPathReply(req, ctx);
}

json HandleLoadHalloweenRating(const CheckedRequest& req, const BridgeContext& ctx) {
    const auto level = req.Int("level_id");
    json reply = json::object();
    reply["rating_halloween"] =
        level ? RatingJson(ctx.storage->HalloweenTop(static_cast<int>(*level), 50)) : json::array();
    return reply;
}

}  // namespace server
