#include "engine/services/AnalyticsQueue.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kPrefix = "e";
constexpr int64_t kWarnEvery = 1000;
}  // namespace

std::string AnalyticsQueue::KeyOf(int64_t sequence) {
    // Zero-padded, so the store's key order is the queue's order.
    char key[32];
    std::snprintf(key, sizeof key, "%s%012lld", kPrefix, static_cast<long long>(sequence));
    return key;
}

bool AnalyticsQueue::Open(const std::filesystem::path& file, int64_t capacity) {
    Close();
    capacity_ = std::max<int64_t>(1, capacity);
    bool ok = store_.Open(file.empty() ? std::filesystem::path(":memory:") : file);
    if (!ok) store_.Open(":memory:");
    // Entries left by an earlier run keep their places; the numbering goes on after them.
    bool any = false;
    for (const auto& entry : store_.All()) {
        if (entry.key.rfind(kPrefix, 0) != 0) continue;
        const int64_t sequence = std::stoll(entry.key.substr(1));
        if (!any) first_ = sequence;
        next_ = sequence + 1;
        any = true;
    }
    if (size() > capacity_) Pop(size() - capacity_);
    return ok;
}

void AnalyticsQueue::Close() {
    store_.Close();
    first_ = next_ = 0;
    dropped_ = 0;
}

void AnalyticsQueue::EnsureOpen() {
    if (!store_.IsOpen()) Open({}, capacity_);
}

void AnalyticsQueue::Push(const std::string& event_json) {
    EnsureOpen();
    if (!store_.SetString(KeyOf(next_), event_json)) return;
    next_++;
    if (size() <= capacity_) return;
    store_.DeleteKey(KeyOf(first_));
    first_++;
    if (dropped_ % kWarnEvery == 0)
        Log::Warning("Analytics queue full at " + std::to_string(capacity_) +
                     " events: the oldest is dropped (" + std::to_string(dropped_ + 1) + " so far)");
    dropped_++;
}

std::vector<std::string> AnalyticsQueue::Peek(int64_t max) const {
    std::vector<std::string> batch;
    const int64_t end = first_ + std::clamp<int64_t>(max, 0, size());
    for (int64_t sequence = first_; sequence < end; ++sequence)
        if (auto text = store_.GetString(KeyOf(sequence))) batch.push_back(*text);
    return batch;
}

void AnalyticsQueue::Pop(int64_t count) {
    const int64_t end = first_ + std::clamp<int64_t>(count, 0, size());
    for (; first_ < end; ++first_) store_.DeleteKey(KeyOf(first_));
}

}  // namespace engine
