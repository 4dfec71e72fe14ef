#include "server/storage/PostgresStorage.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace server {
namespace {

// Parameters go as text; the statements cast where a type matters.
using Params = std::vector<std::string>;

class Result {
public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(const Result&) = delete;
    int Rows() const { return PQntuples(r_); }
    int64_t Int(int row, int col) const { return std::stoll(PQgetvalue(r_, row, col)); }
    std::string Text(int row, int col) const {
        return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col)));
    }

private:
    PGresult* r_;
};

class PgConnection {
public:
    explicit PgConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string why = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw std::runtime_error("cannot connect to PostgreSQL: " + why);
        }
    }
    ~PgConnection() { PQfinish(conn_); }
    PgConnection(const PgConnection&) = delete;

    std::unique_ptr<Result> Exec(const std::string& sql, const Params& params = {}) {
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& p : params) values.push_back(p.c_str());
        PGresult* r = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            std::string why = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error("PostgreSQL: " + why);
        }
        return std::make_unique<Result>(r);
    }
    // Several statements at once (a migration file); no parameters.
    void Script(const std::string& sql) {
        PGresult* r = PQexec(conn_, sql.c_str());
        const auto status = PQresultStatus(r);
        std::string why =
            status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? "" : PQresultErrorMessage(r);
        PQclear(r);
        if (!why.empty()) throw std::runtime_error("PostgreSQL: " + why);
    }

private:
    PGconn* conn_;
};

std::string S(int64_t v) {
    return std::to_string(v);
}

constexpr const char* kPlayerColumns =
    "id, sn, sid, name, country_id, rnd_key, save, save_time, save_score, grand_total, kill_zombies, "
    "kill_birds, flips, coins";

PlayerRow ReadPlayer(const Result& r, int row) {
    PlayerRow p;
    p.id = r.Int(row, 0);
    p.sn = static_cast<int>(r.Int(row, 1));
    p.sid = r.Text(row, 2);
    p.name = r.Text(row, 3);
    p.country_id = static_cast<int>(r.Int(row, 4));
    p.rnd_key = r.Int(row, 5);
    p.save = r.Text(row, 6);
    p.save_time = r.Text(row, 7);
    p.save_score = r.Int(row, 8);
    p.grand_total = r.Int(row, 9);
    p.kill_zombies = r.Int(row, 10);
    p.kill_birds = r.Int(row, 11);
    p.flips = r.Int(row, 12);
    p.coins = r.Int(row, 13);
    return p;
}

std::vector<RatingRow> ReadRating(const Result& r, int64_t first_pos, bool with_pumpkins) {
    std::vector<RatingRow> rows;
    for (int i = 0; i < r.Rows(); ++i)
        rows.push_back({first_pos + i, r.Int(i, 0), r.Text(i, 1), static_cast<int>(r.Int(i, 2)), r.Int(i, 3),
                        with_pumpkins ? r.Int(i, 4) : 0});
    return rows;
}

class PostgresStorage : public Storage {
public:
    PostgresStorage(const std::string& url, int connections) {
        for (int i = 0; i < std::max(1, connections); ++i)
            free_.push_back(std::make_unique<PgConnection>(url));
        Migrate(*free_.front());
    }

    PlayerRow FindOrCreatePlayer(int sn, const std::string& sid, const std::string& name,
                                 int country_id) override {
        PlayerRow row;
        With([&](PgConnection& c) {
            auto r = c.Exec(
                std::string("INSERT INTO players (sn, sid, name, country_id, created_at) VALUES "
                            "($1::int, $2, $3, $4::int, $5) ON CONFLICT (sn, sid) DO UPDATE SET "
                            "country_id = CASE WHEN $4::int <> 0 THEN $4::int ELSE players.country_id END "
                            "RETURNING ") +
                    kPlayerColumns,
                {S(sn), sid, name, S(country_id), NowText()});
            row = ReadPlayer(*r, 0);
        });
        return row;
    }

    std::optional<PlayerRow> PlayerById(int64_t id) override {
        std::optional<PlayerRow> row;
        With([&](PgConnection& c) {
            auto r = c.Exec(std::string("SELECT ") + kPlayerColumns + " FROM players WHERE id = $1::bigint",
                            {S(id)});
            if (r->Rows() > 0) row = ReadPlayer(*r, 0);
        });
        return row;
    }

    void SetRndKey(int64_t id, int64_t key) override {
        Run("UPDATE players SET rnd_key = $2::bigint WHERE id = $1::bigint", {S(id), S(key)});
    }
    void SetName(int64_t id, const std::string& name) override {
        Run("UPDATE players SET name = $2 WHERE id = $1::bigint", {S(id), name});
    }
    void RaiseStats(int64_t id, const PlayerStats& st) override {
        Run("UPDATE players SET grand_total = GREATEST(grand_total, $2::bigint), kill_zombies = "
            "GREATEST(kill_zombies, $3::bigint), kill_birds = GREATEST(kill_birds, $4::bigint), flips = "
            "GREATEST(flips, $5::bigint), coins = $6::bigint WHERE id = $1::bigint",
            {S(id), S(st.grand_total), S(st.kill_zombies), S(st.kill_birds), S(st.flips), S(st.coins)});
    }
    void SetSave(int64_t id, const std::string& save, int64_t score, const std::string& time) override {
        Run("UPDATE players SET save = $2, save_score = $3::bigint, save_time = $4 WHERE id = $1::bigint",
            {S(id), save, S(score), time});
    }
    void RaiseSurvival(int64_t id, int64_t distance) override {
        Run("INSERT INTO survival (player_id, best) VALUES ($1::bigint, $2::bigint) ON CONFLICT (player_id) "
            "DO "
            "UPDATE SET best = GREATEST(survival.best, excluded.best)",
            {S(id), S(distance)});
    }
    std::vector<RatingRow> SurvivalAround(int64_t id, int before, int after) override {
        std::vector<RatingRow> rows;
        With([&](PgConnection& c) {
            auto rank = c.Exec(
                "SELECT COUNT(*) FROM survival s, survival me WHERE me.player_id = $1::bigint AND "
                "(s.best > me.best OR (s.best = me.best AND s.player_id < me.player_id))",
                {S(id)});
            const int64_t offset = std::max<int64_t>(0, rank->Int(0, 0) - before);
            auto r = c.Exec(
                "SELECT p.id, p.name, p.country_id, s.best FROM survival s JOIN players p ON p.id = "
                "s.player_id "
                "ORDER BY s.best DESC, s.player_id LIMIT $1::bigint OFFSET $2::bigint",
                {S(before + after + 1), S(offset)});
            rows = ReadRating(*r, offset + 1, false);
        });
        return rows;
    }
    void RaiseHalloween(int64_t id, int level_id, int64_t pumpkins, int64_t points) override {
        Run("INSERT INTO halloween (player_id, level_id, pumpkins, points) VALUES ($1::bigint, $2::int, "
            "$3::bigint, $4::bigint) ON CONFLICT (player_id, level_id) DO UPDATE SET pumpkins = "
            "GREATEST(halloween.pumpkins, excluded.pumpkins), points = GREATEST(halloween.points, "
            "excluded.points)",
            {S(id), S(level_id), S(pumpkins), S(points)});
    }
    std::vector<RatingRow> HalloweenTop(int level_id, int limit) override {
        std::vector<RatingRow> rows;
        With([&](PgConnection& c) {
            auto r = c.Exec(
                "SELECT p.id, p.name, p.country_id, h.points, h.pumpkins FROM halloween h JOIN players p ON "
                "p.id = h.player_id WHERE h.level_id = $1::int ORDER BY h.pumpkins DESC, h.points DESC, "
                "h.player_id LIMIT $2::int",
                {S(level_id), S(limit)});
            rows = ReadRating(*r, 1, true);
        });
        return rows;
    }
    void KeepReplay(int64_t id, int level_id, int64_t time, int64_t points,
                    const std::string& path) override {
        Run("INSERT INTO replays (player_id, level_id, time, points, path, created_at) VALUES ($1::bigint, "
            "$2::int, $3::bigint, $4::bigint, $5, $6) ON CONFLICT (player_id, level_id) DO UPDATE SET time = "
            "excluded.time, points = excluded.points, path = excluded.path, created_at = excluded.created_at "
            "WHERE excluded.time < replays.time",
            {S(id), S(level_id), S(time), S(points), path, NowText()});
    }
    std::vector<ReplayRow> Replays(int level_id, int limit) override {
        std::vector<ReplayRow> rows;
        With([&](PgConnection& c) {
            auto r = c.Exec(
                "SELECT r.id, r.player_id, p.name, r.time, r.points FROM replays r JOIN players p ON p.id = "
                "r.player_id WHERE r.level_id = $1::int ORDER BY r.time, r.id LIMIT $2::int",
                {S(level_id), S(limit)});
            for (int i = 0; i < r->Rows(); ++i)
                rows.push_back(
                    {i + 1, r->Int(i, 0), r->Int(i, 1), r->Text(i, 2), r->Int(i, 3), r->Int(i, 4)});
        });
        return rows;
    }
    void AddFriendBySid(int64_t id, int sn, const std::string& friend_sid) override {
        Run("INSERT INTO friends (player_id, friend_id) SELECT $1::bigint, id FROM players WHERE sn = "
            "$2::int "
            "AND sid = $3 AND id <> $1::bigint ON CONFLICT (player_id, friend_id) DO NOTHING",
            {S(id), S(sn), friend_sid});
    }
    std::vector<ReplayRow> FriendReplays(int64_t id, int level_id, int limit) override {
        std::vector<ReplayRow> rows;
        With([&](PgConnection& c) {
            auto r = c.Exec(
                "SELECT r.id, r.player_id, p.name, r.time, r.points FROM replays r JOIN players p ON p.id = "
                "r.player_id WHERE r.level_id = $2::int AND (r.player_id = $1::bigint OR r.player_id IN "
                "(SELECT friend_id FROM friends WHERE player_id = $1::bigint)) ORDER BY r.time, r.id LIMIT "
                "$3::int",
                {S(id), S(level_id), S(limit)});
            for (int i = 0; i < r->Rows(); ++i)
                rows.push_back(
                    {i + 1, r->Int(i, 0), r->Int(i, 1), r->Text(i, 2), r->Int(i, 3), r->Int(i, 4)});
        });
        return rows;
    }
    std::optional<std::string> ReplayPath(int64_t replay_id) override {
        std::optional<std::string> path;
        With([&](PgConnection& c) {
            auto r = c.Exec("SELECT path FROM replays WHERE id = $1::bigint", {S(replay_id)});
            if (r->Rows() > 0) path = r->Text(0, 0);
        });
        return path;
    }
    std::vector<RatingRow> Rating(RatingTab tab, int country_id, int limit) override {
        static const std::map<RatingTab, const char*> kColumns = {{RatingTab::grand_total, "grand_total"},
                                                                  {RatingTab::kill_zombies, "kill_zombies"},
                                                                  {RatingTab::kill_birds, "kill_birds"},
                                                                  {RatingTab::flips, "flips"}};
        std::string sql;
        if (tab == RatingTab::survive) {
            sql =
                "SELECT p.id, p.name, p.country_id, s.best FROM survival s JOIN players p ON p.id = "
                "s.player_id "
                "WHERE ($1::int = 0 OR p.country_id = $1::int) ORDER BY s.best DESC, p.id LIMIT $2::int";
        } else {
            const auto it = kColumns.find(tab);
            if (it == kColumns.end()) return {};
            // The column name comes from the table above, never from the request.
            sql = std::string("SELECT id, name, country_id, ") + it->second +
                  " FROM players WHERE ($1::int = 0 OR country_id = $1::int) ORDER BY " + it->second +
                  " DESC, id LIMIT $2::int";
        }
        std::vector<RatingRow> rows;
        With([&](PgConnection& c) {
            auto r = c.Exec(sql, {S(country_id), S(limit)});
            rows = ReadRating(*r, 1, false);
        });
        return rows;
    }
    std::optional<RatingRow> RatingOf(RatingTab tab, int country_id, int64_t player_id) override {
        static const std::map<RatingTab, const char*> kColumns = {{RatingTab::grand_total, "grand_total"},
                                                                  {RatingTab::kill_zombies, "kill_zombies"},
                                                                  {RatingTab::kill_birds, "kill_birds"},
                                                                  {RatingTab::flips, "flips"}};
        std::string sql;
        if (tab == RatingTab::survive) {
            sql =
                "SELECT p.id, p.name, p.country_id, s.best, (SELECT COUNT(*) FROM survival t JOIN players q "
                "ON "
                "q.id = t.player_id WHERE ($1::int = 0 OR q.country_id = $1::int) AND (t.best > s.best OR "
                "(t.best = s.best AND q.id < p.id))) FROM survival s JOIN players p ON p.id = s.player_id "
                "WHERE p.id = $2::bigint AND ($1::int = 0 OR p.country_id = $1::int)";
        } else {
            const auto it = kColumns.find(tab);
            if (it == kColumns.end()) return std::nullopt;
            // The column name comes from the table above, never from the request.
            const std::string c = it->second;
            sql = "SELECT p.id, p.name, p.country_id, p." + c +
                  ", (SELECT COUNT(*) FROM players q WHERE ($1::int = 0 OR q.country_id = $1::int) AND (q." +
                  c + " > p." + c + " OR (q." + c + " = p." + c +
                  " AND q.id < p.id))) FROM players p WHERE p.id = $2::bigint AND ($1::int = 0 OR "
                  "p.country_id = "
                  "$1::int)";
        }
        std::optional<RatingRow> row;
        With([&](PgConnection& c) {
            auto r = c.Exec(sql, {S(country_id), S(player_id)});
            if (r->Rows() > 0)
                row = RatingRow{r->Int(0, 4) + 1, r->Int(0, 0),
                                r->Text(0, 1),    static_cast<int>(r->Int(0, 2)),
                                r->Int(0, 3),     0};
        });
        return row;
    }
    void AddReview(const ReviewRow& v) override {
        Run("INSERT INTO reviews (sid, name, stars, comment, version, address, created_at) VALUES ($1, $2, "
            "$3::int, $4, $5, $6, $7)",
            {v.sid, v.name, S(v.stars), v.comment, v.version, v.address, NowText()});
    }
    int64_t ReviewCount() override {
        int64_t n = 0;
        With([&](PgConnection& c) { n = c.Exec("SELECT COUNT(*) FROM reviews")->Int(0, 0); });
        return n;
    }

private:
    static void Migrate(PgConnection& c) {
        // One process at a time applies migrations; the lock ends with the transaction.
        c.Script("BEGIN");
        try {
            c.Script("SELECT pg_advisory_xact_lock(424242)");
            c.Script(
                "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT "
                "NULL, "
                "applied_at TEXT NOT NULL)");
            const int64_t current =
                c.Exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")->Int(0, 0);
            for (const auto& m : LoadMigrations("postgresql")) {
                if (m.version <= current) continue;
                try {
                    c.Script(m.sql);
                } catch (const std::exception& e) {
                    throw std::runtime_error("migration " + m.name + " failed: " + e.what());
                }
                c.Exec("INSERT INTO schema_migrations (version, name, applied_at) VALUES ($1::int, $2, $3)",
                       {S(m.version), m.name, NowText()});
            }
            c.Script("COMMIT");
        } catch (...) {
            c.Script("ROLLBACK");
            throw;
        }
    }

    void Run(const char* sql, const Params& params) {
        With([&](PgConnection& c) { c.Exec(sql, params); });
    }

    template <class Fn>
    void With(Fn&& fn) {
        std::unique_ptr<PgConnection> conn;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return !free_.empty(); });
            conn = std::move(free_.back());
            free_.pop_back();
        }
        struct Return {
            PostgresStorage* self;
            std::unique_ptr<PgConnection>& conn;
            ~Return() {
                std::lock_guard lock(self->mutex_);
                self->free_.push_back(std::move(conn));
                self->ready_.notify_one();
            }
        } give_back{this, conn};
        fn(*conn);
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::unique_ptr<PgConnection>> free_;
};

}  // namespace

std::unique_ptr<Storage> OpenPostgresStorage(const std::string& url, int connections) {
    return std::make_unique<PostgresStorage>(url, connections);
}

}  // namespace server
