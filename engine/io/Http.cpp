#include "engine/io/Http.h"

#include <curl/curl.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    std::string body;  // the form, kept alive for curl
    char error_buffer[CURL_ERROR_SIZE] = {};
    size_t max_reply_bytes = 0;
    bool too_large = false;
};

namespace {

// The one multi handle of the run; every request in flight is in `active`.
struct Multi {
    CURLM* multi = nullptr;
    std::map<CURL*, std::weak_ptr<HttpRequest>> active;
    int polled_frame = -1;
};

Multi& TheMulti() {
    static Multi m;
    if (!m.multi) {
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m.multi = curl_multi_init();
    }
    return m;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    if (request->text.size() + bytes > request->transfer->max_reply_bytes) {
        request->transfer->too_large = true;
        return 0;  // curl ends the transfer with a write error
    }
    request->text.append(data, bytes);
    return bytes;
}

const char* Reason(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Error";
    }
}

void Detach(HttpRequest& request) {
    if (!request.transfer || !request.transfer->easy) return;
    auto& m = TheMulti();
    curl_multi_remove_handle(m.multi, request.transfer->easy);
    m.active.erase(request.transfer->easy);
    curl_easy_cleanup(request.transfer->easy);
    request.transfer->easy = nullptr;
}

void Finish(HttpRequest& request, CURLcode code) {
    curl_easy_getinfo(request.transfer->easy, CURLINFO_RESPONSE_CODE, &request.responseCode);
    if (code != CURLE_OK) {
        request.isNetworkError = true;
        request.isConnectFailure = code == CURLE_COULDNT_CONNECT;
        if (request.transfer->too_large)
            request.error =
                "the reply is larger than " + std::to_string(request.transfer->max_reply_bytes) + " bytes";
        else
            request.error =
                std::string(curl_easy_strerror(code)) +
                (request.transfer->error_buffer[0] ? std::string(": ") + request.transfer->error_buffer
                                                   : std::string());
    } else if (request.responseCode >= 400) {
        request.error = std::to_string(request.responseCode) + " " + Reason(request.responseCode);
    }
    Detach(request);
    request.done = true;
}

std::shared_ptr<HttpRequest> Start(const std::string& url, std::string* body, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    request->transfer = std::make_unique<HttpRequest::Transfer>();
    auto& t = *request->transfer;
    t.max_reply_bytes = options.max_reply_bytes;
    t.easy = curl_easy_init();
    if (!t.easy) {
        request->error = "the HTTP library could not start a request";
        request->isNetworkError = true;
        request->done = true;
        return request;
    }
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout_s * 1000));
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout_s * 1000));
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.error_buffer);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(t.easy, CURLOPT_ACCEPT_ENCODING, "");
    if (body) {
        t.body = std::move(*body);
        curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.body.c_str());
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    }
    auto& m = TheMulti();
    if (curl_multi_add_handle(m.multi, t.easy) != CURLM_OK) {
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        request->error = "the HTTP library could not queue a request";
        request->isNetworkError = true;
        request->done = true;
        return request;
    }
    m.active[t.easy] = request;
    // The first step (the connection attempt) starts at once; nothing here waits on it.
    Http::Poll();
    return request;
}

}  // namespace

HttpRequest::~HttpRequest() {
    Detach(*this);
}

bool HttpRequest::isDone() {
    if (done) return true;
    auto& m = TheMulti();
    if (m.polled_frame != Time::frameCount()) {
        m.polled_frame = Time::frameCount();
        Http::Poll();
    }
    return done;
}

void HttpRequest::Abort() {
    if (done) return;
    Detach(*this);
    error = "aborted";
    isNetworkError = true;
    done = true;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    return Start(url, nullptr, options);
}

std::shared_ptr<HttpRequest> Http::PostForm(const std::string& url, std::string body,
                                            const HttpOptions& options) {
    return Start(url, &body, options);
}

void Http::Poll() {
    auto& m = TheMulti();
    if (m.active.empty()) return;
    int running = 0;
    if (curl_multi_perform(m.multi, &running) != CURLM_OK)
        Log::Error("Http: the transfers could not be advanced");
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const auto it = m.active.find(msg->easy_handle);
        if (it == m.active.end()) continue;
        const CURLcode code = msg->data.result;
        if (auto request = it->second.lock()) {
            Finish(*request, code);
        } else {
            curl_multi_remove_handle(m.multi, msg->easy_handle);
            curl_easy_cleanup(msg->easy_handle);
            m.active.erase(it);
        }
    }
}

int Http::InFlight() {
    return static_cast<int>(TheMulti().active.size());
}

void Http::Reset() {
    auto& m = TheMulti();
    while (!m.active.empty()) {
        auto it = m.active.begin();
        if (auto request = it->second.lock()) {
            request->Abort();
        } else {
            curl_multi_remove_handle(m.multi, it->first);
            curl_easy_cleanup(it->first);
            m.active.erase(it);
        }
    }
    m.polled_frame = -1;
    // The kept-alive connections go too, so a server stopped next has no idle client to wait for.
    curl_multi_cleanup(m.multi);
    m.multi = nullptr;
}

}  // namespace engine
