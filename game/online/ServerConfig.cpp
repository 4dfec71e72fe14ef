#include "game/online/ServerConfig.h"

#include <charconv>

#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/device/CrossPromoManager.h"
#include "game/device/MyAdvertising.h"
#include "game/device/MyNotifications.h"
#include "game/ui/Menu.h"
#include "game/world/Fuel.h"

namespace game {
namespace {

std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

ServerConfig ServerConfig::Parse(const std::string& text, SN_PLATFORM platform) {
    ServerConfig c;
    if (text.size() <= 1 || text.find('|') == std::string::npos) return c;
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find('|', start);
        f.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    c.adv_interval = ParseInt(f[0]);
    if (!c.adv_interval) c.errors.push_back("Fail with parse [0]: " + f[0]);
    if ((platform == SN_PLATFORM::GOOGLE_PLAY || platform == SN_PLATFORM::APP_STORE) && f.size() >= 4)
        c.fuel_max = ParseInt(f[3]);
    if (f.size() >= 6) c.smart_rate_me = f[5] == "1";
    if (f.size() >= 7) c.cross_promo = f[6] == "1";
    return c;
}

void ServerConfig::Apply() const {
    for (const auto& e : errors) Main::DebugLogError(e);
    if (adv_interval) {
        Main::DebugLog("GetServerConfig: interstitial interval " + std::to_string(*adv_interval));
        if (MyAdvertising* ads = MyAdvertising::I()) ads->ChangeAdvInterval(*adv_interval);
    }
    if (fuel_max && *fuel_max > 0 && Fuel::I && *fuel_max != Fuel::fuel_max) {
        Main::SET_NormalPlayersPrefsString(keys::kServerFuel, std::to_string(*fuel_max));
        Fuel::SetGlobalFuel(*fuel_max);
        Fuel::I->FuelInit();
        if (MyNotifications::is_active) MyNotifications::PushLocalDelete("fuel", 3, true);
        Main::DELETE_KeyPlayerPrefs(keys::kFuelTime);
    }
    if (smart_rate_me && Menu::I) Menu::is_smart_rate_me = *smart_rate_me;
    if (cross_promo) {
        Main::DebugLog(std::string("GetServerConfig: cross-promotion ") + (*cross_promo ? "on" : "off"));
        if (CrossPromoManager::I) CrossPromoManager::I->SetCrossPromo(*cross_promo);
    }
}

}  // namespace game
