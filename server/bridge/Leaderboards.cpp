#include "server/bridge/Leaderboards.h"

#include <algorithm>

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
    auto rows = ctx.storage->Rating(static_cast<RatingTab>(tab), country, kRatingRows);
    // A player below the best shows at the end with their own place.
    const bool listed =
        std::any_of(rows.begin(), rows.end(), [&](const RatingRow& r) { return r.id == req.player.id; });
    if (!listed)
        if (auto own = ctx.storage->RatingOf(static_cast<RatingTab>(tab), country, req.player.id))
            rows.push_back(*own);
    reply["rating"] = RatingRowsJson(rows);
    return reply;
}

}  // namespace server
