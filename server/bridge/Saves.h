#pragma once
// Which cloud save wins, and when the server offers its copy to the game.
#include <nlohmann/json.hpp>

#include "server/bridge/Handlers.h"

namespace server {

// A flat JSON object of integer members, as the game writes its snapshot; at most 64 KB.
bool IsSaveSnapshot(const std::string& text);

// LOGIN: a device that has never synchronised ("is_first_sync" = 1) is offered the kept save;
// others get an empty "save", so a device is not asked again on every start.
void AddLoginSave(const CheckedRequest& req, nlohmann::json& reply);

// SAVE_RESULTS: the snapshot is kept when its grand total is at least the kept one's, or when
// the player chose the device's copy ("is_can_save_lower" = 1). A snapshot with less progress
// than the kept one is not kept, and the reply offers the kept copy in its place ("save").
void KeepResultsSave(const CheckedRequest& req, const BridgeContext& ctx, int64_t grand_total,
                     nlohmann::json& reply);

}  // namespace server
