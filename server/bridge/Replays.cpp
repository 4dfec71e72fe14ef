#include "server/bridge/Replays.h"

#include <cmath>

#include "server/bridge/Plausibility.h"

namespace server {

using nlohmann::json;

namespace {

json ReplaysJson(const std::vector<ReplayRow>& rows) {
    json list = json::array();
    for (const auto& r : rows)
        list.push_back({{"pos", r.pos},
                        {"id", r.id},
                        {"user_id", r.user_id},
                        {"name", r.name},
                        {"time", r.time},
                        {"points", r.points}});
    return list;
}

// How far behind its race a path may end: the recorder stops at the level's length, short of
// the line, and the last sample may fall up to one step before the finish.
constexpr double kPathShortfallS = 10.0;

}  // namespace

std::string CheckReplayUpload(const PlausibilityRules& rules, int level_id, int64_t time_cs, int64_t points,
                              std::string_view path) {
    if (time_cs <= 0) return "the race time does not run forward";
    if (time_cs <= kShortestReplayCs) return "a race of a minute or less is not a replay";
    if (std::string why = CheckRace(rules, level_id, time_cs, points); !why.empty()) return why;
    std::string error;
    const auto samples = ParsePath(path, &error);
    if (!samples) return error;
    if (samples->size() < 2) return "the path has a single sample";
    const double race_s = time_cs / 100.0;
    const double path_s = (samples->size() - 1) * kPathSampleSeconds;
    if (path_s + kPathShortfallS < race_s) return "the race time runs on past the end of its path";
    if (std::string why = CheckPath(rules, time_cs, path); !why.empty()) return why;
    // The whole path in its time: a path of steps each just under the limit would still claim a
    // speed no car holds for a whole race.
    double length = 0;
    for (size_t i = 1; i < samples->size(); ++i)
        length += std::hypot((*samples)[i].z - (*samples)[i - 1].z, (*samples)[i].y - (*samples)[i - 1].y);
    if (length / path_s > rules.top_speed_kmh / 3.6) return "the path is faster than the fastest car";
    return {};
}

void KeepUploadedReplay(const CheckedRequest& req, const BridgeContext& ctx, json& reply) {
    if (!req.fields->count("path")) return;
    const auto level = req.Int("level_id");
    const auto time = req.Int("time");
    if (!level || !time) {
        reply["replay_refused"] = "a replay needs its level and its time";
        return;
    }
    const int64_t points = req.Int("points").value_or(0);
    const std::string path = req.Text("path");
    if (std::string why = CheckReplayUpload(ctx.rules, static_cast<int>(*level), *time, points, path);
        !why.empty()) {
        reply["replay_refused"] = why;
        return;
    }
    ctx.storage->KeepReplay(req.player.id, static_cast<int>(*level), *time, points, path);
}

void AddFriends(const CheckedRequest& req, const BridgeContext& ctx) {
    const std::string ids = req.Text("sid_ids");
    size_t start = 0;
    for (int n = 0; n < kMaxFriendsPerRequest && start <= ids.size(); ++n) {
        size_t end = ids.find(',', start);
        if (end == std::string::npos) end = ids.size();
        if (end > start)
            ctx.storage->AddFriendBySid(req.player.id, req.player.sn, ids.substr(start, end - start));
        start = end + 1;
    }
}

json ReplayListReply(const CheckedRequest& req, const BridgeContext& ctx) {
    json reply{{"player", PlayerJson(req.player)}};
    KeepUploadedReplay(req, ctx, reply);
    const bool friends = req.Text("friends") == "1";
    if (friends) AddFriends(req, ctx);
    if (const auto level = req.Int("level_id")) {
        const int id = static_cast<int>(*level);
        reply["replays"] =
            ReplaysJson(friends ? ctx.storage->FriendReplays(req.player.id, id, kReplayListLength)
                                : ctx.storage->Replays(id, kReplayListLength));
    } else {
        reply["replays"] = json::array();
    }
    return reply;
}

json ReplayPathReply(const CheckedRequest& req, const BridgeContext& ctx) {
    const auto id = req.Int("replay_id");
    std::string path;
    if (id) path = ctx.storage->ReplayPath(*id).value_or("");
    return json{{"replay_path", path}};
}

}  // namespace server
