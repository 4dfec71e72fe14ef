#pragma once
// What the bridge keeps: players with their save, counters and session key, survival and
// halloween results, the best replay per player and level, and review posts. One interface; the
// SQLite file and the PostgreSQL database implement it over the same numbered migrations.
// Every method is safe to call from several request threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct PlayerRow {
    int64_t id = 0;
    int sn = 0;
    std::string sid;
    std::string name;
    int country_id = 0;
    int64_t rnd_key = 0;
    std::string save;       // the cloud-save snapshot (a JSON object's text)
    std::string save_time;  // "YYYY-MM-DD HH:MM:SS"
    int64_t save_score = 0;
    int64_t grand_total = 0;
    int64_t kill_zombies = 0;
    int64_t kill_birds = 0;
    int64_t flips = 0;
    int64_t coins = 0;
};

// The counters a results upload carries; each is kept at its highest value.
struct PlayerStats {
    int64_t grand_total = 0;
    int64_t kill_zombies = 0;
    int64_t kill_birds = 0;
    int64_t flips = 0;
    int64_t coins = 0;
};

struct RatingRow {
    int64_t pos = 0;
    int64_t id = 0;
    std::string name;
    int country_id = 0;
    int64_t points = 0;
    int64_t pumpkins = 0;
};

struct ReplayRow {
    int64_t pos = 0;
    int64_t id = 0;
    int64_t user_id = 0;
    std::string name;
    int64_t time = 0;  // hundredths of a second
    int64_t points = 0;
};

struct ReviewRow {
    std::string sid;
    std::string name;
    int stars = 0;
    std::string comment;
    std::string version;
    std::string address;
};

// The leaderboards of the rating window, by the "rating_id" the game sends.
enum class RatingTab { grand_total = 0, kill_zombies = 1, kill_birds = 2, flips = 3, survive = 4 };

class Storage {
public:
    virtual ~Storage() = default;

    // The player of (sn, sid); created with `name` when new.
    virtual PlayerRow FindOrCreatePlayer(int sn, const std::string& sid, const std::string& name,
                                         int country_id) = 0;
    virtual std::optional<PlayerRow> PlayerById(int64_t id) = 0;
    virtual void SetRndKey(int64_t id, int64_t rnd_key) = 0;
    virtual void SetName(int64_t id, const std::string& name) = 0;
    virtual void RaiseStats(int64_t id, const PlayerStats& stats) = 0;
    virtual void SetSave(int64_t id, const std::string& save, int64_t score, const std::string& time) = 0;

    // Survival: the best distance per player; the rows around the player (by rank).
    virtual void RaiseSurvival(int64_t id, int64_t distance) = 0;
    virtual std::vector<RatingRow> SurvivalAround(int64_t id, int before, int after) = 0;

    // Halloween: pumpkins and points per player and level; the level's best first.
    virtual void RaiseHalloween(int64_t id, int level_id, int64_t pumpkins, int64_t points) = 0;
    virtual std::vector<RatingRow> HalloweenTop(int level_id, int limit) = 0;

    // Replays: one per player and level, the fastest kept.
    virtual void KeepReplay(int64_t id, int level_id, int64_t time, int64_t points,
                            const std::string& path) = 0;
    virtual std::vector<ReplayRow> Replays(int level_id, int limit) = 0;
    virtual std::optional<std::string> ReplayPath(int64_t replay_id) = 0;

    // Friends: the player of (sn, friend_sid) joins player `id`'s friends (nothing when there is no
    // such player, or it is `id` itself). The friends' fastest replays of a level and the player's
    // own, fastest first.
    virtual void AddFriendBySid(int64_t id, int sn, const std::string& friend_sid) = 0;
    virtual std::vector<ReplayRow> FriendReplays(int64_t id, int level_id, int limit) = 0;

    // A leaderboard: the best `limit` players, of one country when `country_id` is not 0.
    virtual std::vector<RatingRow> Rating(RatingTab tab, int country_id, int limit) = 0;
    // One player's row of that leaderboard with its rank; none when the player has no entry
    // there (no survival distance, or another country).
    virtual std::optional<RatingRow> RatingOf(RatingTab tab, int country_id, int64_t player_id) = 0;

    virtual void AddReview(const ReviewRow& review) = 0;
    virtual int64_t ReviewCount() = 0;
};

// Opens "postgresql://..." (or "postgres://...") with libpq, anything else as a SQLite file, and
// runs the migrations not yet applied. Throws std::runtime_error with the reason on failure.
std::unique_ptr<Storage> OpenStorage(const std::string& database, int readers);

// The numbered migrations in order ("001_players.sql" ...), read from the server's source folder
// or the folder given with --migrations; `dialect` fills the few spots SQLite and PostgreSQL write
// differently.
struct Migration {
    int version = 0;
    std::string name;
    std::string sql;
};
std::vector<Migration> LoadMigrations(const std::string& dialect);

}  // namespace server

namespace server {
// Where LoadMigrations reads from (the source tree's folder unless set).
void SetMigrationsDir(const std::string& dir);
// The current UTC time as "YYYY-MM-DD HH:MM:SS".
std::string NowText();
}  // namespace server
