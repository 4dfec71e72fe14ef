#include "game/online/BridgePHPSaves.h"

#include "engine/io/Json.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/world/Level.h"

namespace game {
namespace {

void Member(std::string& out, const std::string& key) {
    if (!Main::HAS_KeyPlayersPrefs(key)) return;
    // The stored integer as it is, without the check of its seal: the server keeps what the
    // device holds.
    const int value = engine::PlayerPrefs::GetInt(key, 0);
    if (out.size() > 1) out += ',';
    out += '"' + key + "\":" + std::to_string(value);
}

}  // namespace

std::string BridgeSaves::Snapshot() {
    std::string out = "{";
    if (Main::I) {
        for (size_t i = 0; i < Main::I->cars.size(); ++i) {
            const std::string car = "c" + std::to_string(i);
            if (!Main::HAS_KeyPlayersPrefs(car)) continue;
            Member(out, car);
            for (const char* part :
                 {"sd", "hp", "arm", "fuel", "gun", "nit", "wh", "d_0", "d_1", "d_2", "d_3"})
                Member(out, car + part);
        }
    }
    if (Menu::I) {
        for (size_t j = 0; j < Menu::I->levels.size(); ++j) {
            const auto& level = Menu::I->levels[j];
            if (!level || level->is_random_lvl || level->GetCurrentPoints() <= 0) continue;
            const std::string key = "l" + std::to_string(j);
            Member(out, key);
            if (!level->is_survive()) Member(out, key + "att");
            if (j > 0) Member(out, key + "d");
        }
    }
    for (const char* key : {keys::kGlobalFuel, keys::kCoins, keys::kRateMe, keys::kCheat}) Member(out, key);
    return out + "}";
}

std::map<std::string, int> BridgeSaves::Parse(const std::string& json) {
    std::map<std::string, int> out;
    const auto parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_object()) return out;
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_number_integer()) return {};
        out[key] = value.get<int>();
    }
    return out;
}

}  // namespace game
