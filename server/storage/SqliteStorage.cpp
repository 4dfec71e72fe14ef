#include "server/storage/SqliteStorage.h"

#include <sqlite3.h>

#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace server {

std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

namespace {

// One player's rank by a counter of the players table: the players before it in Rating's order.
std::string RankOfCounter(const std::string& column) {
    return "SELECT p.id, p.name, p.country_id, p." + column +
           ", (SELECT COUNT(*) FROM players q WHERE (?1 = 0 OR q.country_id = ?1) AND (q." + column +
           " > p." + column + " OR (q." + column + " = p." + column +
           " AND q.id < p.id))) FROM players p WHERE p.id = ?2 AND (?1 = 0 OR p.country_id = ?1)";
}

// One bound value of a statement.
struct Value {
    enum class Kind { Int, Text } kind;
    int64_t i = 0;
    std::string s;
    Value(int64_t v) : kind(Kind::Int), i(v) {}
    Value(int v) : kind(Kind::Int), i(v) {}
    Value(std::string v) : kind(Kind::Text), s(std::move(v)) {}
    Value(const char* v) : kind(Kind::Text), s(v) {}
};

class Connection {
public:
    Connection(const std::string& file, bool writer) {
        const int flags = writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + file + ": " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
        if (writer) {
            Exec("PRAGMA journal_mode=WAL");
            Exec("PRAGMA synchronous=NORMAL");
        }
        Exec("PRAGMA foreign_keys=ON");
    }
    ~Connection() {
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string why = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("SQLite: " + why);
        }
    }

    // Runs one statement with its parameters; `row` sees each result row.
    template <class RowFn>
    void Query(const char* sql, const std::vector<Value>& params, RowFn&& row) {
        sqlite3_stmt* stmt = Prepare(sql);
        for (size_t i = 0; i < params.size(); ++i) {
            const int at = static_cast<int>(i + 1);
            if (params[i].kind == Value::Kind::Int)
                sqlite3_bind_int64(stmt, at, params[i].i);
            else
                sqlite3_bind_text(stmt, at, params[i].s.data(), static_cast<int>(params[i].s.size()),
                                  SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    void Run(const char* sql, const std::vector<Value>& params) {
        Query(sql, params, [](sqlite3_stmt*) {});
    }

private:
    sqlite3_stmt* Prepare(const char* sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_) + " in " + sql);
        cache_.emplace(sql, stmt);
        return stmt;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
};

int64_t Int(sqlite3_stmt* s, int col) {
    return sqlite3_column_int64(s, col);
}
std::string Text(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

constexpr const char* kPlayerColumns =
    "id, sn, sid, name, country_id, rnd_key, save, save_time, save_score, grand_total, kill_zombies, "
    "kill_birds, flips, coins";

PlayerRow ReadPlayer(sqlite3_stmt* s) {
    PlayerRow p;
    p.id = Int(s, 0);
    p.sn = static_cast<int>(Int(s, 1));
    p.sid = Text(s, 2);
    p.name = Text(s, 3);
    p.country_id = static_cast<int>(Int(s, 4));
    p.rnd_key = Int(s, 5);
    p.save = Text(s, 6);
    p.save_time = Text(s, 7);
    p.save_score = Int(s, 8);
    p.grand_total = Int(s, 9);
    p.kill_zombies = Int(s, 10);
    p.kill_birds = Int(s, 11);
    p.flips = Int(s, 12);
    p.coins = Int(s, 13);
    return p;
}

const std::string kSelectPlayerById = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE id = ?1";
const std::string kSelectPlayerBySid =
    std::string("SELECT ") + kPlayerColumns + " FROM players WHERE sn = ?1 AND sid = ?2";

class SqliteStorage : public Storage {
public:
    SqliteStorage(const std::string& file, int readers) : writer_(file, true) {
        Migrate();
        for (int i = 0; i < std::max(1, readers); ++i)
            free_.push_back(std::make_unique<Connection>(file, false));
    }

    PlayerRow FindOrCreatePlayer(int sn, const std::string& sid, const std::string& name,
                                 int country_id) override {
        std::lock_guard lock(write_mutex_);
        writer_.Run(
            "INSERT INTO players (sn, sid, name, country_id, created_at) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT (sn, sid) DO NOTHING",
            {sn, sid, name, country_id, NowText()});
        if (country_id != 0)
            writer_.Run("UPDATE players SET country_id = ?3 WHERE sn = ?1 AND sid = ?2",
                        {sn, sid, country_id});
        PlayerRow row;
        writer_.Query(kSelectPlayerBySid.c_str(), {sn, sid}, [&](sqlite3_stmt* s) { row = ReadPlayer(s); });
        return row;
    }

    std::optional<PlayerRow> PlayerById(int64_t id) override {
        std::optional<PlayerRow> row;
        Read([&](Connection& c) {
            c.Query(kSelectPlayerById.c_str(), {id}, [&](sqlite3_stmt* s) { row = ReadPlayer(s); });
        });
        return row;
    }

    void SetRndKey(int64_t id, int64_t rnd_key) override {
        Write("UPDATE players SET rnd_key = ?2 WHERE id = ?1", {id, rnd_key});
    }
    void SetName(int64_t id, const std::string& name) override {
        Write("UPDATE players SET name = ?2 WHERE id = ?1", {id, name});
    }
    void RaiseStats(int64_t id, const PlayerStats& st) override {
        Write(
            "UPDATE players SET grand_total = MAX(grand_total, ?2), kill_zombies = MAX(kill_zombies, ?3), "
            "kill_birds = MAX(kill_birds, ?4), flips = MAX(flips, ?5), coins = ?6 WHERE id = ?1",
            {id, st.grand_total, st.kill_zombies, st.kill_birds, st.flips, st.coins});
    }
    void SetSave(int64_t id, const std::string& save, int64_t score, const std::string& time) override {
        Write("UPDATE players SET save = ?2, save_score = ?3, save_time = ?4 WHERE id = ?1",
              {id, save, score, time});
    }

    void RaiseSurvival(int64_t id, int64_t distance) override {
        Write(
            "INSERT INTO survival (player_id, best) VALUES (?1, ?2) "
            "ON CONFLICT (player_id) DO UPDATE SET best = MAX(best, excluded.best)",
            {id, distance});
    }

    std::vector<RatingRow> SurvivalAround(int64_t id, int before, int after) override {
        std::vector<RatingRow> rows;
        Read([&](Connection& c) {
            int64_t rank = 0;
            c.Query(
                "SELECT COUNT(*) FROM survival s, survival me WHERE me.player_id = ?1 AND "
                "(s.best > me.best OR (s.best = me.best AND s.player_id < me.player_id))",
                {id}, [&](sqlite3_stmt* s) { rank = Int(s, 0); });
            const int64_t offset = std::max<int64_t>(0, rank - before);
            c.Query(
                "SELECT p.id, p.name, p.country_id, s.best FROM survival s JOIN players p ON p.id = "
                "s.player_id "
                "ORDER BY s.best DESC, s.player_id LIMIT ?1 OFFSET ?2",
                {static_cast<int64_t>(before + after + 1), offset}, [&](sqlite3_stmt* s) {
                    rows.push_back({offset + static_cast<int64_t>(rows.size()) + 1, Int(s, 0), Text(s, 1),
                                    static_cast<int>(Int(s, 2)), Int(s, 3), 0});
                });
        });
        return rows;
    }

    void RaiseHalloween(int64_t id, int level_id, int64_t pumpkins, int64_t points) override {
        Write(
            "INSERT INTO halloween (player_id, level_id, pumpkins, points) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (player_id, level_id) DO UPDATE SET pumpkins = MAX(pumpkins, excluded.pumpkins), "
            "points = MAX(points, excluded.points)",
            {id, level_id, pumpkins, points});
    }

    std::vector<RatingRow> HalloweenTop(int level_id, int limit) override {
        std::vector<RatingRow> rows;
        Read([&](Connection& c) {
            c.Query(
                "SELECT p.id, p.name, p.country_id, h.points, h.pumpkins FROM halloween h JOIN players p ON "
                "p.id = h.player_id WHERE h.level_id = ?1 ORDER BY h.pumpkins DESC, h.points DESC, "
                "h.player_id "
                "LIMIT ?2",
                {level_id, limit}, [&](sqlite3_stmt* s) {
                    rows.push_back({static_cast<int64_t>(rows.size()) + 1, Int(s, 0), Text(s, 1),
                                    static_cast<int>(Int(s, 2)), Int(s, 3), Int(s, 4)});
                });
        });
        return rows;
    }

    void KeepReplay(int64_t id, int level_id, int64_t time, int64_t points,
                    const std::string& path) override {
        Write(
            "INSERT INTO replays (player_id, level_id, time, points, path, created_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id, level_id) DO UPDATE SET "
            "time = excluded.time, points = excluded.points, path = excluded.path, created_at = "
            "excluded.created_at "
            "WHERE excluded.time < replays.time",
            {id, level_id, time, points, path, NowText()});
    }

    std::vector<ReplayRow> Replays(int level_id, int limit) override {
        std::vector<ReplayRow> rows;
        Read([&](Connection& c) {
            c.Query(
                "SELECT r.id, r.player_id, p.name, r.time, r.points FROM replays r JOIN players p ON "
                "p.id = r.player_id WHERE r.level_id = ?1 ORDER BY r.time, r.id LIMIT ?2",
                {level_id, limit}, [&](sqlite3_stmt* s) {
                    rows.push_back({static_cast<int64_t>(rows.size()) + 1, Int(s, 0), Int(s, 1), Text(s, 2),
                                    Int(s, 3), Int(s, 4)});
                });
        });
        return rows;
    }

    void AddFriendBySid(int64_t id, int sn, const std::string& friend_sid) override {
        Write(
            "INSERT INTO friends (player_id, friend_id) SELECT ?1, id FROM players WHERE sn = ?2 AND sid = "
            "?3 "
            "AND id <> ?1 ON CONFLICT (player_id, friend_id) DO NOTHING",
            {id, sn, friend_sid});
    }

    std::vector<ReplayRow> FriendReplays(int64_t id, int level_id, int limit) override {
        std::vector<ReplayRow> rows;
        Read([&](Connection& c) {
            c.Query(
                "SELECT r.id, r.player_id, p.name, r.time, r.points FROM replays r JOIN players p ON "
                "p.id = r.player_id WHERE r.level_id = ?2 AND (r.player_id = ?1 OR r.player_id IN "
                "(SELECT friend_id FROM friends WHERE player_id = ?1)) ORDER BY r.time, r.id LIMIT ?3",
                {id, level_id, limit}, [&](sqlite3_stmt* s) {
                    rows.push_back({static_cast<int64_t>(rows.size()) + 1, Int(s, 0), Int(s, 1), Text(s, 2),
                                    Int(s, 3), Int(s, 4)});
                });
        });
        return rows;
    }

    std::optional<std::string> ReplayPath(int64_t replay_id) override {
        std::optional<std::string> path;
        Read([&](Connection& c) {
            c.Query("SELECT path FROM replays WHERE id = ?1", {replay_id},
                    [&](sqlite3_stmt* s) { path = Text(s, 0); });
        });
        return path;
    }

    std::vector<RatingRow> Rating(RatingTab tab, int country_id, int limit) override {
        // The column comes from this table, never from the request.
        static const std::map<RatingTab, const char*> kQueries = {
            {RatingTab::grand_total,
             "SELECT id, name, country_id, grand_total FROM players WHERE (?1 = 0 OR country_id = ?1) "
             "ORDER BY grand_total DESC, id LIMIT ?2"},
            {RatingTab::kill_zombies,
             "SELECT id, name, country_id, kill_zombies FROM players WHERE (?1 = 0 OR country_id = ?1) "
             "ORDER BY kill_zombies DESC, id LIMIT ?2"},
            {RatingTab::kill_birds,
             "SELECT id, name, country_id, kill_birds FROM players WHERE (?1 = 0 OR country_id = ?1) "
             "ORDER BY kill_birds DESC, id LIMIT ?2"},
            {RatingTab::flips,
             "SELECT id, name, country_id, flips FROM players WHERE (?1 = 0 OR country_id = ?1) "
             "ORDER BY flips DESC, id LIMIT ?2"},
            {RatingTab::survive,
             "SELECT p.id, p.name, p.country_id, s.best FROM survival s JOIN players p ON p.id = s.player_id "
             "WHERE (?1 = 0 OR p.country_id = ?1) ORDER BY s.best DESC, p.id LIMIT ?2"},
        };
        std::vector<RatingRow> rows;
        const auto it = kQueries.find(tab);
        if (it == kQueries.end()) return rows;
        Read([&](Connection& c) {
            c.Query(it->second, {country_id, limit}, [&](sqlite3_stmt* s) {
                rows.push_back({static_cast<int64_t>(rows.size()) + 1, Int(s, 0), Text(s, 1),
                                static_cast<int>(Int(s, 2)), Int(s, 3), 0});
            });
        });
        return rows;
    }

    std::optional<RatingRow> RatingOf(RatingTab tab, int country_id, int64_t player_id) override {
        // The rank counts the players before this one in the order Rating lists them. The column
        // comes from this table, never from the request.
        static const std::map<RatingTab, std::string> kQueries = {
            {RatingTab::grand_total, RankOfCounter("grand_total")},
            {RatingTab::kill_zombies, RankOfCounter("kill_zombies")},
            {RatingTab::kill_birds, RankOfCounter("kill_birds")},
            {RatingTab::flips, RankOfCounter("flips")},
            {RatingTab::survive,
             "SELECT p.id, p.name, p.country_id, s.best, (SELECT COUNT(*) FROM survival t JOIN players q ON "
             "q.id = "
             "t.player_id WHERE (?1 = 0 OR q.country_id = ?1) AND (t.best > s.best OR (t.best = s.best AND "
             "q.id < p.id))) FROM survival s JOIN players p ON p.id = s.player_id WHERE p.id = ?2 AND (?1 = "
             "0 OR "
             "p.country_id = ?1)"}};
        std::optional<RatingRow> row;
        const auto it = kQueries.find(tab);
        if (it == kQueries.end()) return row;
        Read([&](Connection& c) {
            c.Query(it->second.c_str(), {country_id, player_id}, [&](sqlite3_stmt* s) {
                row = RatingRow{Int(s, 4) + 1, Int(s, 0), Text(s, 1), static_cast<int>(Int(s, 2)),
                                Int(s, 3),     0};
            });
        });
        return row;
    }

    void AddReview(const ReviewRow& r) override {
        Write(
            "INSERT INTO reviews (sid, name, stars, comment, version, address, created_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {r.sid, r.name, r.stars, r.comment, r.version, r.address, NowText()});
    }

    int64_t ReviewCount() override {
        int64_t n = 0;
        Read([&](Connection& c) {
            c.Query("SELECT COUNT(*) FROM reviews", {}, [&](sqlite3_stmt* s) { n = Int(s, 0); });
        });
        return n;
    }

private:
    void Migrate() {
        std::lock_guard lock(write_mutex_);
        writer_.Exec(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
            "applied_at TEXT NOT NULL)");
        int64_t current = 0;
        writer_.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {},
                      [&](sqlite3_stmt* s) { current = Int(s, 0); });
        for (const auto& m : LoadMigrations("sqlite")) {
            if (m.version <= current) continue;
            writer_.Exec("BEGIN");
            try {
                writer_.Exec(m.sql);
                writer_.Run("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?1, ?2, ?3)",
                            {m.version, m.name, NowText()});
                writer_.Exec("COMMIT");
            } catch (const std::exception& e) {
                writer_.Exec("ROLLBACK");
                throw std::runtime_error("migration " + m.name + " failed: " + e.what());
            }
        }
    }

    void Write(const char* sql, const std::vector<Value>& params) {
        std::lock_guard lock(write_mutex_);
        writer_.Run(sql, params);
    }

    template <class Fn>
    void Read(Fn&& fn) {
        std::unique_ptr<Connection> conn;
        {
            std::unique_lock lock(pool_mutex_);
            pool_ready_.wait(lock, [this] { return !free_.empty(); });
            conn = std::move(free_.back());
            free_.pop_back();
        }
        struct Return {
            SqliteStorage* self;
            std::unique_ptr<Connection>& conn;
            ~Return() {
                std::lock_guard lock(self->pool_mutex_);
                self->free_.push_back(std::move(conn));
                self->pool_ready_.notify_one();
            }
        } give_back{this, conn};
        fn(*conn);
    }

    std::mutex write_mutex_;
    Connection writer_;
    std::mutex pool_mutex_;
    std::condition_variable pool_ready_;
    std::vector<std::unique_ptr<Connection>> free_;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::string& file, int readers) {
    return std::make_unique<SqliteStorage>(file, readers);
}

}  // namespace server
