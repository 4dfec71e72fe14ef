#!/usr/bin/env python3
"""Prepares players on a running rotten-road-server over signed bridge requests, as the game
would send them: each logs in from a country and uploads its counters, the first ones highest.

    tools/prepare_players.py --port P --secret S [--players 60] [--sid-prefix demo]
                             [--evil-database FILE] [--halloween LEVEL]

With --evil-database (a SQLite server file) the second player is renamed "<script>...</script>"
straight in the database, a name the bridge itself refuses, to show how a page displays it.
Prints each player's id and name.
"""
import argparse
import hashlib
import json
import sqlite3
import urllib.parse
import urllib.request

COUNTRIES = ["DE", "FR", "GB", "US", "PL", "UA", "ES", "IT", "BR", "RU"]
NAMES = ["Rusty", "Crusher", "Nightdrive", "Mad Max", "Zed Hunter", "Dune Rider", "Ghoul Smasher", "Tank Girl",
         "Scrapper", "Road Kill", "Nitro Nick", "Axle Rose"]


def post(port, secret, fields):
    names = sorted(fields)
    fields = dict(fields)
    fields["hash"] = hashlib.md5((secret + "".join(fields[n] for n in names)).encode()).hexdigest()
    body = urllib.parse.urlencode([(k, fields[k]) for k in names + ["hash"]])
    req = urllib.request.Request("http://127.0.0.1:%d/vr2/bridge.php" % port, data=body.encode(),
                                 headers={"Content-Type": "application/x-www-form-urlencoded"})
    return json.loads(urllib.request.urlopen(req).read().decode())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, required=True)
    ap.add_argument("--secret", required=True)
    ap.add_argument("--players", type=int, default=60)
    ap.add_argument("--sid-prefix", default="demo")
    ap.add_argument("--evil-database")
    ap.add_argument("--halloween", type=int, help="also a result on this halloween level for each player")
    args = ap.parse_args()
    ids = []
    for n in range(1, args.players + 1):
        name = "%s %d" % (NAMES[n % len(NAMES)], n)
        login = {"mode": "0", "v": "0.9.0", "sid": "%s-%d" % (args.sid_prefix, n), "sn": "1", "name": name,
                 "kill_zombies": "0"}
        names = sorted(login)
        login["hash"] = hashlib.md5((args.secret + "".join(login[k] for k in names)).encode()).hexdigest()
        body = urllib.parse.urlencode([(k, login[k]) for k in names + ["hash"]])
        req = urllib.request.Request("http://127.0.0.1:%d/vr2/bridge.php" % args.port, data=body.encode(),
                                     headers={"Content-Type": "application/x-www-form-urlencoded",
                                              "X-Country-Code": COUNTRIES[n % len(COUNTRIES)]})
        player = json.loads(urllib.request.urlopen(req).read().decode())["player"]
        points = 200000 - n * 2500
        results = {"mode": "3", "v": "0.9.0", "id": str(player["id"]), "rnd_key": str(player["rnd_key"]),
                   "grand_total": str(points), "kill_zombies": str(points // 10), "kill_birds": str(points // 40),
                   "flips": str(points // 100), "coins": "100", "survive_best": str(points // 4)}
        post(args.port, args.secret, results)
        if args.halloween is not None:
            post(args.port, args.secret, {"mode": "3", "v": "0.9.0", "id": str(player["id"]),
                                          "rnd_key": str(player["rnd_key"]), "level_id": str(args.halloween),
                                          "pumpkins": str(max(0, 60 - n)), "points": str(max(0, 9000 - n * 100))})
        ids.append((player["id"], name))
    if args.evil_database and len(ids) > 1:
        db = sqlite3.connect(args.evil_database, timeout=10)
        db.execute("UPDATE players SET name = ? WHERE id = ?", ("<script>alert('owned')</script>", ids[1][0]))
        db.commit()
        db.close()
    for pid, name in ids:
        print(pid, name)


if __name__ == "__main__":
    main()
