// The game's own bridge client (BridgePHP over the engine's HTTP client) against the real server
// on loopback, frame by frame: login through the local social platform, results with the save
// snapshot, renaming, refused signatures both ways, and a server that goes away.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServerProcess.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/online/BridgePHP.h"
#include "game/online/RateMe.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/PlayerIdentity.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"

namespace game {
namespace {

using server::test::ServerProcess;

// Forwards the game's posts to the real server and hands back its reply, altered by `edit`.
class TamperingProxy {
public:
    TamperingProxy(int target_port, std::function<std::string(std::string)> edit)
        : target_port_(target_port), edit_(std::move(edit)) {
        http_.set_keep_alive_max_count(1);
        http_.Post("/vr2/bridge.php", [this](const httplib::Request& req, httplib::Response& res) {
            httplib::Client upstream("127.0.0.1", target_port_);
            auto reply = upstream.Post("/vr2/bridge.php", req.body, "application/x-www-form-urlencoded");
            res.status = reply ? reply->status : 502;
            res.set_content(reply ? edit_(reply->body) : "", "application/json");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        for (int i = 0; i < 500 && !http_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~TamperingProxy() {
        http_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/vr2/"; }

private:
    int target_port_;
    std::function<std::string(std::string)> edit_;
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
};

class BridgeClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
        engine::World::Reset();
        engine::Time::Reset();
        data_ = server_.dir() / "player";
        std::filesystem::create_directories(data_);
        engine::Application::SetDataPaths(data_, data_ / "cache");
        ASSERT_TRUE(engine::PlayerPrefs::Open(data_ / "profile.db"));
        saved_secret_ = Main::secret_my;
        Main::secret_my = server_.secret();
        BridgePHP::ResetStatics();
        SocialPlatform::ResetStatics();
        PlayerIdentity::ResetStatics();
        BridgePHP::domen = server_.base();
        bridge_ = engine::GameObject::Create("bridge")->AddComponent<BridgePHP>();
    }
    void TearDown() override {
        engine::Http::Reset();
        engine::World::Reset();
        engine::PlayerPrefs::Close();
        BridgePHP::ResetStatics();
        SocialPlatform::ResetStatics();
        PlayerIdentity::ResetStatics();
        Main::secret_my = saved_secret_;
    }

    // Frames until the bridge's request has ended (bounded: about five seconds of waiting).
    bool AwaitBridge() {
        for (int i = 0; i < 2500; ++i) {
            engine::World::Get().Frame();
            if (!BridgePHP::is_loading && !bridge_->HasRunningRequest()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void LogIn() {
        bridge_->Init();
        ASSERT_TRUE(AwaitBridge());
        ASSERT_FALSE(BridgePHP::state.last_error) << BridgePHP::state.last_error->name;
        ASSERT_GT(BridgePHP::player.id, 0);
    }

    // The server's view of this player, by a login of its own as a device that has never
    // synchronised (which the server shows its kept save).
    nlohmann::json ServerLogin() {
        protocol::Fields f{
            {"mode", "0"}, {"v", "0.9.0"}, {"sid", BridgePHP::sid}, {"sn", "1"}, {"is_first_sync", "1"}};
        f["hash"] = protocol::RequestDigest(server_.secret(), f);
        httplib::Client client("127.0.0.1", server_.port());
        auto res =
            client.Post("/vr2/bridge.php", protocol::EncodeForm(f), "application/x-www-form-urlencoded");
        return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
    }

    std::string ErrorName() const {
        return BridgePHP::state.last_error ? BridgePHP::state.last_error->name : std::string();
    }

    ServerProcess server_{"s3cret", {"--rate-address", "0"}};
    std::filesystem::path data_;
    std::string saved_secret_;
    BridgePHP* bridge_ = nullptr;
};

TEST_F(BridgeClientTest, LoginGivesThePlayerAnIdAndASessionKey) {
    LogIn();
    EXPECT_FALSE(BridgePHP::sid.empty());
    EXPECT_GT(bridge_->rnd_key, 0);
    EXPECT_EQ(bridge_->rnd_key, BridgePHP::player.rnd_key);
    EXPECT_EQ(PlayerIdentity::player().id, BridgePHP::player.id);  // the nickname field opens
    // The server had no save for a new player: this device's progress is the first sync.
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsFirstSync, 0), 1);
    // The identity is the one kept in the data folder: a new run signs in as the same player.
    const std::string first_sid = BridgePHP::sid;
    const int first_id = BridgePHP::player.id;
    SocialPlatform::ResetStatics();
    BridgePHP::ResetStatics();
    BridgePHP::domen = server_.base();
    bridge_->rnd_key = -1;
    LogIn();
    EXPECT_EQ(BridgePHP::sid, first_sid);
    EXPECT_EQ(BridgePHP::player.id, first_id);
}

TEST_F(BridgeClientTest, ResultsCarryTheSaveSnapshotToTheServer) {
    LogIn();
    Main::SET_SecurePlayersPrefs(keys::kCoins, 321);
    Main::SET_SecurePlayersPrefs(keys::kGlobalFuel, 7);
    bridge_->StartUser(WWW_MODE::SAVE_RESULTS);
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(ErrorName(), "");
    const auto server_view = ServerLogin();
    const auto save = nlohmann::json::parse(server_view.value("save", ""), nullptr, false);
    ASSERT_TRUE(save.is_object()) << server_view.dump();
    EXPECT_EQ(save.value("co", 0), 321);
    EXPECT_EQ(save.value("gf", 0), 7);
}

TEST_F(BridgeClientTest, ANicknameChangeIsKeptAndARefusedOneLeavesTheName) {
    LogIn();
    bridge_->ChangeNickname("Road King");
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(BridgePHP::player.name, "Road King");
    EXPECT_EQ(Main::GET_NormalPlayersPrefsString(keys::kPlayerName, ""), "Road King");
    EXPECT_EQ(PlayerIdentity::player().name, "Road King");

    bridge_->ChangeNickname("No <tags> here");
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(BridgePHP::player.name, "Road King");
    EXPECT_EQ(ServerLogin()["player"]["name"], "Road King");

    // Two characters are not even sent.
    bridge_->ChangeNickname("ab");
    EXPECT_FALSE(BridgePHP::is_loading);
}

TEST_F(BridgeClientTest, OfTwoRequestsInOneFrameOnlyTheSecondIsApplied) {
    LogIn();
    bridge_->StartUser(WWW_MODE::CHANGE_NICKNAME, {"First Name"});
    bridge_->StartUser(WWW_MODE::CHANGE_NICKNAME, {"Second Name"});
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(BridgePHP::player.name, "Second Name");
    EXPECT_EQ(engine::Http::InFlight(), 0);
}

TEST_F(BridgeClientTest, ARequestSignedWithAnotherSecretIsRefusedAsSecurity) {
    LogIn();
    const int id = BridgePHP::player.id;
    Main::secret_my = "not-the-servers";
    bridge_->StartUser(WWW_MODE::REFRESH_PROFILE);
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(ErrorName(), "ERROR_SECURITY");
    EXPECT_EQ(BridgePHP::state.last_error->mode, WWW_MODE::REFRESH_PROFILE);
    EXPECT_EQ(BridgePHP::player.id, id);
}

TEST_F(BridgeClientTest, AReplyWhoseDigestWasAlteredIsNotApplied) {
    LogIn();
    const std::string name = BridgePHP::player.name;
    TamperingProxy proxy(server_.port(), [](std::string body) {
        // Rename the player in the reply; the digest no longer covers it.
        const size_t at = body.find(R"("name":")");
        if (at != std::string::npos) body.insert(at + 8, "Evil ");
        return body;
    });
    BridgePHP::domen = proxy.base();
    bridge_->StartUser(WWW_MODE::REFRESH_PROFILE);
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(ErrorName(), "ERROR_SECURITY");
    EXPECT_EQ(BridgePHP::state.last_error->mode, WWW_MODE::LOAD_REPLAYS);  // shown on the replay list's label
    EXPECT_EQ(BridgePHP::player.name, name);
    EXPECT_EQ(Main::GET_NormalPlayersPrefsString(keys::kPlayerName, ""), "");
}

TEST_F(BridgeClientTest, WithTheServerStoppedTheGameSaysUnavailableAndPlaysOn) {
    LogIn();
    EXPECT_EQ(server_.Stop(), 0);
    const int frames_before = engine::Time::frameCount();
    bridge_->StartUser(WWW_MODE::SAVE_RESULTS);
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(ErrorName(), "ERROR_UNAVAILABLE");
    EXPECT_GT(engine::Time::frameCount(), frames_before);
    for (int i = 0; i < 10; ++i) engine::World::Get().Frame();  // the game goes on
    EXPECT_EQ(engine::Http::InFlight(), 0);

    // No server configured at all: the same word, and nothing is sent.
    BridgePHP::domen.clear();
    bridge_->StartUser(WWW_MODE::REFRESH_PROFILE);
    EXPECT_FALSE(bridge_->HasRunningRequest());
    EXPECT_EQ(ErrorName(), "ERROR_UNAVAILABLE");
}

TEST_F(BridgeClientTest, TheStarPromptsReviewIsPostedAndRewardedOnce) {
    LogIn();
    RateMe* prompt = engine::GameObject::Create("w_rate_me")->AddComponent<RateMe>();
    prompt->ShowRateMeWindow();
    EXPECT_FALSE(prompt->button_enabled());  // no star chosen yet
    prompt->ButtonRateMeSelectStars(3);
    EXPECT_TRUE(prompt->button_enabled());
    prompt->ButtonRateMeNow();  // fewer than five stars: the text screen
    ASSERT_TRUE(prompt->text_screen());
    EXPECT_EQ(prompt->button_key(), "SEND");
    const struct {
        const char* text;
        bool enabled;
    } texts[] = {{"", false}, {"ab", false}, {"abc", true}, {"äöü", true}, {"ä", false}};
    for (const auto& t : texts) {
        prompt->SetComment(t.text);
        engine::World::Get().Frame();
        EXPECT_EQ(prompt->button_enabled(), t.enabled) << t.text;
    }
    prompt->SetComment("the bus level is too hard");
    prompt->ButtonRateMeNow();               // SEND
    EXPECT_FALSE(prompt->button_enabled());  // while it is sent
    for (int i = 0; i < 2500 && BridgePHP::is_loading_rate_me; ++i) {
        engine::World::Get().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(bridge_->last_rate_me_result(), "ok");
    EXPECT_TRUE(prompt->is_reward_received());
    EXPECT_EQ(prompt->description_key(), "RATE_ME_REWARD_RECEIVED");
    EXPECT_TRUE(prompt->small_layout());
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kRateMe, 0), -1);  // never asked again
}

TEST_F(BridgeClientTest, FiveStarsGoToTheStoreAndPostNoReview) {
    LogIn();
    RateMe* prompt = engine::GameObject::Create("w_rate_me")->AddComponent<RateMe>();
    prompt->ShowRateMeWindow();
    prompt->ButtonRateMeSelectStars(5);
    prompt->ButtonRateMeNow();
    EXPECT_TRUE(prompt->is_reward_received());
    EXPECT_FALSE(BridgePHP::is_loading_rate_me);
    EXPECT_EQ(engine::Http::InFlight(), 0);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kRateMe, 0), -1);
}

TEST_F(BridgeClientTest, AFailedReviewPostLetsThePlayerSendAgain) {
    LogIn();
    RateMe* prompt = engine::GameObject::Create("w_rate_me")->AddComponent<RateMe>();
    prompt->ShowRateMeWindow();
    prompt->ButtonRateMeSelectStars(2);
    prompt->ButtonRateMeNow();
    prompt->SetComment("too few zombies");
    engine::World::Get().Frame();
    server_.Stop();
    prompt->ButtonRateMeNow();
    for (int i = 0; i < 2500 && BridgePHP::is_loading_rate_me; ++i) {
        engine::World::Get().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(prompt->error_text(), "ERROR_UNAVAILABLE");
    EXPECT_FALSE(prompt->is_reward_received());
    engine::World::Get().Frame();
    EXPECT_TRUE(prompt->button_enabled());  // the text is still there to send again
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kRateMe, 0), 0);
}

TEST_F(BridgeClientTest, FriendsLoadAtMostOnceInTheirWaitingTime) {
    EXPECT_FALSE(bridge_->LoadFriends());  // not signed in yet
    LogIn();
    EXPECT_TRUE(bridge_->LoadFriends());
    EXPECT_EQ(BridgePHP::state.sid_ids, "");  // the local platform knows no friends
    EXPECT_FALSE(bridge_->LoadFriends());     // within the 180 s after a load
    bridge_->OnLoadFriends(true, {"local-a", "local-b"});
    EXPECT_EQ(BridgePHP::state.sid_ids, "local-a,local-b");
    bridge_->OnLoadFriends(false, {});
    EXPECT_EQ(BridgePHP::state.sid_ids, "local-a,local-b");  // a failure keeps the last list
    EXPECT_NEAR(BridgePHP::state.sid_ids_next_loading, engine::Time::time() + 5, 1e-3);
}

TEST_F(BridgeClientTest, AReviewPostIsAcceptedWithOk) {
    LogIn();
    bridge_->SendRateMe(4, "needs more trucks");
    for (int i = 0; i < 2500 && BridgePHP::is_loading_rate_me; ++i) {
        engine::World::Get().Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(bridge_->last_rate_me_result(), "ok");
}

}  // namespace
}  // namespace game
