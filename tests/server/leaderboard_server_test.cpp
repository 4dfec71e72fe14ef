// Leaderboards and the public leaderboard page on the real server: sixty players prepared over
// signed requests, ranked by each tab's counter, by the world and by country, and the HTML page
// that shows them to anyone, escaped against whatever a player calls themselves.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"
#include "server/storage/Storage.h"
#include "server/web/PublicPage.h"

namespace server::test {
namespace {

using nlohmann::json;
using protocol::Fields;

class LeaderboardServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
        tag_ = std::to_string(std::random_device{}());
    }

    json Bridge(Fields f, const std::string& country = "") {
        f["hash"] = protocol::RequestDigest(server_.secret(), f);
        httplib::Headers headers;
        if (!country.empty()) headers.emplace("X-Country-Code", country);
        auto res = client_->Post("/vr2/bridge.php", headers, protocol::EncodeForm(f),
                                 "application/x-www-form-urlencoded");
        EXPECT_TRUE(res && res->status == 200);
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    // A player who signs in from `country` and uploads `points` as every counter.
    json Player(const std::string& name, int64_t points, const std::string& country) {
        const json login = Bridge(
            {{"mode", "0"}, {"v", "0.9.0"}, {"sid", tag_ + name}, {"sn", "1"}, {"name", name}}, country);
        Fields f = ById(login, "3");
        for (const char* counter : {"grand_total", "kill_zombies", "kill_birds", "flips"})
            f[counter] = std::to_string(points);
        f["survive_best"] = std::to_string(points);
        Bridge(f);
        return login;
    }

    Fields ById(const json& login, const std::string& mode) {
        return {{"mode", mode},
                {"v", "0.9.0"},
                {"id", std::to_string(login["player"]["id"].get<int64_t>())},
                {"rnd_key", std::to_string(login["player"]["rnd_key"].get<int64_t>())}};
    }

    static std::string Name(int n) { return (n < 10 ? "P0" : "P") + std::to_string(n); }

    json Board(const json& who, int tab, int segment) {
        Fields f = ById(who, "5");
        f["rating_id"] = std::to_string(tab);
        f["segment_id"] = std::to_string(segment);
        return Bridge(f)["rating"];
    }

    // Sixty players: "P01" with 199,000 (under the survival bound too) down to "P60"; the odd ones
    // German, the even ones French.
    std::vector<json> Sixty() {
        std::vector<json> players;
        for (int n = 1; n <= 60; ++n)
            players.push_back(Player(Name(n), 200'000 - n * 1000, n % 2 ? "DE" : "FR"));
        return players;
    }

    std::string Page(const std::string& query, int* status = nullptr) {
        auto res = client_->Get(("/vr2/top" + query).c_str());
        EXPECT_TRUE(res);
        if (!res) return {};
        if (status) *status = res->status;
        return res->body;
    }

    // A separate database per case: the page ranks everyone the database holds.
    ServerProcess server_{"s3cret", {"--rate-address", "0", "--rate-player", "0"}};
    std::unique_ptr<httplib::Client> client_;
    std::string tag_;
};

TEST_F(LeaderboardServerTest, EveryTabRanksTheBestFiftyOfTheWorldAndOfTheCountry) {
    if (!PostgresUrl().empty()) GTEST_SKIP() << "ranks every player the shared database holds";
    const auto players = Sixty();
    for (int tab = 0; tab <= 4; ++tab) {
        const json world = Board(players[40], tab, 0);
        ASSERT_EQ(world.size(), 50u) << "tab " << tab;
        for (size_t i = 0; i < world.size(); ++i) {
            EXPECT_EQ(world[i]["pos"], i + 1);
            EXPECT_EQ(world[i]["name"], Name(static_cast<int>(i) + 1)) << "tab " << tab;
            EXPECT_EQ(world[i]["points"], 200'000 - static_cast<int64_t>(i + 1) * 1000);
        }
        // P41 (German) asks: its country's thirty, best first, ranked among themselves.
        const json local = Board(players[40], tab, 1);
        ASSERT_EQ(local.size(), 30u) << "tab " << tab;
        EXPECT_EQ(local[0]["name"], "P01");
        EXPECT_EQ(local[0]["pos"], 1);
        EXPECT_EQ(local[20]["name"], "P41");
        for (const auto& row : local) EXPECT_EQ(row["country_id"], players[40]["player"]["country_id"]);
    }
}

TEST_F(LeaderboardServerTest, APlayerBelowTheBestFiftySeesTheirOwnRowWithItsPlaceAtTheEnd) {
    if (!PostgresUrl().empty()) GTEST_SKIP() << "ranks every player the shared database holds";
    const auto players = Sixty();
    for (int tab = 0; tab <= 4; ++tab) {
        const json world = Board(players[54], tab, 0);
        ASSERT_EQ(world.size(), 51u) << "tab " << tab;
        EXPECT_EQ(world[49]["name"], "P50");
        EXPECT_EQ(world[50]["name"], "P55");
        EXPECT_EQ(world[50]["pos"], 55);
        EXPECT_EQ(world[50]["points"], 200'000 - 55 * 1000);
        // Among the thirty Germans P55 is the 28th: listed once, in its place.
        const json local = Board(players[54], tab, 1);
        ASSERT_EQ(local.size(), 30u);
        EXPECT_EQ(local[27]["name"], "P55");
        EXPECT_EQ(local[27]["pos"], 28);
        // One of the best is listed once.
        EXPECT_EQ(Board(players[9], tab, 0).size(), 50u);
    }
    // A newcomer without a survival distance has no place on that board.
    const json newcomer = Bridge({{"mode", "0"}, {"v", "0.9.0"}, {"sid", tag_ + "new"}, {"sn", "1"}});
    EXPECT_EQ(Board(newcomer, 4, 0).size(), 50u);
    const json zero = Board(newcomer, 0, 0);
    ASSERT_EQ(zero.size(), 51u);
    EXPECT_EQ(zero[50]["pos"], 61);
}

TEST_F(LeaderboardServerTest, AnUnknownTabOrSegmentOrAPlayerWithoutACountryGetsAnEmptyList) {
    const json nowhere = Player("Nowhere", 5000, "");
    Player("Somewhere", 4000, "DE");
    const struct { int tab, segment; } cases[] = {{5, 0}, {-1, 0}, {0, 2}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_TRUE(Board(nowhere, c.tab, c.segment).empty()) << c.tab << "/" << c.segment;
    EXPECT_FALSE(Board(nowhere, 0, 0).empty());
}

TEST_F(LeaderboardServerTest, ThePublicPageEscapesEveryNickname) {
    // The bridge's nickname rule keeps such names out; the page must not rely on it, so they are
    // written into the database directly, as an old build or an operator's edit might have.
    const json evil = Player("Evil", 2'000'000, "DE");
    const json tom = Player("Tom", 1'500'000, "GB");
    {
        auto storage = OpenStorage(server_.Database(), 1);
        storage->SetName(evil["player"]["id"].get<int64_t>(), "<script>alert(1)</script>");
        storage->SetName(tom["player"]["id"].get<int64_t>(), "Tom & \"Jerry\" <b>");
    }
    const std::string page = Page("?board=grand_total");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << page;
    EXPECT_NE(page.find("Tom &amp; &quot;Jerry&quot; &lt;b&gt;"), std::string::npos) << page;
    EXPECT_NE(page.find("<img src=\"/vr2/flags/gb.png\""), std::string::npos);
}

TEST(PublicPageEscapeTest, EntitiesForEveryCharacterThatCouldOpenMarkup) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
                 {"a&b", "a&amp;b"},
                 {"\"quoted\"", "&quot;quoted&quot;"},
                 {"Jörg Ünal", "Jörg Ünal"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.in), c.out) << c.in;
}

TEST_F(LeaderboardServerTest, ThePageIsPagedAndRefusesWhatItDoesNotKnow) {
    if (!PostgresUrl().empty()) GTEST_SKIP() << "ranks every player the shared database holds";
    Sixty();
    const std::string first = Page("?board=kill_zombies");
    EXPECT_NE(first.find(">P01<"), std::string::npos);
    EXPECT_NE(first.find(">P25<"), std::string::npos);
    EXPECT_EQ(first.find(">P26<"), std::string::npos);
    EXPECT_NE(first.find("page=2"), std::string::npos);
    const std::string third = Page("?board=kill_zombies&page=3");
    EXPECT_NE(third.find(">P51<"), std::string::npos);
    EXPECT_NE(third.find(">P60<"), std::string::npos);
    EXPECT_EQ(third.find("page=4"), std::string::npos);  // the last page has no next
    EXPECT_NE(Page("?level=3").find("No times yet."), std::string::npos);
    for (const char* bad : {"?board=coins", "?page=0", "?page=x", "?level=0", "?level=34", "?page=41"}) {
        int status = 0;
        Page(bad, &status);
        EXPECT_EQ(status, 404) << bad;
    }
}

TEST_F(LeaderboardServerTest, FlagImagesAreServedByCodeOnly) {
    auto de = client_->Get("/vr2/flags/de.png");
    ASSERT_TRUE(de);
    if (!std::filesystem::exists(kFlagFolder / "de.png"))
        GTEST_SKIP() << "famfamfam-flag-png is not installed";
    EXPECT_EQ(de->status, 200);
    EXPECT_EQ(de->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(de->body.substr(1, 3), "PNG");
    for (const char* path :
         {"/vr2/flags/zz.png", "/vr2/flags/../x.png", "/vr2/flags/DE.png", "/vr2/flags/de.gif"}) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

}  // namespace
}  // namespace server::test
