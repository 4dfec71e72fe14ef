#include "server/bridge/Saves.h"

namespace server {

using nlohmann::json;

bool IsSaveSnapshot(const std::string& text) {
    if (text.size() > 64 * 1024) return false;
    try {
        const json j = json::parse(text);
        if (!j.is_object()) return false;
        for (const auto& [key, value] : j.items())
            if (!value.is_number_integer()) return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void AddLoginSave(const CheckedRequest& req, json& reply) {
    reply["save"] = req.Text("is_first_sync") == "1" ? req.player.save : std::string();
}

void KeepResultsSave(const CheckedRequest& req, const BridgeContext& ctx, int64_t grand_total, json& reply) {
    const std::string save = req.Text("save");
    if (save.empty() || !IsSaveSnapshot(save)) return;
    const bool lower_allowed = req.Text("is_can_save_lower") == "1";
    const bool kept_is_better = !req.player.save.empty() && grand_total < req.player.save_score;
    if (lower_allowed || !kept_is_better) {
        ctx.storage->SetSave(req.player.id, save, grand_total, NowText());
        return;
    }
    // The device holds less than the server: the player chooses, and the kept copy stays until then.
    reply["save"] = req.player.save;
}

}  // namespace server
