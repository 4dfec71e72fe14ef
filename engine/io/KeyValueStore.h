#pragma once
// A persistent store of integers and texts under text keys (the player's profile), one SQLite
// file. A key holds one kind at a time: writing an int over a text replaces it.
//
// Durability: the file is in WAL mode and every Set/Delete outside a transaction is its own
// commit. Writes that must land together (a value and its check text, a whole race result) go
// between Begin and Commit: a kill before the commit leaves none of them, after it all of them.
// When a commit returns it is already in the -wal file (in the OS page cache at least), so it
// survives the process being killed at any later instant. With Sync::Normal (the default) commits are not
// flushed to the disk one by one, so a power cut or OS crash may lose the last few of them, but
// never corrupts the file; Save() checkpoints, which flushes everything written so far. Sync::Full
// flushes every commit and survives power loss too, at the price of a disk flush per call, which
// can stall a frame on slow storage; the game's profile does not need that.
//
// A file that cannot be used (not a database, damaged, a directory in its place, another
// program's tables) is never deleted: it is renamed to "<file>.corrupt-<n>" (its -wal/-shm files
// with it), the error is logged naming the file, and a fresh store is started. The file is
// checked on its own first, read-only and without its -wal, so a rejected file is kept byte for
// byte as it was found; then again with its -wal replayed, which writes nothing to the file
// until the checks pass. A file that is merely busy (another process holds a lock) is left alone
// and Open fails. A file the process may not write opens with Open(file, sync, Access::ReadOnly)
// only; a plain Open of it fails and says so (ReadOnlyRefused()).
//
// Not thread-safe: use one store from one thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct KeyValueConnection;
}

class KeyValueStore {
public:
    enum class Kind { Int, String };
    enum class Sync { Normal, Full };
    enum class Access { ReadWrite, ReadOnly };

    struct Entry {
        std::string key;
        Kind kind = Kind::Int;
        std::string value;  // ints in decimal
    };
    static const char* KindName(Kind kind);  // "int" / "string"

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Creates the parent folders and the file as needed. False (and logged) if no usable store
    // could be opened; the store then stays closed. ":memory:" opens a store without a file,
    // which lasts until Close.
    bool Open(const std::filesystem::path& file, Sync sync = Sync::Normal, Access access = Access::ReadWrite);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return read_only_; }
    // The last Open failed only because the file may not be written.
    bool ReadOnlyRefused() const { return read_only_refused_; }
    const std::filesystem::path& path() const { return path_; }

    // Reads give nullopt/false for a missing key, a key of the other kind, or a closed store.
    bool HasKey(std::string_view key) const;
    std::optional<int> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    // False (and logged) if the write failed or the store is closed.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes are committed as they happen; this also moves them from the log into the main file
    // and flushes it to the disk.
    bool Save();

    // Groups writes into one commit. Nested calls join the outermost transaction, which commits
    // when the last Commit is reached; a Rollback at any depth drops the whole transaction (the
    // outer Commits then commit nothing). False (and logged) when the store refuses.
    bool Begin();
    bool Commit();
    void Rollback();
    int TransactionDepth() const { return depth_; }

    // Called before every statement that changes the file (each set, delete and commit), with
    // its count since the hook was set. A test's fault injection point: kill the process there
    // to see what a crash at that instant leaves. nullptr removes it.
    using WriteHook = void (*)(long write_number);
    static void SetWriteHook(WriteHook hook);

    // Every entry, sorted by key (byte order).
    std::vector<Entry> All() const;

    // How long an open waits for another process's lock on the file before it gives up (2 s
    // unless set; a test of a held lock need not wait that long).
    static void SetBusyTimeout(int milliseconds);
    static int BusyTimeout();

private:
    bool Step(void* statement, const char* what);
    bool ExecWrite(const char* sql, const char* what);

    std::unique_ptr<detail::KeyValueConnection> db_;
    std::filesystem::path path_;
    bool read_only_ = false;
    bool read_only_refused_ = false;
    int depth_ = 0;
    bool rollback_only_ = false;  // an inner Rollback: the outer Commit must not commit
};

}  // namespace engine
