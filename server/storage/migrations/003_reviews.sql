-- Reviews posted from the rate-me prompt, for the studio to read.
CREATE TABLE reviews (
    id @ID_PRIMARY_KEY@,
    sid TEXT NOT NULL,
    name TEXT NOT NULL,
    stars INTEGER NOT NULL,
    comment TEXT NOT NULL,
    version TEXT NOT NULL,
    address TEXT NOT NULL,
    created_at TEXT NOT NULL
);
