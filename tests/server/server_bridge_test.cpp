// The real server on loopback, spoken to over HTTP the way the game speaks: signed forms in,
// signed JSON out. Every case uses identities of its own, so the suite also runs against one
// shared PostgreSQL database.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "ServerProcess.h"
#include "protocol/Form.h"
#include "protocol/Signing.h"

namespace server::test {
namespace {

using nlohmann::json;
using protocol::Fields;

std::string UniqueSid(const std::string& what) {
    static std::mt19937_64 rng{std::random_device{}()};
    return what + "-" + std::to_string(rng());
}

class ServerBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start()) << server_.ReadFile("stderr.log");
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
    }

    // Posts `fields` signed with `secret` (the server's unless given).
    httplib::Result Post(const std::string& script, Fields fields, const std::string& secret = "") {
        fields["hash"] = protocol::RequestDigest(secret.empty() ? server_.secret() : secret, fields);
        return client_->Post(("/vr2/" + script).c_str(), protocol::EncodeForm(fields),
                             "application/x-www-form-urlencoded");
    }

    // A bridge request whose reply must be signed; the reply's JSON.
    json Bridge(Fields fields) {
        auto res = Post("bridge.php", std::move(fields));
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << res->body;
        const size_t at = res->body.find(",\"hash\"");
        json j = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(j.is_object()) << res->body;
        if (!j.is_object()) return {};
        if (at != std::string::npos) {
            EXPECT_EQ(j.value("hash", ""), protocol::ExpectedReplyDigest(res->body, server_.secret()))
                << res->body;
        }
        return j;
    }

    // Sends `request` as it stands on a fresh connection; the reply's first line.
    std::string RawStatusLine(const std::string& request) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(server_.port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buf[512];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n > 0) reply.assign(buf, static_cast<size_t>(n));
        }
        close(fd);
        return reply.substr(0, reply.find("\r\n"));
    }

    json Login(const std::string& sid, const std::string& name = "") {
        Fields f{{"mode", "0"}, {"v", "0.9.0"}, {"sid", sid}, {"sn", "1"}, {"kill_zombies", "0"}};
        if (!name.empty()) f["name"] = name;
        return Bridge(f);
    }

    // A request by id with the session key of `login`.
    Fields ById(const json& login, const std::string& mode) {
        return {{"mode", mode},
                {"v", "0.9.0"},
                {"id", std::to_string(login["player"]["id"].get<int64_t>())},
                {"rnd_key", std::to_string(login["player"]["rnd_key"].get<int64_t>())}};
    }

    ServerProcess server_{"s3cret", {"--rate-address", "0"}};
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerBridgeTest, PathsOutsideTheScriptsAre404) {
    for (const char* path :
         {"/", "/bridge.php", "/vr2/", "/vr2/other.php", "/vr3/bridge.php", "/vr2/../bridge.php"}) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
    auto get_bridge = client_->Get("/vr2/bridge.php");
    ASSERT_TRUE(get_bridge);
    EXPECT_EQ(get_bridge->status, 404);  // the bridge takes posts only
}

TEST_F(ServerBridgeTest, ARequestWithAWrongDigestIsRefused) {
    const Fields login{{"mode", "0"}, {"v", "0.9.0"}, {"sid", UniqueSid("wrong")}, {"sn", "1"}};
    auto other_secret = Post("bridge.php", login, "not-the-secret");
    ASSERT_TRUE(other_secret);
    EXPECT_EQ(other_secret->body, "security_error");

    // A field changed after signing.
    Fields signed_fields = login;
    signed_fields["hash"] = protocol::RequestDigest(server_.secret(), signed_fields);
    signed_fields["sid"] = "someone-else";
    auto tampered = client_->Post("/vr2/bridge.php", protocol::EncodeForm(signed_fields),
                                  "application/x-www-form-urlencoded");
    ASSERT_TRUE(tampered);
    EXPECT_EQ(tampered->body, "security_error");

    auto unsigned_form =
        client_->Post("/vr2/bridge.php", "mode=0&sid=x&sn=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unsigned_form);
    EXPECT_EQ(unsigned_form->body, "security_error");
}

TEST_F(ServerBridgeTest, MalformedFormsGetAClearError) {
    const struct {
        std::string body;
        const char* reason;
    } cases[] = {
        {"mode=%zz", "bad percent escape in field 'mode'"},
        {"mode=0&mode=1", "given twice"},
        {"mode=%00", "NUL byte"},
        {"name=%FF%FE", "invalid UTF-8"},
        {std::string("path=") + std::string(300 * 1024, 'a'), "longer than"},
    };
    for (const auto& c : cases) {
        auto res = client_->Post("/vr2/bridge.php", c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << c.reason;
        EXPECT_NE(res->body.find(c.reason), std::string::npos) << res->body;
    }
    auto unknown_mode = Post("bridge.php", {{"mode", "9"}, {"sid", "x"}, {"sn", "1"}});
    ASSERT_TRUE(unknown_mode);
    EXPECT_EQ(unknown_mode->status, 400);
    EXPECT_EQ(unknown_mode->body, "bad_request: unknown mode");
    auto no_identity = Post("bridge.php", {{"mode", "1"}, {"v", "0.9.0"}});
    ASSERT_TRUE(no_identity);
    EXPECT_EQ(no_identity->body, "bad_request: no identity");
    // Over the body limit: the listener answers from the declared length, before any body arrives.
    EXPECT_EQ(RawStatusLine("POST /vr2/bridge.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
                            "application/x-www-form-urlencoded\r\nContent-Length: 2097152\r\n\r\n"),
              "HTTP/1.1 413 Payload Too Large");
}

TEST_F(ServerBridgeTest, EveryLoginGivesANewKeyAndOnlyTheLatestKeyIsAccepted) {
    const std::string sid = UniqueSid("login");
    const json first = Login(sid, "Zed Driver");
    ASSERT_TRUE(first.contains("player"));
    EXPECT_GT(first["player"]["id"].get<int64_t>(), 0);
    EXPECT_EQ(first["player"]["name"], "Zed Driver");
    EXPECT_GT(first["player"]["rnd_key"].get<int64_t>(), 0);
    EXPECT_EQ(first["save"], "");  // nothing saved yet

    const json second = Login(sid, "Another Name");
    EXPECT_EQ(second["player"]["id"], first["player"]["id"]);
    EXPECT_EQ(second["player"]["name"], "Zed Driver");  // a proposed name only names a new player
    EXPECT_NE(second["player"]["rnd_key"], first["player"]["rnd_key"]);

    EXPECT_EQ(Bridge(ById(second, "1"))["player"]["id"], first["player"]["id"]);
    // Signing in again inside a session keeps its key.
    EXPECT_EQ(Bridge(ById(second, "0"))["player"]["rnd_key"], second["player"]["rnd_key"]);
    EXPECT_EQ(Bridge(ById(second, "1"))["player"]["rnd_key"], second["player"]["rnd_key"]);
    auto stale = Post("bridge.php", ById(first, "1"));
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->body, "security_error");
}

TEST_F(ServerBridgeTest, ANicknameIsChangedOnlyToAnAllowedOne) {
    const json login = Login(UniqueSid("nick"));
    const struct {
        const char* name;
        const char* kept;
    } cases[] = {
        {"Road King", "Road King"},
        {"Jürgen_Ø", "Road King"},  // Ø is not one of the allowed letters
        {"ab", "Road King"},        // too short
        {"   ", "Road King"},       // spaces only
        {"Дорожный_Король", "Дорожный_Король"},
        {"<script>", "Дорожный_Король"},
        {"Łukasz.ż", "Łukasz.ż"},
    };
    for (const auto& c : cases) {
        Fields f = ById(login, "2");
        f["name"] = c.name;
        EXPECT_EQ(Bridge(f)["player"]["name"], c.kept) << c.name;
    }
}

TEST_F(ServerBridgeTest, TheBetterSaveWinsUnlessALowerOneIsAllowed) {
    const std::string sid = UniqueSid("save");
    // The reply of a results upload with this snapshot.
    auto save = [&](int grand_total, const std::string& snapshot, bool lower) {
        Fields f = ById(Login(sid), "3");
        f["grand_total"] = std::to_string(grand_total);
        f["coins"] = "100";
        f["save"] = snapshot;
        if (lower) f["is_can_save_lower"] = "1";
        return Bridge(f);
    };
    // What a device that has never synchronised is shown at its login.
    auto kept = [&] {
        return Bridge({{"mode", "0"}, {"v", "0.9.0"}, {"sid", sid}, {"sn", "1"}, {"is_first_sync", "1"}});
    };
    EXPECT_FALSE(save(500, R"({"co":100,"l1":500})", false).contains("save"));
    EXPECT_EQ(kept()["save"], R"({"co":100,"l1":500})");
    // Worse: kept out, and the upload's reply offers the better copy instead.
    EXPECT_EQ(save(200, R"({"co":5,"l1":200})", false)["save"], R"({"co":100,"l1":500})");
    EXPECT_EQ(kept()["save"], R"({"co":100,"l1":500})");
    // The player chose the device's copy.
    EXPECT_FALSE(save(200, R"({"co":5,"l1":200})", true).contains("save"));
    EXPECT_EQ(kept()["save"], R"({"co":5,"l1":200})");
    save(900, R"({"co":"lots"})", false);  // not a flat object of integers
    EXPECT_EQ(kept()["save"], R"({"co":5,"l1":200})");
    EXPECT_FALSE(kept()["player"]["save_time"].get<std::string>().empty());
    // A device that has synchronised before is not asked again at every start.
    EXPECT_EQ(Login(sid)["save"], "");
}

TEST_F(ServerBridgeTest, SurvivalAndHalloweenResultsComeBackAsLists) {
    const json me = Login(UniqueSid("surv"), "Survivor");
    Fields f = ById(me, "3");
    f["survive_current"] = "1200";
    f["survive_best"] = "900";
    const json surv = Bridge(f);
    ASSERT_TRUE(surv["rating_surv"].is_array());
    bool found = false;
    for (const auto& row : surv["rating_surv"])
        if (row["id"] == me["player"]["id"]) {
            found = true;
            EXPECT_EQ(row["points"], 1200);
        }
    EXPECT_TRUE(found) << surv.dump();

    const int level = 2000 + static_cast<int>(std::random_device{}() % 100000);
    Fields h = ById(me, "3");
    h["level_id"] = std::to_string(level);
    h["pumpkins"] = "7";
    h["points"] = "300";
    const json halloween = Bridge(h);
    ASSERT_EQ(halloween["rating_halloween"].size(), 1u);
    EXPECT_EQ(halloween["rating_halloween"][0]["pumpkins"], 7);
    Fields load = ById(me, "7");
    load["level_id"] = std::to_string(level);
    EXPECT_EQ(Bridge(load)["rating_halloween"], halloween["rating_halloween"]);
}

TEST_F(ServerBridgeTest, LeaderboardsRankByTheTabsCounter) {
    const json low = Login(UniqueSid("rank-low"), "Low Scorer");
    const json high = Login(UniqueSid("rank-high"), "High Scorer");
    auto results = [&](const json& who, const std::string& zombies) {
        Fields f = ById(who, "3");
        f["kill_zombies"] = zombies;
        f["grand_total"] = "10";
        Bridge(f);
    };
    results(low, "900000001");  // over the counter bound: clamped, still ranked
    results(high, "950000000");
    Fields f = ById(low, "5");
    f["rating_id"] = "1";
    f["segment_id"] = "0";
    const json board = Bridge(f);
    ASSERT_GE(board["rating"].size(), 2u);
    EXPECT_EQ(board["rating"][0]["pos"], 1);
    // Both are clamped to the same bound; the earlier player ranks first on a tie.
    EXPECT_EQ(board["rating"][0]["name"], "Low Scorer");
    EXPECT_EQ(board["rating"][0]["points"], 100000000);
    f["segment_id"] = "1";  // no country known: the country list is empty
    EXPECT_TRUE(Bridge(f)["rating"].empty());
}

TEST_F(ServerBridgeTest, ReviewsAreKeptAndConfServesTheOperatorsText) {
    const Fields review{{"stars", "3"},
                        {"comment", "more zombies"},
                        {"sid", UniqueSid("review")},
                        {"name", "Critic"},
                        {"version", "0.9.0"}};
    auto ok = Post("rate_me.php", review);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->body, "ok");
    auto bad = Post("rate_me.php", review, "wrong");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->body, "security_error");
    Fields six = review;
    six["stars"] = "6";
    auto refused = Post("rate_me.php", six);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);

    auto conf = client_->Get("/vr2/conf.php?v=0.9.0");
    ASSERT_TRUE(conf);
    EXPECT_EQ(conf->status, 200);
    EXPECT_EQ(conf->body, "");  // this server was started without a conf file
}

TEST_F(ServerBridgeTest, EachRequestIsLoggedWithoutItsFormAndSigtermStopsCleanly) {
    Login(UniqueSid("log"));
    client_->Get("/nowhere");
    EXPECT_EQ(server_.Stop(), 0);
    const std::string log = server_.ReadFile("requests.log");
    EXPECT_NE(log.find("POST /vr2/bridge.php mode=0 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /nowhere mode=- 404 "), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(log.find("hash"), std::string::npos);
    EXPECT_EQ(server_.ReadFile("stderr.log").find("s3cret"), std::string::npos);
}

TEST(ServerScaleOutTest, TwoProcessesOnOneDatabaseServeTheSamePlayers) {
    ServerProcess first;
    ServerProcess second{"s3cret", {}, first.Database()};
    ASSERT_TRUE(first.Start()) << first.ReadFile("stderr.log");
    ASSERT_TRUE(second.Start()) << second.ReadFile("stderr.log");  // its migrations are already applied
    auto post = [](const ServerProcess& to, Fields f) {
        f["hash"] = protocol::RequestDigest(to.secret(), f);
        httplib::Client client("127.0.0.1", to.port());
        auto res =
            client.Post("/vr2/bridge.php", protocol::EncodeForm(f), "application/x-www-form-urlencoded");
        return res ? json::parse(res->body, nullptr, false) : json();
    };
    const json login =
        post(first, {{"mode", "0"}, {"v", "0.9.0"}, {"sid", UniqueSid("shared")}, {"sn", "1"}});
    ASSERT_TRUE(login.contains("player")) << login.dump();
    const std::string id = std::to_string(login["player"]["id"].get<int64_t>());
    const std::string key = std::to_string(login["player"]["rnd_key"].get<int64_t>());
    // The session made on one process is good on the other: nothing of it lives in a process.
    const json renamed =
        post(second, {{"mode", "2"}, {"v", "0.9.0"}, {"id", id}, {"rnd_key", key}, {"name", "Twin Server"}});
    EXPECT_EQ(renamed["player"]["name"], "Twin Server");
    const json back = post(first, {{"mode", "1"}, {"v", "0.9.0"}, {"id", id}, {"rnd_key", key}});
    EXPECT_EQ(back["player"]["name"], "Twin Server");
}

TEST(ServerConfFileTest, ConfServesTheFileAndFollowsItsEdits) {
    ServerProcess probe;  // for its folder
    const auto conf = probe.dir() / "conf.txt";
    std::ofstream(conf) << "60|0|0|30|0|1|0\n";
    ServerProcess server{"s3cret", {"--conf-file", conf.string()}};
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.port());
    auto first = client.Get("/vr2/conf.php?v=0.9.0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, "60|0|0|30|0|1|0");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
    std::ofstream(conf, std::ios::trunc) << "90|0|0|12\n";
    std::filesystem::last_write_time(conf, std::filesystem::file_time_type::clock::now());
    auto second = client.Get("/vr2/conf.php?v=0.9.0");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->body, "90|0|0|12");
}

TEST(ServerStartTest, ItRefusesToStartWithoutASecretOrWithBadOptions) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--listen", "127.0.0.1:0", "--secret-file", "/nonexistent/secret"}, "cannot read the secret file"},
        {{"--listen", "nowhere"}, "--listen wants HOST:PORT"},
        {{"--threads", "many"}, "--threads wants a number"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
    };
    for (const auto& c : cases) {
        std::string command = ServerBinary();
        for (const auto& a : c.args) command += " '" + a + "'";
        command += " 2>&1";
        FILE* pipe = popen(("env -u ROTTEN_ROAD_SECRET " + command).c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[256];
        while (fgets(buf, sizeof buf, pipe)) out += buf;
        const int status = pclose(pipe);
        EXPECT_NE(WEXITSTATUS(status), 0) << command;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace server::test
