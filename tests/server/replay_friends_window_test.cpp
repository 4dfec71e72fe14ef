// The friends tab of the map's replay list in the real game (the loaded loader scene) against the
// real server on loopback: the local platform names two prepared players as friends (and one
// the server has never seen), a stranger holds the level's fastest replay, and the tab lists the
// friends alone, from the server on the first visit and from its cache for a minute after.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "../game/LoadedGameTest.h"
#include "ServerProcess.h"
#include "engine/core/Application.h"
#include "engine/io/Http.h"
#include "game/core/Main.h"
#include "game/online/BridgePHP.h"
#include "game/online/ReplayController.h"
#include "game/online/ReplayGUI.h"
#include "game/online/SocialPlatform.h"
#include "game/world/Level.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"

namespace game::test {
namespace {

using nlohmann::json;
using server::test::ServerProcess;

// `samples` samples 0.2 s apart, `step` metres further each.
std::string StraightPath(int samples, double step) {
    std::string path;
    for (int i = 0; i < samples; ++i) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s1.5i%.2fi0", i ? "i" : "", i * step);
        path += buf;
    }
    return path;
}

class ReplayFriendsWindowTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
        LoadedGameTest<>::SetUp();
        const auto data = server_.dir() / "player";
        engine::Application::SetDataPaths(data, data / "cache");
        saved_secret_ = Main::secret_my;
        Main::secret_my = server_.secret();
        BridgePHP::domen = server_.base();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
        // The local platform's user, whose friends are two of the prepared players.
        std::filesystem::create_directories(data);
        std::ofstream(data / "social_platform.json")
            << json{{"id", tag_ + "me"},
                    {"name", "Me"},
                    {"friends", {tag_ + "anna", "unknown-" + tag_, tag_ + "bert"}}}
                   .dump();
        SocialPlatform::ResetStatics();
        level_ = Level::FindById(1);
        ASSERT_NE(level_, nullptr);
    }
    void TearDown() override {
        engine::Http::Reset();
        Main::secret_my = saved_secret_;
        LoadedGameTest<>::TearDown();
    }

    json Post(protocol::Fields f) {
        f["hash"] = protocol::RequestDigest(server_.secret(), f);
        auto res =
            client_->Post("/vr2/bridge.php", protocol::EncodeForm(f), "application/x-www-form-urlencoded");
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    json Login(const std::string& who) {
        return Post({{"mode", "0"}, {"v", "0.9.0"}, {"sid", tag_ + who}, {"sn", "1"}, {"name", who}});
    }

    // A results upload of level 1 carrying a replay of `time` hundredths.
    void Upload(const json& login, int time) {
        Post({{"mode", "3"},
              {"v", "0.9.0"},
              {"id", std::to_string(login["player"]["id"].get<int64_t>())},
              {"rnd_key", std::to_string(login["player"]["rnd_key"].get<int64_t>())},
              {"level_id", "1"},
              {"time", std::to_string(time)},
              {"points", "100"},
              {"path", StraightPath(time / 20, 2.0)}});
    }

    bool AwaitBridge() {
        for (int i = 0; i < 2500; ++i) {
            Frames(1);
            if (BridgePHP::I && !BridgePHP::is_loading && !BridgePHP::I->HasRunningRequest() &&
                !ReplayController::is_loading_friends)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static std::vector<std::string> Shown() {
        std::vector<std::string> lines;
        for (ReplayGUI* line : ReplayController::I->Lines())
            lines.push_back(line->r_pos_name->text() + " " + line->r_time->text());
        return lines;
    }

    const std::string tag_ = "friends-" + std::to_string(std::random_device{}()) + "-";
    Level* level_ = nullptr;
    ServerProcess server_{"s3cret", {"--rate-address", "0", "--rate-player", "0"}};
    std::unique_ptr<httplib::Client> client_;
    std::string saved_secret_;
};

TEST_F(ReplayFriendsWindowTest, TheTabListsTheFriendsFromTheServerAndKeepsThemForAMinute) {
    if (!server::test::PostgresUrl().empty()) GTEST_SKIP() << "level 1's list is shared by the suite's runs";
    const json anna = Login("anna");
    Upload(anna, 7150);
    Upload(Login("bert"), 7300);
    Upload(Login("stranger"), 6600);  // the fastest of all, and no friend
    Frames(10);                       // the bridge joins and signs in as the platform's user
    ASSERT_TRUE(AwaitBridge());
    ASSERT_EQ(BridgePHP::sid, tag_ + "me");

    ReplayController& rc = *ReplayController::I;
    Main::current_level = engine::Ref<Level>(level_);
    rc.ChangeReplayTab(false);
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"1.  stranger 1:06.00", "2.  anna 1:11.50", "3.  bert 1:13.00"}));

    // The friends tab asks the server, naming the platform's friends; the tabs wait for it.
    // (The request itself may leave a frame later on a busy machine; the list it brings, without
    // the stranger, shows it went.)
    rc.ChangeReplayTab(true);
    EXPECT_TRUE(ReplayController::is_loading_friends);
    ASSERT_TRUE(AwaitBridge());
    const std::vector<std::string> friends{"1.  anna 1:11.50", "2.  bert 1:13.00"};
    EXPECT_EQ(Shown(), friends);

    // A friend's faster race does not show while the tab's list is fresh: no request goes out.
    Upload(anna, 6900);
    rc.ChangeReplayTab(false);
    ASSERT_TRUE(AwaitBridge());
    rc.ChangeReplayTab(true);
    EXPECT_FALSE(BridgePHP::is_loading) << "a list under a minute old is shown from the cache";
    EXPECT_EQ(Shown(), friends);

    // A minute later the tab asks again (the server still knows whom the player named).
    Frames(61 * 60);
    rc.ChangeReplayTab(true);
    EXPECT_TRUE(ReplayController::is_loading_friends);
    ASSERT_TRUE(AwaitBridge());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1.  anna 1:09.00", "2.  bert 1:13.00"}));
}

}  // namespace
}  // namespace game::test
