#pragma once
// HTTP requests on libcurl's multi interface. Nothing here waits: a request is started, the
// transfers move on whenever Http::Poll runs (a routine's `co_await WaitUntil(...)` on isDone
// polls at most once a frame), and the request reads done when its reply, an HTTP error or a
// network error has arrived, or its timeout has passed.
//
//   auto request = Http::PostForm(url, body);
//   co_await WaitUntil([request] { return request->isDone(); });   // hold the shared_ptr
//   if (!request->error.empty()) ...
#include <memory>
#include <string>

namespace engine {

struct HttpOptions {
    double timeout_s = 15;         // the whole transfer
    double connect_timeout_s = 5;  // reaching the server
    size_t max_reply_bytes = 8 << 20;
};

class HttpRequest {
public:
    // Polls the transfers (once per frame) and says whether this one has ended.
    bool isDone();
    // The reply's status (0 when none arrived), its body, and the error text: empty on success;
    // "<status> <reason>" for an HTTP error status (400 and above); the network failure otherwise.
    long responseCode = 0;
    std::string text;
    std::string error;
    bool isNetworkError = false;
    bool isConnectFailure = false;  // nothing answered at the address (no server running there)

    // Ends the transfer now; the request reads done with the error "aborted".
    void Abort();

    struct Transfer;  // the curl side, private to Http.cpp
    std::unique_ptr<Transfer> transfer;
    bool done = false;
    ~HttpRequest();
};

class Http {
public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    // Posts `body` as application/x-www-form-urlencoded.
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, std::string body,
                                                 const HttpOptions& options = {});
    // Moves every transfer on without waiting; finished ones are marked done.
    static void Poll();
    static int InFlight();
    // Aborts every transfer and frees the curl handles (between tests, at exit).
    static void Reset();
};

}  // namespace engine
