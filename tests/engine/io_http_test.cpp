// The HTTP client against a small server of the test's own on loopback: replies, HTTP errors, a
// refused connection, a timeout, a reply over the size limit. The test polls the way a frame
// does, a bounded number of times.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/io/Http.h"

namespace engine {
namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Long enough to pass the client's timeout, short enough to end the test quickly.
            for (int i = 0; i < 40 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // One request per connection: stopping the server then waits for no idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the loop runs would be lost and the join would wait for ever.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override {
        Http::Reset();
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    static int UnusedPort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        int port = -1;
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        close(fd);
        return port;
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Polls like frames do until the request ends; false when it never does within ~5 s.
    static bool Await(HttpRequest& request) {
        for (int i = 0; i < 1000; ++i) {
            Http::Poll();
            if (request.done) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

TEST_F(HttpTest, AGetReturnsTheBodyAndStatus) {
    auto request = Http::Get(Url("/hello"));
    EXPECT_FALSE(request->done);  // started, not waited for
    ASSERT_TRUE(Await(*request));
    EXPECT_EQ(request->responseCode, 200);
    EXPECT_EQ(request->text, "hello there");
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpTest, AFormPostSendsItsBodyAsAForm) {
    auto request = Http::PostForm(Url("/echo"), "a=1&b=x%20y");
    ASSERT_TRUE(Await(*request));
    EXPECT_EQ(request->text, "application/x-www-form-urlencoded|a=1&b=x%20y");
}

TEST_F(HttpTest, AnErrorStatusNamesItsCode) {
    const struct {
        int status;
        const char* error;
    } cases[] = {{403, "403 Forbidden"},
                 {404, "404 Not Found"},
                 {500, "500 Internal Server Error"},
                 {502, "502 Bad Gateway"},
                 {503, "503 Service Unavailable"}};
    for (const auto& c : cases) {
        auto request = Http::Get(Url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(Await(*request)) << c.status;
        EXPECT_EQ(request->responseCode, c.status);
        EXPECT_EQ(request->error, c.error);
        EXPECT_FALSE(request->isNetworkError);
    }
}

TEST_F(HttpTest, NetworkFailuresAreErrorsWithoutAStatus) {
    // A port nobody listens on: bind one, note it and close it again.
    const int free_port = UnusedPort();
    ASSERT_GT(free_port, 0);
    auto refused = Http::Get("http://127.0.0.1:" + std::to_string(free_port) + "/x");
    ASSERT_TRUE(Await(*refused));
    EXPECT_TRUE(refused->isNetworkError);
    EXPECT_TRUE(refused->isConnectFailure);
    EXPECT_EQ(refused->responseCode, 0);
    EXPECT_NE(refused->error, "");

    HttpOptions quick;
    quick.timeout_s = 0.2;
    auto slow = Http::Get(Url("/slow"), quick);
    ASSERT_TRUE(Await(*slow));
    EXPECT_TRUE(slow->isNetworkError);
    EXPECT_FALSE(slow->isConnectFailure);
    EXPECT_NE(slow->error.find("imeout"), std::string::npos) << slow->error;

    HttpOptions small;
    small.max_reply_bytes = 1000;
    auto big = Http::Get(Url("/big"), small);
    ASSERT_TRUE(Await(*big));
    EXPECT_EQ(big->error, "the reply is larger than 1000 bytes");

    auto other_scheme = Http::Get("file:///etc/hostname");
    ASSERT_TRUE(Await(*other_scheme));
    EXPECT_TRUE(other_scheme->isNetworkError);
    EXPECT_EQ(other_scheme->text, "");
}

TEST_F(HttpTest, AnAbortedOrDroppedRequestLeavesNothingInFlight) {
    auto aborted = Http::Get(Url("/slow"));
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error, "aborted");
    {
        auto dropped = Http::Get(Url("/slow"));
        EXPECT_EQ(Http::InFlight(), 1);
    }
    EXPECT_EQ(Http::InFlight(), 0);
}

}  // namespace
}  // namespace engine
