// The leaderboard window of the real game (the loaded loader scene) against the real server on
// loopback: sixty players prepared over signed requests, the game's own player among them; the
// window draws eleven of the fifty rows it receives with their flags and the player's own row in
// orange, scrolls to the end, filters by the player's country, keeps a list for a minute, and says
// so when the server is gone.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "../game/LoadedGameTest.h"
#include "ServerProcess.h"
#include "engine/core/Application.h"
#include "engine/io/Http.h"
#include "game/core/Main.h"
#include "game/online/BridgePHP.h"
#include "game/online/Leaderboard.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/WindowGUI.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"

namespace game::test {
namespace {

using nlohmann::json;
using server::test::ServerProcess;

std::vector<std::string> Lines(const engine::Ref<engine::TextMesh>& text) {
    std::vector<std::string> lines;
    std::istringstream in(text ? text->text() : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Name(int n) {
    return (n < 10 ? "P0" : "P") + std::to_string(n);
}

class LeaderboardWindowTest : public LoadedGameTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
        LoadedGameTest<>::SetUp();
        engine::Application::SetDataPaths(server_.dir() / "player", server_.dir() / "player" / "cache");
        saved_secret_ = Main::secret_my;
        Main::secret_my = server_.secret();
        BridgePHP::domen = server_.base();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
    }
    void TearDown() override {
        engine::Http::Reset();
        Main::secret_my = saved_secret_;
        LoadedGameTest<>::TearDown();
    }

    json Post(protocol::Fields f, const std::string& country = "") {
        f["hash"] = protocol::RequestDigest(server_.secret(), f);
        httplib::Headers headers;
        if (!country.empty()) headers.emplace("X-Country-Code", country);
        auto res = client_->Post("/vr2/bridge.php", headers, protocol::EncodeForm(f),
                                 "application/x-www-form-urlencoded");
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    // Signs in as `sid` from `country` and uploads `points` as every counter; the login's reply.
    json Prepare(const std::string& sid, const std::string& name, int points, const std::string& country) {
        const json login =
            Post({{"mode", "0"}, {"v", "0.9.0"}, {"sid", sid}, {"sn", "1"}, {"name", name}}, country);
        Post({{"mode", "3"},
              {"v", "0.9.0"},
              {"id", std::to_string(login["player"]["id"].get<int64_t>())},
              {"rnd_key", std::to_string(login["player"]["rnd_key"].get<int64_t>())},
              {"grand_total", std::to_string(points)},
              {"kill_zombies", std::to_string(points)},
              {"kill_birds", std::to_string(points)},
              {"flips", std::to_string(points)},
              {"survive_best", std::to_string(points)}});
        return login;
    }

    // Sixty players, "P01" the best; the game's own player is the seventh, from Germany like
    // every odd one (the even ones are French).
    void SixtyWithTheGamesPlayerSeventh() {
        const std::string tag = std::to_string(std::random_device{}());
        for (int n = 1; n <= 60; ++n) {
            const std::string sid = n == 7 ? SocialPlatform::LocalIdentity() : tag + Name(n);
            Prepare(sid, Name(n), 200'000 - n * 1000, n % 2 ? "DE" : "FR");
        }
    }

    // Frames until no bridge request runs (bounded: about five seconds).
    bool AwaitBridge() {
        for (int i = 0; i < 2500; ++i) {
            Frames(1);
            if (BridgePHP::I && !BridgePHP::is_loading && !BridgePHP::I->HasRunningRequest()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    RatingController& OpenLeaderboard() {
        Menu::I->w_rating->Show();
        EXPECT_TRUE(AwaitBridge());
        return *RatingController::I;
    }

    ServerProcess server_{"s3cret", {"--rate-address", "0", "--rate-player", "0"}};
    std::unique_ptr<httplib::Client> client_;
    std::string saved_secret_;
};

TEST_F(LeaderboardWindowTest, ElevenOfFiftyRowsWithFlagsThePlayersOwnRowInOrangeAndAScrollToTheEnd) {
    if (!server::test::PostgresUrl().empty()) GTEST_SKIP() << "ranks every player the shared database holds";
    SixtyWithTheGamesPlayerSeventh();
    Frames(10);  // the bridge joins and signs in
    ASSERT_TRUE(AwaitBridge());
    ASSERT_EQ(BridgePHP::player.name, "P07");
    RatingController& rc = OpenLeaderboard();
    ASSERT_TRUE(RatingController::I);
    EXPECT_EQ(rc.rating[0][0].size(), 50u);

    const auto pos = Lines(rc.r_pos), names = Lines(rc.r_name), points = Lines(rc.r_points);
    ASSERT_EQ(pos.size(), 11u) << rc.r_pos->text();
    ASSERT_EQ(names.size(), 11u);
    ASSERT_EQ(points.size(), 11u);
    for (int k = 0; k < 11; ++k) {
        const bool mine = k == 6;
        const std::string open = mine ? "<color=#F75C32>" : "", close = mine ? "</color>" : "";
        EXPECT_EQ(pos[k], open + std::to_string(k + 1) + close);
        EXPECT_EQ(names[k], open + Name(k + 1) + close);
        EXPECT_EQ(points[k], open + std::to_string(200'000 - (k + 1) * 1000) + close);
    }
    // One flag a row, a row's step apart, each of its player's country.
    ASSERT_EQ(rc.flag_container->childCount(), 11);
    for (int k = 0; k < 11; ++k) {
        engine::Transform* flag = rc.flag_container->GetChild(k);
        auto* ren = flag->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_TRUE(ren && ren->material());
        EXPECT_EQ(ren->material()->data.mainTexture, k % 2 ? "fr" : "de") << k;
        EXPECT_NEAR(flag->localPosition().y, rc.flag_prefab->transform()->localPosition().y - 0.405f * k,
                    1e-4);
    }
    EXPECT_TRUE(rc.scroll_point->gameObject()->activeSelf());
    EXPECT_NEAR(rc.scroll_point->localPosition().y, rc.scroll_top_pos, 1e-4);
    EXPECT_FLOAT_EQ(rc.scroll_mult_count, 1);

    // Past the end: the last eleven, the marker at the bottom.
    rc.rating_scroll = 45;
    rc.FillRatingPanel();
    EXPECT_FLOAT_EQ(rc.rating_scroll, 39);
    EXPECT_EQ(Lines(rc.r_name).front(), "P40");
    EXPECT_EQ(Lines(rc.r_name).back(), "P50");
    EXPECT_NEAR(rc.scroll_point->localPosition().y, rc.scroll_bottom_pos, 1e-4);
    EXPECT_EQ(rc.flag_container->childCount(), 11);
}

TEST_F(LeaderboardWindowTest, TheCountryFilterTheMinutesCacheAndAServerThatIsGone) {
    if (!server::test::PostgresUrl().empty()) GTEST_SKIP() << "ranks every player the shared database holds";
    SixtyWithTheGamesPlayerSeventh();
    Frames(10);
    ASSERT_TRUE(AwaitBridge());
    RatingController& rc = OpenLeaderboard();
    EXPECT_EQ(rc.local_segment_textmesh->text(), "DE");

    rc.ChangeSegment(static_cast<int>(RatingSegment::local));
    ASSERT_TRUE(AwaitBridge());
    const auto& germans = rc.rating[0][1];
    ASSERT_EQ(germans.size(), 30u);
    for (const auto& row : germans) EXPECT_EQ(BridgePHP::GetCountryNameFromID(row.country_id), "DE");
    EXPECT_EQ(Lines(rc.r_name)[3], "<color=#F75C32>P07</color>");  // fourth among the Germans
    // The filter not in use is dimmed.
    EXPECT_FLOAT_EQ(rc.segment_renderers[0]->material()->data.color.a, 0.2f);
    EXPECT_FLOAT_EQ(rc.segment_renderers[1]->material()->data.color.a, 1);

    // Back to the world within the minute: drawn from the cache, no request.
    server_.Stop();
    rc.ChangeSegment(static_cast<int>(RatingSegment::all_world));
    EXPECT_FALSE(BridgePHP::is_loading);
    EXPECT_EQ(Lines(rc.r_name).front(), "P01");
    // A tab never loaded asks the server, which is gone: the window's label says so.
    rc.ChangeTab(static_cast<int>(RatingTab::flips));
    ASSERT_TRUE(AwaitBridge());
    EXPECT_TRUE(Lines(rc.r_name).empty());
    EXPECT_FALSE(rc.error_label->text().empty());
    EXPECT_EQ(rc.error_label->text().find("error"), std::string::npos) << rc.error_label->text();
    EXPECT_FALSE(RatingController::is_loading);
}

TEST_F(LeaderboardWindowTest, ElevenRowsNeedNoMarkerTwelveDoAndAFractionalScrollStartsAtItsWholeRow) {
    Menu::I->w_rating->Show();
    ASSERT_TRUE(RatingController::I);
    RatingController& rc = *RatingController::I;
    auto list = [](int n) {
        std::vector<Rating> rows;
        for (int i = 1; i <= n; ++i) rows.push_back({i, 1000 + i, Name(i), 56, 500 - i, 0});
        return rows;
    };
    rc.LoadRatingFromWWW(0, 0, list(11));
    EXPECT_EQ(Lines(rc.r_pos).size(), 11u);
    EXPECT_FALSE(rc.scroll_point->gameObject()->activeSelf());
    rc.LoadRatingFromWWW(0, 0, list(12));
    EXPECT_EQ(Lines(rc.r_pos).size(), 11u);
    EXPECT_TRUE(rc.scroll_point->gameObject()->activeSelf());
    rc.LoadRatingFromWWW(0, 0, list(20));
    rc.rating_scroll = 2.9f;
    rc.FillRatingPanel();
    EXPECT_EQ(Lines(rc.r_name).front(), "P03");
    EXPECT_EQ(Lines(rc.r_name).back(), "P13");
    // A list for a tab past the grid is not this window's, and leaves what it shows alone.
    rc.LoadRatingFromWWW(10, 0, list(3));
    EXPECT_EQ(Lines(rc.r_name).front(), "P03");
}

TEST(RatingScrollTest, TheScrollSpeedFollowsTheListLength) {
    const struct {
        size_t n;
        float mult;
    } cases[] = {{11, 0.1f}, {13, 0.1f},  {14, 0.3f},  {18, 0.3f}, {19, 0.5f},
                 {25, 0.5f}, {26, 0.65f}, {40, 0.65f}, {41, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(RatingController::ScrollMultiplier(c.n), c.mult) << c.n;
}

}  // namespace
}  // namespace game::test
