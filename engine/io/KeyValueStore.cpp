#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Must match the user_version set in kCreateSchema: Attempt treats a differing version as damage,
// so a mismatch would move each new store aside at its next opening.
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
    // Extended result codes keep the primary code in their low byte: 526, a form of
    // SQLITE_CANTOPEN, masks to 14.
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
    // SQLITE_STATIC means SQLite makes no copy, so the bytes must stay alive until the bindings
    // are cleared; StatementUse does that before the calling method returns.
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size, because the fetch may convert the value and change its
    // length. Passing the size keeps zero bytes inside a string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Resets a statement for its next use whichever way the call leaves.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        // The reset ends the statement's read or write, so it holds no lock between calls.
        // Clearing the bindings then drops pointers into the caller's text, which may soon be
        // gone.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    // += extends the file name, giving "a.db-wal"; /= would name something inside "a.db".
    result += suffix;
    return result;
}

// Renames the file and its companions to the first free "<file>.corrupt-<n>"; empty on failure.
fs::path MoveAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        // symlink_status does not follow links, so a dangling link also counts as a taken name. A
        // failed query does not read as not_found either, and that number is passed over.
        if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
        fs::rename(file, aside, ec);
        if (ec) return {};
        // A write-ahead log may hold commits not yet in the main file, so it follows under the
        // matching new name. Left behind, it would lie beside the fresh database under the name
        // SQLite looks for.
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
        // Statements go before the connection they belong to. Finalizing or closing null does
        // nothing, so a connection abandoned halfway through Attempt is cleaned up here too.
        for (sqlite3_stmt* statement : {get, set, erase, clear, all}) sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    // sqlite3_open_v2 leaves the handle null when it cannot allocate it, so there is no connection
    // to ask.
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
                // A query that yields no row counts as an error, because callers go on to use
                // `out`. Only the first row is read.
                rc = SQLITE_ERROR;
            }
        }
        sqlite3_finalize(statement);
        return rc;
    }

    int Prepare(const char* sql, sqlite3_stmt** statement) const {
        // The persistent flag tells SQLite that the statement will be kept for long and reused
        // often.
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    }
};

namespace {

constexpr int kDefaultBusyTimeoutMs = 2000;
int busy_timeout_ms = kDefaultBusyTimeoutMs;

// SQLite's URI form of a path: everything but the unreserved characters and '/' escaped.
std::string FileUri(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// The checks a store must pass before anything writes to it. `fresh` is set for a file with no
// tables at all, which the caller may create the table in.
Outcome Check(detail::KeyValueConnection& c, bool existed, bool& fresh, std::string& problem) {
    auto fail = [&](int code, const std::string& what) {
        problem = what + ": " + c.Message();
        return existed && IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    // Reading the schema is the first real read: a file of garbage fails here.
    std::string tables, version, check;
    int rc;
    if ((rc = c.QueryText("SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return fail(rc, "cannot read the schema");
    if ((rc = c.QueryText("PRAGMA user_version", version)) != SQLITE_OK)
        return fail(rc, "cannot read the version");
    fresh = tables == "0" && version == "0";
    if (fresh) return Outcome::Ok;
    // The profile is small, so checking every page on open is cheap and catches damage early.
    if ((rc = c.QueryText("PRAGMA quick_check", check)) != SQLITE_OK)
        return fail(rc, "cannot check the file");
    if (check != "ok") {
        problem = "integrity check failed: " + check;
        return Outcome::Damaged;
    }
    if (version != std::to_string(kSchemaVersion)) {
        problem = "unknown schema version " + version;
        return Outcome::Damaged;
    }
    std::string rows;
    if ((rc = c.QueryText("SELECT count(*) FROM kv WHERE typeof(key) = 'text'", rows)) != SQLITE_OK) {
        problem = "unexpected tables: " + c.Message();
        return (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : fail(rc, "cannot read the table");
    }
    return Outcome::Ok;
}

// The main file alone, opened immutable: no lock, no -wal replayed, nothing written. A file
// rejected here is moved aside exactly as it was found.
Outcome CheckFileAlone(const fs::path& file, std::string& problem) {
    detail::KeyValueConnection c;
    const std::string uri = FileUri(file) + "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        problem = "cannot open: " + c.Message();
        return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    }
    sqlite3_extended_result_codes(c.db, 1);
    bool fresh = false;
    return Check(c, true, fresh, problem);
}

// Whether SQLite can read `file` only as it stands: reading a WAL database takes its -shm beside
// it, which a folder we may not write (a read-only disk, another user's folder) cannot hold.
bool ReadableOnlyAsItStands(const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN;
}

// A URI that opens `file` as immutable: no lock, no -shm, no -wal.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char ch : fs::absolute(file).string()) {
        if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            uri += static_cast<char>(ch);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[ch >> 4];
            uri += hex[ch & 15];
        }
    }
    return uri + "?immutable=1";
}

Outcome Attempt(const fs::path& file, KeyValueStore::Sync sync, KeyValueStore::Access access,
                std::unique_ptr<detail::KeyValueConnection>& out, std::string& problem, bool& read_only) {
    const bool in_memory = file == kInMemory;
    const bool want_read_only = access == KeyValueStore::Access::ReadOnly && !in_memory;
    read_only = false;
    std::error_code ec;
    fs::file_status status = in_memory ? fs::file_status(fs::file_type::not_found) : fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        problem = fs::is_directory(status) ? "a directory is in its place" : "it is not a regular file";
        return Outcome::Damaged;
    }
    const bool existed = fs::exists(status);
    if (want_read_only && !existed) {
        problem = "there is no file to read";
        return Outcome::Failed;
    }
    // Checked before SQLite sees the file: given a file it cannot read, SQLite would still treat a
    // -wal beside it as its own and delete it on closing.
    const bool has_content = existed && fs::file_size(file, ec) > 0;
    if (has_content) {
        char header[16] = {};
        std::ifstream in(file, std::ios::binary);
        if (!in.read(header, sizeof header)) {
            problem = in.is_open() ? "too short to be a database" : "it cannot be read";
            return in.is_open() ? Outcome::Damaged : Outcome::Failed;
        }
        if (std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
            problem = "not a database (wrong header)";
            return Outcome::Damaged;
        }
        // A file that fails alone may only be waiting for its -wal (a checkpoint cut short by a
        // kill leaves pages of two moments in it): then the check with the -wal replayed decides.
        Outcome alone = CheckFileAlone(file, problem);
        const bool has_wal = fs::file_size(WithSuffix(file, "-wal"), ec) > 0 && !ec;
        if (alone == Outcome::Failed || (alone == Outcome::Damaged && !has_wal)) return alone;
    }

    auto c = std::make_unique<detail::KeyValueConnection>();
    int flags = want_read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = file.string();
    if (want_read_only && ReadableOnlyAsItStands(file)) {
        if (fs::file_size(WithSuffix(file, "-wal"), ec) > 0 && !ec)
            Log::Warning(
                "KeyValueStore: '" + file.string() +
                "' is in a folder that cannot be written: its -wal (the latest writes) cannot be read");
        name = ImmutableUri(file);
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &c->db, flags, nullptr);
    auto fail = [&](int code, const std::string& what) {
        problem = what + ": " + c->Message();
        return existed && IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, busy_timeout_ms);
    // Until the checks pass, closing must not fold the -wal into the file: a rejected file is
    // moved aside with its -wal as they were.
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!want_read_only && sqlite3_db_readonly(c->db, "main") == 1) {
        problem = "the file is read-only";
        read_only = true;
        return Outcome::Failed;
    }

    bool fresh = false;
    if (Outcome checked = Check(*c, existed, fresh, problem); checked != Outcome::Ok) return checked;
    if (want_read_only) {
        if (fresh) {
            problem = "the file holds no profile table";
            return Outcome::Failed;
        }
    } else {
        if (fresh && (rc = c->Exec(kCreateSchema)) != SQLITE_OK) return fail(rc, "cannot create the table");
        sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        std::string mode;
        if ((rc = c->QueryText("PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
            return fail(rc, "cannot set WAL mode");
        if (mode != "wal" && !in_memory)
            Log::Warning("KeyValueStore: '" + file.string() + "' runs in " + mode + " mode, not WAL");
        if ((rc = c->Exec(sync == KeyValueStore::Sync::Full ? "PRAGMA synchronous = FULL"
                                                            : "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
            return fail(rc, "cannot set the sync mode");
    }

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

KeyValueStore::WriteHook write_hook = nullptr;
long write_count = 0;

void BeforeWrite() {
    if (write_hook) write_hook(++write_count);
}

}  // namespace

const char* KeyValueStore::KindName(Kind kind) {
    return kind == Kind::Int ? "int" : "string";
}

// Defaulted here, after KeyValueConnection is defined, because deleting the object db_ owns needs
// the complete type.
KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

bool KeyValueStore::Open(const fs::path& file, Sync sync, Access access) {
    Close();
    path_ = file;
    read_only_refused_ = false;
    const std::string name = "KeyValueStore: '" + file.string() + "'";
    std::error_code ec;
    if (file != kInMemory && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error(name + ": cannot create its folder: " + ec.message());
        return false;
    }

    std::string problem;
    bool refused = false;
    Outcome outcome = Attempt(file, sync, access, db_, problem, refused);
    if (outcome == Outcome::Failed) {
        read_only_refused_ = refused;
        Log::Error(name + " cannot be opened (" + problem + ")");
        return false;
    }
    if (outcome == Outcome::Damaged && access == Access::ReadOnly) {
        Log::Error(name + " is unusable (" + problem + "); left as it is");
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
        outcome = Attempt(file, sync, access, db_, problem, refused);
        if (outcome != Outcome::Ok) {
            Log::Error(name + ": a fresh store cannot be created either (" + problem + ")");
            return false;
        }
    }
    read_only_ = access == Access::ReadOnly && file != kInMemory;
    return true;
}

void KeyValueStore::Close() {
    // An unfinished transaction ends with the connection: SQLite drops it.
    db_.reset();
    depth_ = 0;
    rollback_only_ = false;
    read_only_ = false;
}

std::optional<int> KeyValueStore::GetInt(std::string_view key) const {
    if (!db_) return std::nullopt;
    StatementUse use{db_->get};
    BindText(db_->get, 1, key);
    int rc = sqlite3_step(db_->get);
    if (rc == SQLITE_ROW) {
        // A key holding text gives nullopt, not a converted number. The same goes for an integer
        // outside int, such as 3000000000, which the column itself can hold.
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
        // Checked before ColumnText, which would turn an integer into text: after SetInt of 5,
        // GetString gives nullopt, not "5".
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
    // True for either kind of value, so HasKey can succeed where GetInt or GetString returns
    // nullopt.
    return rc == SQLITE_ROW;
}

bool KeyValueStore::Step(void* statement, const char* what) {
    BeforeWrite();
    if (sqlite3_step(static_cast<sqlite3_stmt*>(statement)) == SQLITE_DONE) return true;
    Log::Error("KeyValueStore: '" + path_.string() + "': " + what + " failed: " + db_->Message());
    return false;
}

bool KeyValueStore::ExecWrite(const char* sql, const char* what) {
    if (db_->Exec(sql) == SQLITE_OK) return true;
    Log::Error("KeyValueStore: '" + path_.string() + "': " + what + " failed: " + db_->Message());
    return false;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!db_) {
        Log::Error("KeyValueStore: SetInt on a closed store");
        return false;
    }
    StatementUse use{db_->set};
    BindText(db_->set, 1, key);
    sqlite3_bind_int64(db_->set, 2, value);
    return Step(db_->set, "write");
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!db_) {
        Log::Error("KeyValueStore: SetString on a closed store");
        return false;
    }
    StatementUse use{db_->set};
    BindText(db_->set, 1, key);
    BindText(db_->set, 2, value);
    return Step(db_->set, "write");
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!db_) return false;
    StatementUse use{db_->erase};
    BindText(db_->erase, 1, key);
    return Step(db_->erase, "delete");
}

bool KeyValueStore::DeleteAll() {
    if (!db_) return false;
    StatementUse use{db_->clear};
    return Step(db_->clear, "delete");
}

bool KeyValueStore::Save() {
    if (!db_) return false;
    // Inside a transaction there is nothing committed to move yet; the commit will write it.
    if (depth_ > 0 || read_only_) return true;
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
        // The kind is read before ColumnText converts the value, because the column's type is not
        // reliable after a conversion. Integers thus appear in `value` as decimal text.
        entry.kind = sqlite3_column_type(db_->all, 1) == SQLITE_INTEGER ? Kind::Int : Kind::String;
        entry.value = ColumnText(db_->all, 1);
        entries.push_back(std::move(entry));
    }
    // The loop also ends on an error; the entries read up to then are still returned, and the log
    // is the only sign that the list is incomplete.
    if (rc != SQLITE_DONE)
        Log::Error("KeyValueStore: '" + path_.string() + "': read failed: " + db_->Message());
    return entries;
}

bool KeyValueStore::Begin() {
    if (!db_) {
        Log::Error("KeyValueStore: Begin on a closed store");
        return false;
    }
    if (depth_ == 0) {
        // IMMEDIATE takes the write lock now, so a busy file fails here, not halfway through.
        if (!ExecWrite("BEGIN IMMEDIATE", "begin")) return false;
        rollback_only_ = false;
    }
    depth_++;
    return true;
}

bool KeyValueStore::Commit() {
    if (!db_ || depth_ == 0) {
        Log::Error("KeyValueStore: Commit without a Begin");
        return false;
    }
    if (--depth_ > 0) return !rollback_only_;
    if (rollback_only_) {
        db_->Exec("ROLLBACK");
        rollback_only_ = false;
        return false;
    }
    BeforeWrite();
    if (ExecWrite("COMMIT", "commit")) return true;
    db_->Exec("ROLLBACK");  // a failed commit leaves the transaction open; none of it is kept
    return false;
}

void KeyValueStore::Rollback() {
    if (!db_ || depth_ == 0) return;
    if (--depth_ > 0) {
        rollback_only_ = true;
        return;
    }
    db_->Exec("ROLLBACK");
    rollback_only_ = false;
}

void KeyValueStore::SetWriteHook(WriteHook hook) {
    write_hook = hook;
    write_count = 0;
}

void KeyValueStore::SetBusyTimeout(int milliseconds) {
    busy_timeout_ms = milliseconds > 0 ? milliseconds : kDefaultBusyTimeoutMs;
}

int KeyValueStore::BusyTimeout() {
    return busy_timeout_ms;
}

}  // namespace engine
