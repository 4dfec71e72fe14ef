#include "server/bridge/Leaderboards.h"

namespace server {

using nlohmann::json;

json RatingRowsJson(const std::vector<RatingRow>& rows) {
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

json LeaderboardReply(const CheckedRequest& req, const BridgeContext& ctx) {
    const int64_t tab = req.Int("rating_id").value_or(-1);
    const int64_t segment = req.Int("segment_id").value_or(-1);
    json reply{{"player", PlayerJson(req.player)}};
    const bool known = tab >= 0 && tab <= 4 && segment >= 0 && segment <= 1;
    if (!known || (segment == 1 && req.player.country_id == 0)) {
        reply["rating"] = json::array();
        return reply;
    }
    const int country = segment == 1 ? req.player.country_id : 0;
    reply["rating"] = RatingRowsJson(ctx.storage->Rating(static_cast<RatingTab>(tab), country, kRatingRows));
    return reply;
}

}  // namespace server
