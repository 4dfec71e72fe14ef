-- Friends: whom each player races on the friends tab of a level's replay list. The key serves the
-- lookup of one player's friends; the replays' (player_id, level_id) key serves the join.
CREATE TABLE friends (
    player_id BIGINT NOT NULL REFERENCES players (id),
    friend_id BIGINT NOT NULL REFERENCES players (id),
    PRIMARY KEY (player_id, friend_id)
);
