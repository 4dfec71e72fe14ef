#pragma once
// The HTTP side of the server: cpp-httplib with a worker pool, keep-alive, a body size limit and
// read/write timeouts. It answers bridge.php, conf.php and rate_me.php under /vr2/ and 404 for
// every other path, and writes one log line per request.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "server/bridge/Bridge.h"
#include "server/http/ConfFile.h"
#include "server/http/RateLimiter.h"

namespace httplib {
class Server;
}

namespace server {

struct ListenerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (Port() tells which)
    int threads = 0;  // 0: one per core
    size_t max_body_bytes = 1 << 20;
    int read_timeout_s = 5;
    int write_timeout_s = 5;
    int keep_alive_s = 5;
    int keep_alive_max = 10000;
    double address_rate = 100;  // requests a second per address; 0 turns the limit off
    double address_burst = 200;
    std::FILE* log = stderr;  // nullptr: no request log
};

class Listener {
public:
    Listener(BridgeContext& ctx, ConfFile& conf, ListenerOptions options);
    ~Listener();

    // Binds the address; false (with the reason in `error`) when it cannot.
    bool Bind(std::string* error);
    int Port() const { return port_; }
    // Serves until Stop; the requests in progress finish first.
    void Run();
    void Stop();

private:
    void Routes();
    void LogLine(const char* method, const std::string& path, const std::string& mode, int status,
                 long micros);

    BridgeContext& ctx_;
    ConfFile& conf_;
    ListenerOptions options_;
    RateLimiter address_limiter_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::mutex log_mutex_;
};

}  // namespace server
