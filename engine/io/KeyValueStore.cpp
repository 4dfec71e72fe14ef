#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr const char* kInMemory = ":memory:";  // SQLite's name for a database without a file

// `value` has no declared type, so SQLite keeps each value as the kind it was bound with.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// How an open attempt ended: Damaged means the file itself is unusable and may be moved aside;
// Failed means something else went wrong (busy, no permission on the folder, out of memory).
enum class Outcome { Ok, Damaged, Failed };

bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// Binds text that outlives the step; an empty view may have no data, which SQLite would read as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Resets a statement for its next use whichever way the call leaves.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the file and its companions to the first free "<file>.corrupt-<n>"; empty on failure.
fs::path MoveAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
        fs::rename(file, aside, ec);
        if (ec) return {};
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            fs::path from = WithSuffix(file, companion);
            if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) continue;
            fs::rename(from, WithSuffix(aside, companion), ec);
        }
        return aside;
    }
    return {};
}

}  // namespace

struct detail::KeyValueConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* all = nullptr;

    ~KeyValueConnection() {
        for (sqlite3_stmt* statement : {get, set, erase, clear, all}) sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs fixed SQL; returns the result code.
    int Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // The single text or integer a pragma query returns.
    int QueryText(const char* sql, std::string& out) const {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                out = ColumnText(statement, 0);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_ERROR;
            }
        }
        sqlite3_finalize(statement);
        return rc;
    }

    int Prepare(const char* sql, sqlite3_stmt** statement) const {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    }
};

namespace {

constexpr int kDefaultBusyTimeoutMs = 2000;
int busy_timeout_ms = kDefaultBusyTimeoutMs;

Outcome Attempt(const fs::path& file, KeyValueStore::Sync sync,
                std::unique_ptr<detail::KeyValueConnection>& out, std::string& problem) {
    const bool in_memory = file == kInMemory;
    std::error_code ec;
    fs::file_status status = in_memory ? fs::file_status(fs::file_type::not_found) : fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        problem = fs::is_directory(status) ? "a directory is in its place" : "it is not a regular file";
        return Outcome::Damaged;
    }
    const bool existed = fs::exists(status);
    // Checked before SQLite sees the file: given a file it cannot read, SQLite would still treat a
    // -wal beside it as its own and delete it on closing.
    if (existed && fs::file_size(file, ec) > 0) {
        char header[16] = {};
        std::ifstream in(file, std::ios::binary);
        if (!in.read(header, sizeof header)) {
            problem = in.is_open() ? "too short to be a database" : "it cannot be read";
            return Outcome::Damaged;
        }
        if (std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
            problem = "not a database (wrong header)";
            return Outcome::Damaged;
        }
    }

    auto c = std::make_unique<detail::KeyValueConnection>();
    int rc = sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& what) {
        problem = what + ": " + c->Message();
        return existed && IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, busy_timeout_ms);
    if (sqlite3_db_readonly(c->db, "main") == 1) {
        problem = "the file is read-only";
        return Outcome::Failed;
    }

    // Reading the schema is the first real read: a file of garbage fails here.
    std::string tables, version, check;
    if ((rc = c->QueryText("SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return fail(rc, "cannot read the schema");
    if ((rc = c->QueryText("PRAGMA user_version", version)) != SQLITE_OK)
        return fail(rc, "cannot read the version");
    if (tables == "0" && version == "0") {
        if ((rc = c->Exec(kCreateSchema)) != SQLITE_OK) return fail(rc, "cannot create the table");
    } else {
        // The profile is small, so checking every page on open is cheap and catches damage early.
        if ((rc = c->QueryText("PRAGMA quick_check", check)) != SQLITE_OK)
            return fail(rc, "cannot check the file");
        if (check != "ok") {
            problem = "integrity check failed: " + check;
            return Outcome::Damaged;
        }
        if (version != std::to_string(kSchemaVersion)) {
            problem = "unknown schema version " + version;
            return Outcome::Damaged;
        }
    }

    std::string mode;
    if ((rc = c->QueryText("PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
        return fail(rc, "cannot set WAL mode");
    if (mode != "wal" && !in_memory)
        Log::Warning("KeyValueStore: '" + file.string() + "' runs in " + mode + " mode, not WAL");
    if ((rc = c->Exec(sync == KeyValueStore::Sync::Full ? "PRAGMA synchronous = FULL"
                                                        : "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
        return fail(rc, "cannot set the sync mode");

    // A table of another shape fails to prepare these.
    if ((rc = c->Prepare("SELECT value FROM kv WHERE key = ?1", &c->get)) != SQLITE_OK ||
        (rc = c->Prepare("INSERT INTO kv (key, value) VALUES (?1, ?2)"
                         " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                         &c->set)) != SQLITE_OK ||
        (rc = c->Prepare("DELETE FROM kv WHERE key = ?1", &c->erase)) != SQLITE_OK ||
        (rc = c->Prepare("DELETE FROM kv", &c->clear)) != SQLITE_OK ||
        (rc = c->Prepare("SELECT key, value FROM kv ORDER BY key", &c->all)) != SQLITE_OK) {
        problem = "unexpected tables: " + c->Message();
        return (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : fail(rc, "cannot prepare statements");
    }
    out = std::move(c);
    return Outcome::Ok;
}

}  // namespace

const char* KeyValueStore::KindName(Kind kind) {
    return kind == Kind::Int ? "int" : "string";
}

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

bool KeyValueStore::Open(const fs::path& file, Sync sync) {
    Close();
    path_ = file;
    const std::string name = "KeyValueStore: '" + file.string() + "'";
    std::error_code ec;
    if (file != kInMemory && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error(name + ": cannot create its folder: " + ec.message());
        return false;
    }

    std::string problem;
    Outcome outcome = Attempt(file, sync, db_, problem);
    if (outcome == Outcome::Failed) {
        Log::Error(name + " cannot be opened (" + problem + ")");
        return false;
    }
    if (outcome == Outcome::Damaged) {
        fs::path aside = MoveAside(file);
        if (aside.empty()) {
            Log::Error(name + " is unusable (" + problem + ") and could not be moved aside");
            return false;
        }
        Log::Error(name + " is unusable (" + problem + "); kept as '" + aside.string() +
                   "' and starting a fresh store");
        outcome = Attempt(file, sync, db_, problem);
        if (outcome != Outcome::Ok) {
            Log::Error(name + ": a fresh store cannot be created either (" + problem + ")");
            return false;
        }
    }
    return true;
}

void KeyValueStore::Close() {
    db_.reset();
}

std::optional<int> KeyValueStore::GetInt(std::string_view key) const {
    if (!db_) return std::nullopt;
    StatementUse use{db_->get};
    BindText(db_->get, 1, key);
    int rc = sqlite3_step(db_->get);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(db_->get, 0) != SQLITE_INTEGER) return std::nullopt;
        sqlite3_int64 value = sqlite3_column_int64(db_->get, 0);
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    }
    if (rc != SQLITE_DONE)
        Log::Error("KeyValueStore: '" + path_.string() + "': read failed: " + db_->Message());
    return std::nullopt;
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    if (!db_) return std::nullopt;
    StatementUse use{db_->get};
    BindText(db_->get, 1, key);
    int rc = sqlite3_step(db_->get);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(db_->get, 0) != SQLITE_TEXT) return std::nullopt;
        return ColumnText(db_->get, 0);
    }
    if (rc != SQLITE_DONE)
        Log::Error("KeyValueStore: '" + path_.string() + "': read failed: " + db_->Message());
    return std::nullopt;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (!db_) return false;
    StatementUse use{db_->get};
    BindText(db_->get, 1, key);
    int rc = sqlite3_step(db_->get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("KeyValueStore: '" + path_.string() + "': read failed: " + db_->Message());
    return rc == SQLITE_ROW;
}

namespace {

bool Finish(const fs::path& path, sqlite3* db, sqlite3_stmt* statement, const char* what) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Error("KeyValueStore: '" + path.string() + "': " + what + " failed: " + sqlite3_errmsg(db));
    return false;
}

}  // namespace

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!db_) {
        Log::Error("KeyValueStore: SetInt on a closed store");
        return false;
    }
    StatementUse use{db_->set};
    BindText(db_->set, 1, key);
    sqlite3_bind_int64(db_->set, 2, value);
    return Finish(path_, db_->db, db_->set, "write");
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!db_) {
        Log::Error("KeyValueStore: SetString on a closed store");
        return false;
    }
    StatementUse use{db_->set};
    BindText(db_->set, 1, key);
    BindText(db_->set, 2, value);
    return Finish(path_, db_->db, db_->set, "write");
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!db_) return false;
    StatementUse use{db_->erase};
    BindText(db_->erase, 1, key);
    return Finish(path_, db_->db, db_->erase, "delete");
}

bool KeyValueStore::DeleteAll() {
    if (!db_) return false;
    StatementUse use{db_->clear};
    return Finish(path_, db_->db, db_->clear, "delete");
}

bool KeyValueStore::Save() {
    if (!db_) return false;
    int rc = sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("KeyValueStore: '" + path_.string() + "': checkpoint failed: " + db_->Message());
    return false;
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
    std::vector<Entry> entries;
    if (!db_) return entries;
    StatementUse use{db_->all};
    int rc;
    while ((rc = sqlite3_step(db_->all)) == SQLITE_ROW) {
        Entry entry;
        entry.key = ColumnText(db_->all, 0);
        entry.kind = sqlite3_column_type(db_->all, 1) == SQLITE_INTEGER ? Kind::Int : Kind::String;
        entry.value = ColumnText(db_->all, 1);
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE)
        Log::Error("KeyValueStore: '" + path_.string() + "': read failed: " + db_->Message());
    return entries;
}

void KeyValueStore::SetBusyTimeout(int milliseconds) {
    busy_timeout_ms = milliseconds > 0 ? milliseconds : kDefaultBusyTimeoutMs;
}

int KeyValueStore::BusyTimeout() {
    return busy_timeout_ms;
}

}  // namespace engine
