#pragma once
// Token buckets by key (an address, a player id): `rate` requests a second with bursts up to
// `burst`. Kept in the process: behind several server processes each counts its own share,
// which is what a per-process guard against floods needs.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}

    // True when the key may make one more request now. A rate of 0 lets everything through.
    bool Allow(const std::string& key) { return Allow(key, std::chrono::steady_clock::now()); }
    bool Allow(const std::string& key, std::chrono::steady_clock::time_point now);

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point last;
    };
    double rate_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
