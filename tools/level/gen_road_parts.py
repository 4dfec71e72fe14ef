#!/usr/bin/env python3
"""The generated roads: the parts catalogue and the scenes that build roads from it.

    python3 tools/level/gen_road_parts.py            write the templates and the three scenes
    python3 tools/level/gen_road_parts.py --check    exit 1 when a committed file is stale
    python3 tools/level/gen_road_parts.py --out DIR  write into DIR/templates and DIR/scenes

Writes into content/templates:
  road_piece_start          the first part, standing in the scene (the car starts on it)
  road_piece_00 .. _21      the regular parts; 3 is the desert's dunes (its own sand), 19 ends at a
                           gap that is always mined, 21 is always followed by a bus
  road_piece_special_0 .. 2 the special parts (at most one per random level): ramps the level moves
                           back when it is harder, and areas it fills with zombies
  road_rift_yama_small|normal|big, road_rift_bombs, road_finish, road_boss_sign
and into content/scenes the random level (level_random), its editor test (level_random_test) and
the survival level (_survive). Each scene carries the scenery of every landscape (desert, city,
forest, winter); the level keeps the one drawn and drops the rest.

Every part is part_length (20) long, so the fifteen parts of the shortest random level make a
race of a story level's length that the Veteran's tank carries to the finish. A part starts and
ends at height 0 (so parts chain without steps) unless it ends at a kicker's lip, and overlaps its neighbours by a metre, so a ray cast at a junction always meets road. Road
profiles use the level tool's own Road (tools/level/gen_level.py). Standard library only.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_level  # noqa: E402  (the level tool: Road, tidy, LevelError)

ROOT = gen_level.ROOT
CONTENT = gen_level.CONTENT
PART_LENGTH = 20
OVERLAP = 1
# The start part stands this far ahead of the car, its run-up reaching back behind the car.
START_Z = 10
RUN_UP = 30
ROAD_WIDTH = 12
GROUND, TRIGGERS, BACKGROUND, IGNORE_RAYCAST = 15, 14, 17, 2

# The landscapes in LvlSetting order: the road's surface, the sky and fog colours (the story
# levels' own), and the scenery tiles.
SETTINGS = [
    {"name": "desert", "road": "desert_road", "sky": "#9DB9CC", "fog": "#B7C9D2"},
    {"name": "city", "road": "city_road", "sky": "#A9A49B", "fog": "#A9A49B"},
    {"name": "forest", "road": "forest_road", "sky": "#B4C6B8", "fog": "#B4C6B8"},
    {"name": "winter", "road": "winter_road", "sky": "#C3D3E0", "fog": "#C3D3E0"},
]
# The halloween landscape has scenery tiles too, but LvlSetting has no entry for it: a drawn road
# is one of the four above.

# Road profiles of the regular parts: segments as the level tool reads them, between the two
# flat overlaps. Each adds up to 20 m and comes back to height 0 unless it ends at a gap (a
# kicker's lip, "yama": a rift may follow it). Every lip stands 1.5 m high and its kicker is steep
# enough that a car at speed clears a pit or the bombs of the rift behind it.
REGULAR = [
    ({"segments": [{"flat": 20}]}, False),                                                      # 0
    ({"segments": [{"flat": 4}, {"climb": 6, "rise": 0.5}, {"climb": 6, "rise": -0.5}, {"flat": 4}]}, False),
    ({"segments": [{"flat": 8}, {"jump": 12, "rise": 1.5}]}, True),                             # 2
    ({"segments": [{"flat": 1}, {"climb": 4.5, "rise": 0.22}, {"climb": 4.5, "rise": -0.22},
                   {"climb": 4.5, "rise": 0.22}, {"climb": 4.5, "rise": -0.22}, {"flat": 1}],
      "material": "desert_sand", "dressing": "desert"}, False),                                 # 3: dunes
    ({"segments": [{"flat": 3}, {"slope": 7, "rise": 0.35}, {"flat": 3}, {"slope": 7, "rise": -0.35}]}, False),
    ({"segments": [{"flat": 5}, {"climb": 5, "rise": -0.3}, {"climb": 5, "rise": 0.3}, {"flat": 5}]}, False),
    ({"segments": [{"flat": 3}, {"climb": 4, "rise": 0.5}, {"flat": 3}, {"jump": 10, "rise": 1}]}, True),
    ({"segments": [{"flat": 20}]}, False),                                                      # 7
    ({"segments": [{"climb": 10, "rise": 0.55}, {"climb": 10, "rise": -0.55}]}, False),
    ({"segments": [{"flat": 7}, {"slope": 2.5, "rise": 0.17}, {"flat": 1}, {"slope": 2.5, "rise": -0.17},
                   {"flat": 7}]}, False),
    ({"segments": [{"flat": 10}, {"jump": 10, "rise": 1.5}]}, True),                            # 10
    ({"segments": [{"flat": 2}, {"climb": 4, "rise": 0.2}, {"climb": 4, "rise": -0.2}, {"climb": 4, "rise": 0.2},
                   {"climb": 4, "rise": -0.2}, {"flat": 2}]}, False),
    ({"segments": [{"flat": 5}, {"climb": 5, "rise": 0.45}, {"climb": 5, "rise": -0.45}, {"flat": 5}]}, False),
    ({"segments": [{"flat": 10}, {"climb": 5, "rise": -0.25}, {"climb": 5, "rise": 0.25}]}, False),
    ({"segments": [{"flat": 6}, {"jump": 14, "rise": 1.5}]}, True),                             # 14
    ({"segments": [{"flat": 20}]}, False),
    ({"segments": [{"slope": 5, "rise": 0.22}, {"flat": 10}, {"slope": 5, "rise": -0.22}]}, False),
    ({"segments": [{"flat": 3}, {"climb": 7, "rise": 0.4}, {"climb": 7, "rise": -0.4}, {"flat": 3}]}, False),
    ({"segments": [{"flat": 5}, {"climb": 5, "rise": 0.4}, {"jump": 10, "rise": 1.1}]}, True),   # 18
    ({"segments": [{"flat": 8}, {"jump": 12, "rise": 1.5}]}, True),                             # 19: mined gap
    ({"segments": [{"flat": 6}, {"climb": 4, "rise": 0.25}, {"climb": 4, "rise": -0.25}, {"flat": 6}]}, False),
    ({"segments": [{"flat": 8}, {"climb": 6, "rise": 0.3}, {"slope": 6, "rise": -0.3}]}, False),  # 21: bus after
]

# Rift pits by difficulty: the gap they leave before the next part.
YAMA_LENGTHS = {"small": 8, "normal": 11, "big": 14}
BOMBS_LENGTH = 12
DIFFICULTIES = ("small", "normal", "big")

ZOMBIES = ["zombie_walk", "zombie_walk", "zombie_crawl", "zombie_with_shield", "zombie_with_barrel",
           "zombie_fat", "zombie_run"]  # index 5 is the fat zombie (the level adds more of it)
OBSTACLES = ["prop_barrel", "prop_barrel_big", "prop_barrel_corpses", "prop_wood_box_pack", "prop_wood_barrier",
             "prop_snowman", "prop_ice_crystal"]  # the last two stand only in winter


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def tidy_points(points):
    return [[gen_level.tidy(z), gen_level.tidy(y)] for z, y in points]


def profile(segments, where):
    """The centre line of a part from z = -OVERLAP to PART_LENGTH + OVERLAP (gaps are not allowed)."""
    total = sum(next(v for k, v in s.items() if k in gen_level.SEGMENT_KINDS) for s in segments)
    if abs(total - PART_LENGTH) > 1e-6:
        raise gen_level.LevelError("%s: the segments add up to %g m, not %d" % (where, total, PART_LENGTH))
    road = gen_level.Road({"from": -OVERLAP, "height": 0, "step": 2,
                           "segments": [{"flat": OVERLAP}] + segments + [{"flat": OVERLAP}]})
    if len(road.runs) != 1:
        raise gen_level.LevelError("%s: a part has no gaps of its own" % where)
    return road.runs[0]


def road_obj(ids, name, points, material):
    return {"name": name, "id": ids(), "layer": GROUND, "transform": {"position": [0, 0, 0]},
            "components": [
                {"$type": "MeshFilter", "$id": ids(), "shape": "road", "road_points": tidy_points(points),
                 "road_width": ROAD_WIDTH, "road_thickness": 1},
                {"$type": "MeshRenderer", "$id": ids(), "mesh": "none", "material": material},
                {"$type": "MeshCollider", "$id": ids()}]}


def box(ids, name, material, position, scale, layer=BACKGROUND, rotation=None):
    t = {"position": [gen_level.tidy(v) for v in position], "scale": [gen_level.tidy(v) for v in scale]}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "id": ids(), "layer": layer, "transform": t,
            "components": [{"$type": "MeshRenderer", "$id": ids(), "mesh": "box", "material": material}]}


def edge_posts(ids, points):
    """Low kerb posts along the far side, so the parts' joins and shapes read from the camera."""
    out = []
    for k, (z, y) in enumerate(points):
        if k % 10 == 5:
            out.append(box(ids, "kerb_%d" % len(out), "prop_pit_edge", (-5.6, y + 0.25, z), (0.3, 0.5, 0.3)))
    return out


def regular_part(index, desc, is_yama):
    ids = Ids()
    points = profile(desc["segments"], "road_piece_%02d" % index)
    root = road_obj(ids, "road_piece_%02d" % index, points, desc.get("material", "desert_road"))
    root["children"] = edge_posts(ids, points)
    if desc.get("dressing") == "desert":
        for k, z in enumerate((3, 10, 17)):
            root["children"].append(box(ids, "dune_rock_%d" % k, "desert_rock", (-8, 0.6, z), (2.4, 1.4, 1.8)))
    return root, is_yama


def start_part():
    """The part the car starts on, with a flat run-up behind it (a child, so it takes the
    landscape's road with the part): the car reaches the first rift at speed."""
    ids = Ids()
    points = profile([{"flat": PART_LENGTH}], "road_piece_start")
    root = road_obj(ids, "road_piece_start", points, "desert_road")
    run_up = [(-RUN_UP - OVERLAP, 0), (0, 0)]
    root["children"] = edge_posts(ids, points) + [road_obj(ids, "run_up", run_up, "desert_road")]
    return root


def special_part(index):
    """A flat stretch with ramps to clear (the level moves them back on harder levels) and areas
    filled with zombies when it is placed."""
    ids = Ids()
    layouts = [
        {"ramps": [9, 17], "areas": [(1, 7), (11, 15)]},
        {"ramps": [13], "areas": [(2, 10), (15, 19)]},
        {"ramps": [15], "areas": [(1, 12)]},
    ][index]
    points = profile([{"flat": PART_LENGTH}], "road_piece_special_%d" % index)
    root = road_obj(ids, "road_piece_special_%d" % index, points, "desert_road")
    children = edge_posts(ids, points)
    ramp_ids, area_ids = [], []
    for k, z in enumerate(layouts["ramps"]):
        rid = ids()
        ramp_ids.append(rid)
        children.append({"template": "prop_ramp", "id": rid, "name": "ramp_%d" % k,
                         "transform": {"position": [0, 0, z]}})
    for k, (z0, z1) in enumerate(layouts["areas"]):
        aid, cid = ids(), ids()
        area_ids.append(aid)
        children.append({"name": "zombies_area_%d" % k, "id": aid, "layer": IGNORE_RAYCAST,
                         "transform": {"position": [0, 1, (z0 + z1) / 2]},
                         "components": [{"$type": "BoxCollider", "$id": cid, "isTrigger": True,
                                         "size": [4, 2, z1 - z0]}]})
    root["children"] = children
    root["components"].append({"$type": "SpecialRandomPart", "$id": ids(),
                               "tramplins_for_move": [{"ref": r} for r in ramp_ids],
                               "zombies_respawn_area": [{"ref": a} for a in area_ids]})
    return root


def yama_rift(difficulty):
    """The gap itself: nothing to drive on, a pit that ends the race below it."""
    ids = Ids()
    length = YAMA_LENGTHS[difficulty]
    return {"name": "road_rift_yama_%s" % difficulty, "id": ids(), "layer": 0, "transform": {"position": [0, 0, 0]},
            "children": [
                {"name": "pit", "id": ids(), "tag": "yama", "layer": TRIGGERS,
                 "transform": {"position": [0, -4, length / 2]},
                 "components": [{"$type": "BoxCollider", "$id": ids(), "isTrigger": True,
                                 "size": [ROAD_WIDTH, 2, length + 2]}]},
                box(ids, "pit_dark", "prop_pit", (0, -3.2, length / 2), (ROAD_WIDTH, 0.2, length)),
                box(ids, "far_wall", "prop_pit_edge", (0, -1.6, length - 0.1), (ROAD_WIDTH, 3.2, 0.2)),
            ]}


def bombs_rift():
    """A mined stretch of road: one bomb layout per difficulty, the level shows one."""
    ids = Ids()
    root = road_obj(ids, "road_rift_bombs", [(-OVERLAP, 0), (BOMBS_LENGTH + OVERLAP, 0)], "desert_road")
    layouts = {"small": [5], "normal": [4, 8], "big": [3, 6, 9]}
    children, group_ids = [], []
    for difficulty in DIFFICULTIES:
        gid = ids()
        group_ids.append(gid)
        bombs = [{"template": "prop_bomb", "id": ids(), "name": "bomb_%d" % k, "transform": {"position": [0, 0, z]}}
                 for k, z in enumerate(layouts[difficulty])]
        children.append({"name": "bombs_%s" % difficulty, "id": gid, "layer": 0, "active": False,
                         "transform": {"position": [0, 0, 0]}, "children": bombs})
    root["children"] = children
    root["components"].append({"$type": "RazlomRoadBombs", "$id": ids(), "gos": [{"ref": g} for g in group_ids]})
    return root


def finish_template():
    ids = Ids()
    return {"name": "road_finish", "id": ids(), "tag": "Finish", "layer": TRIGGERS,
            "transform": {"position": [0, 0, 0]},
            "components": [{"$type": "BoxCollider", "$id": ids(), "isTrigger": True, "center": [0, 3, 0],
                            "size": [ROAD_WIDTH, 6, 1]}],
            "children": [
                box(ids, "finish_line", "garage_lamp", (0, 0.47, 0), (ROAD_WIDTH, 0.02, 0.6), layer=0),
                box(ids, "post_r", "prop_metal", (5.6, 2.2, 0), (0.3, 4.4, 0.3), layer=0),
                box(ids, "post_l", "prop_metal", (-5.6, 2.2, 0), (0.3, 4.4, 0.3), layer=0),
                box(ids, "banner", "finish_checker", (0, 4.5, 0), (11.5, 0.8, 0.1), layer=0),
            ]}


def boss_sign():
    ids = Ids()
    return {"name": "road_boss_sign", "id": ids(), "layer": BACKGROUND, "transform": {"position": [0, 0, 0]},
            "children": [
                box(ids, "pole", "desert_wood", (0, 1.2, 0), (0.15, 2.4, 0.15)),
                box(ids, "board", "finish_hazard", (0, 2.3, 0), (0.1, 1.0, 1.4), rotation=[0, 0, 0]),
            ]}


def templates():
    out = {"road_piece_start": start_part()}
    for i, (desc, is_yama) in enumerate(REGULAR):
        root, _ = regular_part(i, desc, is_yama)
        out[root["name"]] = root
    for i in range(3):
        out["road_piece_special_%d" % i] = special_part(i)
    for d in DIFFICULTIES:
        out["road_rift_yama_%s" % d] = yama_rift(d)
    out["road_rift_bombs"] = bombs_rift()
    out["road_finish"] = finish_template()
    out["road_boss_sign"] = boss_sign()
    return out


def template_height(content, name):
    """An obstacle template's own height: where it stands above the ground point."""
    with open(os.path.join(content, "templates", name + ".json"), encoding="utf-8") as f:
        root = json.load(f)
    return gen_level.tidy(root.get("transform", {}).get("position", [0, 0, 0])[1])


def scene(kind, content):
    """The random level, its test twin, or the survival level."""
    endless = kind == "_survive"
    ids = Ids()
    objects = []

    def add(o):
        objects.append(o)
        return o

    add({"id": ids(), "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [14, 2, 0],
                                                                              "rotation": [0, -90, 0]},
         "components": [{"$type": "Camera", "isMain": True, "clearFlags": "SolidColor",
                         "backgroundColor": SETTINGS[0]["sky"], "farClipPlane": 1000},
                        {"$type": "ImageEffect", "preset": "vintage", "strength": 0.4},
                        {"$type": "AudioListener"}]})
    add({"id": ids(), "name": "sun", "transform": {"rotation": [45, -35, 0]},
         "components": [{"$type": "Light", "type": "Directional", "color": "#FFF0D8", "intensity": 1.1}]})
    add({"id": ids(), "name": "render_settings",
         "components": [{"$type": "RenderSettings", "fog": True, "fogColor": SETTINGS[0]["fog"],
                         "fogStartDistance": 80, "fogEndDistance": 900}]})
    add({"id": ids(), "name": "car_place", "transform": {"position": [0, 0, 0]}})
    first = add({"template": "road_piece_start", "id": ids(), "name": "1_road_piece_start",
                 "transform": {"position": [0, 0, START_Z]}})
    add({"id": ids(), "name": "_RoadManager", "components": [{"$type": "RoadManager", "$id": ids()}]})
    razlom = add({"id": ids(), "name": "razlom"})
    setting_parts = []
    # A drawn level carries every landscape's scenery, hidden until the level shows the one it
    # draws: a strip tile counts itself in when it starts, so tiles of the landscapes that are then
    # dropped must never start, or the kept strip takes the wrong place in its row and never lays
    # out its copies. The survival road draws no landscape: it races in the desert, shown from the
    # start, with the desert road, sky and fog the scene is written with.
    shown = endless
    for s in (SETTINGS[:1] if endless else SETTINGS):
        n = s["name"]
        sky = add({"template": "bg_%s_sky" % n, "id": ids(), "name": "bg_%s_sky" % n, "active": shown,
                   "transform": {"position": [-700, 0, 0]}})
        near = add({"template": "bg_%s_ground" % n, "id": ids(), "name": "bg_%s_ground" % n, "active": shown,
                    "transform": {"position": [0, 0, -28]}})
        far = add({"template": "bg_%s_mountain" % n, "id": ids(), "name": "bg_%s_mountain" % n, "active": shown,
                   "transform": {"position": [-90, 0, -28]}})
        setting_parts.append({"sky": {"ref": sky["id"]}, "bg_near": {"ref": near["id"]}, "bg_far": {"ref": far["id"]},
                              "road_material": s["road"], "sky_color": s["sky"], "fog_color": s["fog"]})
    level = {"$type": "EndlessLevel", "is_endless": endless, "lvl_settings_parts": setting_parts,
             "parts": [{"go": "road_piece_%02d" % i, "is_yama": y} for i, (_, y) in enumerate(REGULAR)],
             "additional_parts": [{"go": "road_piece_special_%d" % i} for i in range(3)],
             "razloms_yama": [{"prefab": "road_rift_yama_%s" % d, "length": YAMA_LENGTHS[d]} for d in DIFFICULTIES],
             "razlom_bombs": {"prefab": "road_rift_bombs", "length": BOMBS_LENGTH},
             "razlom": {"ref": razlom["id"]},
             "zombies": ZOMBIES, "zombie_boss": "zombie_tank", "sign_zombie_boss": "road_boss_sign",
             "zombie_run": "zombie_run",
             "barrels_boxes": [{"go": o, "offset_y": template_height(content, o)} for o in OBSTACLES],
             "bus": {"go": "prop_bus", "offset_y": 0},
             "current_part": {"ref": first["id"]},
             "checkpoint": "prop_checkpoint", "finish_go": "road_finish"}
    if endless:
        # The survival road starts empty and grows three parts at a time, with a checkpoint at
        # every junction (so no rifts, buses or bosses there): a full tank lasts about 370 m and a
        # checkpoint adds about a part's worth, a little less than the part burns, so the race
        # ends on an empty tank or a wreck. A gentler crowd than a drawn level's, as the road
        # never ends.
        level.update({"spawn_checkpoint": 1, "max_parts": 0, "min_rate_spawn": 6, "max_rate_spawn": 18})
    else:
        # A drawn level's crowd: every junction already brings runners, so with parts this short
        # the slots add about as many again, a story level's crowd per metre rather than a wall.
        level.update({"min_rate_spawn": 8, "max_rate_spawn": 16})
        if kind == "level_random_test":
            level.update({"max_parts": 8})
    add({"id": ids(), "name": "EndlessLevel", "components": [level]})
    add({"id": ids(), "name": "fall_pit", "components": [{"$type": "FallPit", "y": -30}]})
    return {"objects": objects}


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def outputs(content):
    files = {}
    for name, root in templates().items():
        files[os.path.join("templates", name + ".json")] = dump(root)
    for kind in ("level_random", "level_random_test", "_survive"):
        files[os.path.join("scenes", kind + ".json")] = dump(scene(kind, content))
    return files


def main(argv):
    parser = argparse.ArgumentParser(description="The road parts catalogue and the generated-road scenes.")
    parser.add_argument("--content", default=CONTENT, help="content folder (templates are read from it)")
    parser.add_argument("--out", help="write here instead of the content folder")
    parser.add_argument("--check", action="store_true", help="compare with the written files, change nothing")
    args = parser.parse_args(argv)
    try:
        files = outputs(args.content)
    except (gen_level.LevelError, OSError, ValueError) as e:
        print("gen_road_parts: %s" % e, file=sys.stderr)
        return 2
    out = args.out or args.content
    stale = []
    for rel, text in sorted(files.items()):
        target = os.path.join(out, rel)
        if args.check:
            try:
                with open(target, encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            except OSError:
                pass
            stale.append(target)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    for target in stale:
        print("gen_road_parts: %s is not what the tool makes; run tools/level/gen_road_parts.py" % target,
              file=sys.stderr)
    if not args.check:
        print("wrote %d files" % len(files))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
