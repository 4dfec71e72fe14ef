#pragma once
// AnalyticsQueue: the analytics service's events waiting for the game server, oldest first, kept
// in a key-value store of their own beside the profile (the same SQLite store as the profile, so
// a queue survives a crash the way the profile does, but the player's profile and its cloud save
// stay free of event rows). Each entry is one event as a JSON text.
//
// The queue holds at most `capacity` entries; a push beyond that drops the oldest and logs a
// warning (the first drop of a run, then every thousandth), so a player who never meets a server
// keeps a bounded file.
//
// Draining: whoever sends the events (the server client) reads a batch with Peek, posts it, and
// only when the server accepted it calls Pop with the batch's size. A batch that failed stays
// queued for the next try.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"

namespace engine {

class AnalyticsQueue {
public:
    static constexpr int64_t kDefaultCapacity = 10000;

    // Opens (or creates) the queue file; an empty path keeps the queue in memory. False when the
    // file could not be used (the queue then lives in memory for the run).
    bool Open(const std::filesystem::path& file, int64_t capacity = kDefaultCapacity);
    void Close();

    void Push(const std::string& event_json);
    // Up to `max` of the oldest entries, oldest first, without removing them.
    std::vector<std::string> Peek(int64_t max) const;
    // Removes up to `count` of the oldest entries (the batch the server accepted).
    void Pop(int64_t count);

    int64_t size() const { return next_ - first_; }
    int64_t capacity() const { return capacity_; }
    int64_t dropped() const { return dropped_; }  // entries dropped for room since Open

private:
    static std::string KeyOf(int64_t sequence);
    void EnsureOpen();

    KeyValueStore store_;
    int64_t first_ = 0;  // sequence number of the oldest entry
    int64_t next_ = 0;   // sequence number the next push takes
    int64_t capacity_ = kDefaultCapacity;
    int64_t dropped_ = 0;
};

}  // namespace engine
