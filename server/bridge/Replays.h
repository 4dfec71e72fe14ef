#pragma once
// Replays: what an upload must be to be listed, the list of a level (the fastest race of each
// player), and one replay's path for download.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "server/bridge/Handlers.h"

namespace server {

// The game keeps only races longer than a minute as replays.
inline constexpr int64_t kShortestReplayCs = 6000;
// A level's list holds this many replays.
inline constexpr int kReplayListLength = 20;

// Empty when the upload may be listed, else why not: the path must parse, time must run
// forward (a race time over a minute that the path's samples, 0.2 s apart, fill without
// outlasting it) and no stretch of it may be faster than the fastest car.
std::string CheckReplayUpload(const PlausibilityRules& rules, int level_id, int64_t time_cs, int64_t points,
                              std::string_view path);

// SAVE_RESULTS and LOAD_REPLAYS with "level_id", "time", "points" and "path": the replay is
// kept when it passes and is the player's fastest on the level. A refused one is named in the
// reply's "replay_refused" (the game ignores the member; operators and tests read it).
void KeepUploadedReplay(const CheckedRequest& req, const BridgeContext& ctx, nlohmann::json& reply);

// A friends' list request names at most this many platform ids.
inline constexpr int kMaxFriendsPerRequest = 500;

// The platform ids in "sid_ids" (joined by ",") that name players of the requester's platform
// join the requester's friends.
void AddFriends(const CheckedRequest& req, const BridgeContext& ctx);

// LOAD_REPLAYS: the list of "level_id" (empty without one), after any upload it carries; with
// "friends" = 1 the list of the player's friends (after adding those "sid_ids" names) and the
// player's own replay.
nlohmann::json ReplayListReply(const CheckedRequest& req, const BridgeContext& ctx);
// LOAD_REPLAY_PATH: "replay_path" of "replay_id" (empty when there is none).
nlohmann::json ReplayPathReply(const CheckedRequest& req, const BridgeContext& ctx);

}  // namespace server
