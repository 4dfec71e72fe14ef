#include "server/http/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& key, std::chrono::steady_clock::time_point now) {
    if (rate_ <= 0) return true;
    std::lock_guard lock(mutex_);
    // Forget idle keys now and then, so a scan of addresses cannot grow the table without end.
    if (buckets_.size() > 100'000) {
        for (auto it = buckets_.begin(); it != buckets_.end();)
            it = now - it->second.last > std::chrono::seconds(60) ? buckets_.erase(it) : std::next(it);
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double elapsed = std::chrono::duration<double>(now - b.last).count();
        b.tokens = std::min(burst_, b.tokens + elapsed * rate_);
        b.last = now;
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace server
