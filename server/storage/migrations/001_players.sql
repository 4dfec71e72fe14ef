-- Players: one row per platform identity (sn, sid), with the session key of the latest login,
-- the cloud save, and the counters the leaderboards rank.
CREATE TABLE players (
    id @ID_PRIMARY_KEY@,
    sn INTEGER NOT NULL,
    sid TEXT NOT NULL,
    name TEXT NOT NULL,
    country_id INTEGER NOT NULL DEFAULT 0,
    rnd_key BIGINT NOT NULL DEFAULT 0,
    save TEXT NOT NULL DEFAULT '',
    save_time TEXT NOT NULL DEFAULT '',
    save_score BIGINT NOT NULL DEFAULT 0,
    grand_total BIGINT NOT NULL DEFAULT 0,
    kill_zombies BIGINT NOT NULL DEFAULT 0,
    kill_birds BIGINT NOT NULL DEFAULT 0,
    flips BIGINT NOT NULL DEFAULT 0,
    coins BIGINT NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    UNIQUE (sn, sid)
);
CREATE INDEX players_by_grand_total ON players (grand_total DESC, id);
CREATE INDEX players_by_kill_zombies ON players (kill_zombies DESC, id);
CREATE INDEX players_by_kill_birds ON players (kill_birds DESC, id);
CREATE INDEX players_by_flips ON players (flips DESC, id);
CREATE INDEX players_by_country ON players (country_id, grand_total DESC);
