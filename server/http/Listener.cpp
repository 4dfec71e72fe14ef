#include "server/http/Listener.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <thread>

#include "protocol/Countries.h"
#include "protocol/Form.h"
#include "server/web/PublicPage.h"

namespace server {
namespace {

// What the logger needs from the handler that ran on the same worker thread.
thread_local std::chrono::steady_clock::time_point t_start;
thread_local std::string t_mode;

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.content_type.c_str());
    t_mode = reply.mode;
}

// The Content-Length the client declared; 0 when none or unreadable (the reader still counts).
size_t DeclaredLength(const httplib::Request& req) {
    if (!req.has_header("Content-Length")) return 0;
    const std::string text = req.get_header_value("Content-Length");
    size_t n = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec == std::errc::result_out_of_range) return SIZE_MAX;
    return ec == std::errc() ? n : 0;
}

Caller CallerOf(const httplib::Request& req) {
    Caller caller;
    caller.address = req.remote_addr;
    // The reverse proxy in front (which also ends TLS) may tell the country it found for the address.
    if (req.has_header("X-Country-Code"))
        caller.country_id = protocol::CountryId(req.get_header_value("X-Country-Code"));
    return caller;
}

}  // namespace

Listener::Listener(BridgeContext& ctx, ConfFile& conf, ListenerOptions options)
    : ctx_(ctx),
      conf_(conf),
      options_(std::move(options)),
      address_limiter_(options_.address_rate, options_.address_burst),
      http_(std::make_unique<httplib::Server>()) {
    Routes();
}

Listener::~Listener() = default;

void Listener::Routes() {
    auto& http = *http_;
    const int threads = options_.threads > 0
                            ? options_.threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http.set_payload_max_length(options_.max_body_bytes);
    // Headers and body go out in separate writes: without this, Nagle and delayed acks add 40 ms.
    http.set_tcp_nodelay(true);
    http.set_read_timeout(options_.read_timeout_s, 0);
    http.set_write_timeout(options_.write_timeout_s, 0);
    http.set_keep_alive_timeout(options_.keep_alive_s);
    http.set_keep_alive_max_count(static_cast<size_t>(options_.keep_alive_max));

    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        t_start = std::chrono::steady_clock::now();
        t_mode = "-";
        if (!address_limiter_.Allow(req.remote_addr)) {
            res.status = 429;
            res.set_content("rate_limited", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // A form the game posts: read strictly, refused with the reason. The body is taken through a
    // content reader, so the library's own form parsing (and its 8 KB cap on forms) never runs.
    auto form_route = [this](Reply (*handle)(const BridgeContext&, const protocol::Fields&, const Caller&)) {
        return [this, handle](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& read) {
            const size_t limit = options_.max_body_bytes;
            if (DeclaredLength(req) > limit)
                return Send(res, Reply{413, "payload_too_large", "text/plain", "-"});
            std::string body;
            bool too_large = false;
            read([&body, &too_large, limit](const char* data, size_t size) {
                if (body.size() + size > limit) {
                    too_large = true;
                    return false;
                }
                body.append(data, size);
                return true;
            });
            if (too_large) return Send(res, Reply{413, "payload_too_large", "text/plain", "-"});
            const auto form = protocol::ParseForm(body);
            if (!form.ok()) return Send(res, Reply{400, "bad_request: " + form.error, "text/plain", "-"});
            try {
                Send(res, handle(ctx_, form.fields, CallerOf(req)));
            } catch (const std::exception& e) {
                // The database's message stays in the log; the client learns only that it failed.
                std::fprintf(stderr, "server: request failed: %s\n", e.what());
                Send(res, Reply{500, "internal_error", "text/plain", "-"});
            }
        };
    };
    http.Post("/vr2/bridge.php", form_route(HandleBridge));
    http.Post("/vr2/rate_me.php", form_route(HandleRateMe));
    http.Get("/vr2/conf.php", [this](const httplib::Request&, httplib::Response& res) {
        Send(res, Reply{200, conf_.Text(), "text/plain; charset=utf-8", "-"});
    });
    // The public leaderboard page and its flags.
    http.Get("/vr2/top", [this](const httplib::Request& req, httplib::Response& res) {
        std::map<std::string, std::string> query;
        for (const auto& [key, value] : req.params) query.emplace(key, value);
        try {
            Send(res, PublicLeaderboardPage(*ctx_.storage, query));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "server: page failed: %s\n", e.what());
            Send(res, Reply{500, "internal_error", "text/plain", "-"});
        }
    });
    http.Get(R"(/vr2/flags/([a-z]{2}\.png))", [](const httplib::Request& req, httplib::Response& res) {
        Send(res, FlagImage(kFlagFolder, req.matches[1]));
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(res.status == 404 ? "not_found" : "error", "text/plain");
    });
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t_start)
                .count();
        LogLine(req.method.c_str(), req.path, t_mode, res.status, static_cast<long>(micros));
    });
}

void Listener::LogLine(const char* method, const std::string& path, const std::string& mode, int status,
                       long micros) {
    if (!options_.log) return;
    // The form is never logged: it carries the digest and the player's data.
    std::lock_guard lock(log_mutex_);
    std::fprintf(options_.log, "%s %s mode=%s %d %ldus\n", method, path.c_str(), mode.c_str(), status,
                 micros);
}

bool Listener::Bind(std::string* error) {
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host.c_str());
    } else {
        port_ = http_->bind_to_port(options_.host.c_str(), options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        if (error) *error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    return true;
}

void Listener::Run() {
    http_->listen_after_bind();
}

void Listener::Stop() {
    // A stop that comes before the accept loop runs would be lost; wait for it, a little.
    for (int i = 0; i < 2000 && !http_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace server
