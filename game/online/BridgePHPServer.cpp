// The two small scripts beside the bridge: the server configuration and the review post.
#include "game/core/Main.h"
#include "game/device/CrossPromoManager.h"
#include "game/online/BridgePHP.h"
#include "game/online/RateMe.h"
#include "game/online/ServerConfig.h"
#include "game/ui/Menu.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"

namespace game {

void BridgePHP::GetServerConfig() {
    if (domen.empty()) {
        Main::DebugLog("GetServerConfig: Ooops, something went wrong... (no server)");
        if (CrossPromoManager::I) CrossPromoManager::I->SetCrossPromo(false);
        return;
    }
    StartRoutine(ServerConfigRoutine());
}

engine::Routine BridgePHP::ServerConfigRoutine() {
    auto request = engine::Http::Get(domen + "conf.php?v=" + protocol::PercentEncode(kGameVersion));
    auto done = [request] { return request->isDone(); };
    co_await engine::WaitUntil(done);
    if (!request->error.empty()) {
        Main::DebugLog("GetServerConfig: Ooops, something went wrong...");
        if (CrossPromoManager::I) CrossPromoManager::I->SetCrossPromo(false);
        co_return;
    }
    Main::DebugLog("GetServerConfig: " + request->text);
    ServerConfig::Parse(request->text).Apply();
}

void BridgePHP::SendRateMe(int stars, const std::string& comment) {
    if (is_loading_rate_me) return;
    StartRoutine(RateMeRoutine(stars, comment));
}

engine::Routine BridgePHP::RateMeRoutine(int stars, std::string comment) {
    is_loading_rate_me = true;
    last_rate_me_result_.clear();
    protocol::Fields fields;
    fields["stars"] = std::to_string(stars);
    fields["comment"] = comment;
    fields["sid"] = sid;
    fields["name"] =
        Menu::I && Menu::I->user_nickname_label ? Menu::I->user_nickname_label->text() : player.name;
    fields["version"] = kGameVersion;
    fields["hash"] = protocol::RequestDigest(Main::secret_my, fields);
    std::string result;
    if (domen.empty()) {
        result = "ERROR_UNAVAILABLE";
    } else {
        auto request = engine::Http::PostForm(domen + "rate_me.php", protocol::EncodeForm(fields));
        auto done = [request] { return request->isDone(); };
        co_await engine::WaitUntil(done);
        if (!request->error.empty()) {
            result = HttpErrorName(*request);
        } else {
            Main::DebugLog("Send review reply: " + request->text);
            result = request->text.find("ok") != std::string::npos ? "ok" : "ERROR_UNKNOWN";
        }
    }
    is_loading_rate_me = false;
    last_rate_me_result_ = result;
    if (RateMe* prompt = RateMe::I().get()) prompt->OnReviewPosted(result);
    Main::DebugLog("Send review end");
}

}  // namespace game
