-- Survival distances, halloween pumpkins and the fastest replay per player and level.
CREATE TABLE survival (
    player_id BIGINT PRIMARY KEY REFERENCES players (id),
    best BIGINT NOT NULL
);
CREATE INDEX survival_by_best ON survival (best DESC, player_id);

CREATE TABLE halloween (
    player_id BIGINT NOT NULL REFERENCES players (id),
    level_id INTEGER NOT NULL,
    pumpkins BIGINT NOT NULL,
    points BIGINT NOT NULL,
    PRIMARY KEY (player_id, level_id)
);
CREATE INDEX halloween_by_level ON halloween (level_id, pumpkins DESC, points DESC);

CREATE TABLE replays (
    id @ID_PRIMARY_KEY@,
    player_id BIGINT NOT NULL REFERENCES players (id),
    level_id INTEGER NOT NULL,
    time BIGINT NOT NULL,
    points BIGINT NOT NULL,
    path TEXT NOT NULL,
    created_at TEXT NOT NULL,
    UNIQUE (player_id, level_id)
);
CREATE INDEX replays_by_level ON replays (level_id, time, id);
