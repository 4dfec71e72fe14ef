// Replays on the server: what an upload must be to be listed (a path that parses, time that runs
// forward, a believable speed), each player's fastest race per level in the list, and a path
// downloaded as it was sent. Worked figures for the fastest car at 250 km/h: 69.4 m/s, so at
// most 13.9 m between two samples 0.2 s apart on average and 21.3 m in one step.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"
#include "server/bridge/Plausibility.h"
#include "server/bridge/Replays.h"

namespace server::test {
namespace {

using nlohmann::json;
using protocol::Fields;

// `samples` samples 0.2 s apart, `step` metres further each, climbing 1 cm a sample.
std::string StraightPath(int samples, double step) {
    std::string path;
    for (int i = 0; i < samples; ++i) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s%.2fi%.2fi%d", i ? "i" : "", 1.5 + 0.01 * i, i * step, i % 360);
        path += buf;
    }
    return path;
}

PlausibilityRules Rules() {
    return PlausibilityRules::FromJson(R"({"top_speed_kmh": 250, "levels": {"1": {"length_m": 900}}})");
}

TEST(ReplayUploadTest, OnlyAForwardBelievableRaceOverAMinuteIsListed) {
    const auto rules = Rules();
    const std::string seventy_s = StraightPath(351, 2.5);  // 70 s at 45 km/h, 875 m
    const struct {
        const char* what;
        int64_t time_cs;
        std::string path;
        const char* verdict;  // empty: listed; otherwise a part of the reason
    } cases[] = {
        {"a 70 s race at 45 km/h", 7000, seventy_s, ""},
        {"the recorder stopped short of the line", 7900, seventy_s, ""},
        {"a race time of zero", 0, seventy_s, "forward"},
        {"a negative race time", -7000, seventy_s, "forward"},
        {"exactly a minute", 6000, StraightPath(301, 2.5), "minute or less"},
        {"a path that outlasts its race", 6500, seventy_s, "longer than the race"},
        {"a race that runs on far past its path", 9000, seventy_s, "past the end"},
        {"one step of 40 m in 0.2 s", 7000, seventy_s + "i1.5i915i0", "outruns"},
        {"every step just inside the limit: 100 m/s held", 7000, StraightPath(351, 20),
         "faster than the fastest"},
        {"a part that is not a number", 7000, seventy_s + "i1.5ix10i0", "not three numbers"},
        {"a path without whole samples", 7000, seventy_s + "i1.5", "whole number"},
        {"a single sample", 7000, "1.5i0i0", "single sample"},
    };
    for (const auto& c : cases) {
        const std::string why = CheckReplayUpload(rules, 1, c.time_cs, 100, c.path);
        if (std::string(c.verdict).empty())
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.verdict), std::string::npos) << c.what << ": " << why;
    }
}

std::string UniqueSid(const std::string& what) {
    static std::mt19937_64 rng{std::random_device{}()};
    return what + "-" + std::to_string(rng());
}

class ReplayServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
    }

    json Bridge(Fields fields) {
        fields["hash"] = protocol::RequestDigest(server_.secret(), fields);
        auto res = client_->Post("/vr2/bridge.php", protocol::EncodeForm(fields),
                                 "application/x-www-form-urlencoded");
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << res->body;
        json j = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(j.is_object()) << res->body;
        return j.is_object() ? j : json();
    }

    json Login(const std::string& name, const std::string& sid = "", const char* sn = "1") {
        return Bridge({{"mode", "0"},
                       {"v", "0.9.0"},
                       {"sid", sid.empty() ? UniqueSid(name) : sid},
                       {"sn", sn},
                       {"name", name}});
    }

    Fields ById(const json& login, const std::string& mode) {
        return {{"mode", mode},
                {"v", "0.9.0"},
                {"id", std::to_string(login["player"]["id"].get<int64_t>())},
                {"rnd_key", std::to_string(login["player"]["rnd_key"].get<int64_t>())}};
    }

    // LOAD_REPLAYS ("4") or SAVE_RESULTS ("3") carrying a replay; the reply.
    json Upload(const json& who, const char* mode, int time, const std::string& path) {
        Fields f = ById(who, mode);
        f["level_id"] = std::to_string(level_);
        f["time"] = std::to_string(time);
        f["points"] = "120";
        f["path"] = path;
        return Bridge(f);
    }

    json List(const json& who) {
        Fields f = ById(who, "4");
        f["level_id"] = std::to_string(level_);
        return Bridge(f);
    }

    // The friends tab's list; `sid_ids` names the platform's friends (none: the kept ones).
    json FriendsList(const json& who, const std::string& sid_ids = "") {
        Fields f = ById(who, "4");
        f["level_id"] = std::to_string(level_);
        f["friends"] = "1";
        if (!sid_ids.empty()) f["sid_ids"] = sid_ids;
        return Bridge(f);
    }

    static std::vector<std::string> Names(const json& reply) {
        std::vector<std::string> names;
        for (const auto& r : reply["replays"]) names.push_back(r["name"].get<std::string>());
        return names;
    }

    const int level_ = 1000 + static_cast<int>(std::random_device{}() % 100000);  // a list of this test's own
    ServerProcess server_{"s3cret", {"--rate-address", "0"}};
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ReplayServerTest, TheListHoldsEachPlayersFastestRaceAndThePathComesBackAsSent) {
    const json a = Login("Ghost A");
    const json b = Login("Ghost B");
    const std::string path_a = StraightPath(351, 2.5);
    const std::string path_b = StraightPath(320, 2.8);
    Upload(a, "3", 7200, path_a);
    Upload(a, "4", 7400, StraightPath(361, 2.4));  // slower: the faster one stays
    Upload(b, "3", 6500, path_b);
    const json list = List(a);
    ASSERT_EQ(list["replays"].size(), 2u) << list.dump();
    EXPECT_EQ(list["replays"][0]["name"], "Ghost B");
    EXPECT_EQ(list["replays"][0]["time"], 6500);
    EXPECT_EQ(list["replays"][0]["pos"], 1);
    EXPECT_EQ(list["replays"][1]["name"], "Ghost A");
    EXPECT_EQ(list["replays"][1]["time"], 7200);
    EXPECT_EQ(list["replays"][1]["user_id"], a["player"]["id"]);
    EXPECT_FALSE(list["replays"][0].contains("path"));

    Fields f = ById(b, "6");
    f["replay_id"] = std::to_string(list["replays"][1]["id"].get<int64_t>());
    EXPECT_EQ(Bridge(f)["replay_path"], path_a);
    f["replay_id"] = "999999999";
    EXPECT_EQ(Bridge(f)["replay_path"], "");
}

TEST_F(ReplayServerTest, ARefusedUploadIsNamedInTheReplyAndNeverListed) {
    const json a = Login("Cheat A");
    const json b = Login("Honest B");
    const struct {
        const char* mode;
        int time;
        std::string path;
        const char* why;
    } refused[] = {
        {"3", -7000, StraightPath(351, 2.5), "forward"},
        {"4", 7000, StraightPath(351, 2.5) + "i1.5i1500i0", "outruns"},
        {"3", 7000, StraightPath(351, 20), "faster than the fastest"},
        {"4", 7000, "1.5i0i0i1.5", "whole number"},
    };
    for (const auto& r : refused) {
        const json reply = Upload(a, r.mode, r.time, r.path);
        EXPECT_NE(reply.value("replay_refused", "").find(r.why), std::string::npos) << reply.dump();
        EXPECT_TRUE(reply.contains("player")) << "the game drops its stored path once answered";
    }
    EXPECT_FALSE(Upload(b, "3", 8000, StraightPath(390, 2.2)).contains("replay_refused"));
    const json list = List(b);
    ASSERT_EQ(list["replays"].size(), 1u) << list.dump();
    EXPECT_EQ(list["replays"][0]["name"], "Honest B");
}

TEST_F(ReplayServerTest, TheFriendsTabListsTheFriendsAndThePlayerAndKeepsTheFriendsGiven) {
    const std::string sa = UniqueSid("a"), sb = UniqueSid("b"), sc = UniqueSid("c"), sd = UniqueSid("d");
    const json a = Login("Friend A", sa);
    const json b = Login("Friend B", sb);
    const json c = Login("Stranger C", sc);
    const json d = Login("Other platform D", sd, "2");
    Upload(a, "3", 7200, StraightPath(351, 2.5));
    Upload(b, "3", 6500, StraightPath(320, 2.8));
    Upload(c, "3", 7000, StraightPath(340, 2.6));
    Upload(d, "3", 6800, StraightPath(330, 2.7));
    // An unknown id, an empty one, the player's own and one of another platform add nobody.
    const json first = FriendsList(a, sb + ",nobody,," + sa + "," + sd);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"Friend B", "Friend A"})) << first.dump();
    EXPECT_EQ(first["replays"][0]["pos"], 1);
    EXPECT_EQ(first["replays"][1]["pos"], 2);
    EXPECT_EQ(first["replays"][1]["user_id"], a["player"]["id"]);
    // The server keeps whom it was told; a second request needs no ids.
    EXPECT_EQ(Names(FriendsList(a)), (std::vector<std::string>{"Friend B", "Friend A"}));
    // Telling it again adds no second line.
    EXPECT_EQ(Names(FriendsList(a, sb + "," + sb)), (std::vector<std::string>{"Friend B", "Friend A"}));
    // A's friend list is A's: B named nobody and sees only itself.
    EXPECT_EQ(Names(FriendsList(b)), (std::vector<std::string>{"Friend B"}));
    // The all tab is untouched.
    EXPECT_EQ(Names(List(a)),
              (std::vector<std::string>{"Friend B", "Other platform D", "Stranger C", "Friend A"}));
}

}  // namespace
}  // namespace server::test
