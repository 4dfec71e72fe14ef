#pragma once
// LOAD_RATING: one leaderboard of the rating window.
#include <nlohmann/json.hpp>

#include "server/bridge/Handlers.h"

namespace server {

// The rows a leaderboard reply carries at most.
inline constexpr int kRatingRows = 50;

// The best kRatingRows of the tab ("rating_id" 0..4), of the world ("segment_id" 0) or of the
// player's country (1; empty for a player without a country), then the player's own row with its
// place when it is not among them. An unknown tab or segment gives an empty list.
nlohmann::json LeaderboardReply(const CheckedRequest& req, const BridgeContext& ctx);

nlohmann::json RatingRowsJson(const std::vector<RatingRow>& rows);

}  // namespace server
