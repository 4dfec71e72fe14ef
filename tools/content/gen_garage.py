#!/usr/bin/env python3
"""Writes the garage showroom: the scene content/scenes/garage.json (the room behind the title
menu, the map and the garage windows) and its materials (content/materials/garage_*.json).

Room frame: the car stands on the turntable in the middle, facing +z; y up. The orbit camera
(CameraGarage on "Main Camera") circles a point above the turntable at 5.5 to 9.5 units. The walls
are turned an eighth of a turn so that each of the four start views has one wall square behind the
car: the backdrop (the room's -z) in the front view from yaw 220, the workbench (+x) from 130, the
roller door (+z) from 50 and the tyre and drum corner (-x) from 330; the door views look into the
corners. One warm key light and a dark ambient give the soft, dark-warm look; a warm fog takes the
far walls.

    python3 tools/content/gen_garage.py                  write every file into content/
    python3 tools/content/gen_garage.py --content DIR    read and write another content folder
    python3 tools/content/gen_garage.py --check          exit 1 naming each committed file that is stale

Run after changing the tables and commit what it writes; a test runs --check.
"""
import json
import math
import os
import sys
from generated_files import Ids, parse_args, write_or_check

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
L_DEFAULT, L_GROUND = 0, 15
CAR_LAYERS = [0, 9, 10, 15]  # what the showroom camera draws: the room, the car, its wheels, the floor

ROOM_HALF = 13.0   # the walls stand this far from the turntable's centre
ROOM_HEIGHT = 8.0
# The room is turned so that the start views (yaw 220, 130, 50 and 330) face the backdrop, the
# workbench, the roller door and the tyre corner.
ROOM_YAW = 45
TABLE_RADIUS = 3.2
TABLE_TOP = 0.17   # the car's wheels stand here (car_place)
ORBIT_HEIGHT = 0.8  # the point the camera circles, above the turntable
# How far the camera keeps from that point (negative: behind it along the view), and the wheel's
# and the pinch's reach: the whole car fits between the roster arrows at the start distance.
CAMERA_DISTANCE, CAMERA_NEAREST, CAMERA_FARTHEST = -7.0, -9.5, -5.5
FOG = "#1E1714FF"

# name: (shader, colour[, more material fields])
MATERIALS = {
    "garage_concrete": ("lit", "#514842FF", {"mainTexture": "asphalt", "mainTextureScale": [6, 6]}),
    "garage_floor_line": ("lit", "#8A6A2EFF"),
    "garage_wall_brick": ("lit", "#5A3A2CFF", {"mainTexture": "noise", "mainTextureScale": [3, 2]}),
    "garage_wall_low": ("lit", "#2F2724FF", {"mainTexture": "dirt", "mainTextureScale": [4, 1]}),
    "garage_ceiling": ("lit", "#1C1714FF"),
    "garage_beam": ("lit", "#2B2522FF", {"mainTexture": "rust", "mainTextureScale": [4, 1]}),
    "garage_backdrop": ("lit", "#3A2A24FF", {"mainTexture": "gradient"}),
    "garage_backdrop_frame": ("lit", "#241C19FF"),
    "garage_emblem_ring": ("lit", "#C2641EFF"),
    "garage_emblem_core": ("lit", "#2A201CFF"),
    "garage_light_warm": ("unlit", "#FFC46EFF"),
    "garage_light_amber": ("unlit", "#FF8A2AFF"),
    "garage_glow": ("transparent", "#FFB45A38", {"mainTexture": "puff"}),
    "garage_table_base": ("lit", "#2A2624FF"),
    "garage_table_top": ("lit", "#6B625BFF", {"mainTexture": "checker", "mainTextureScale": [5, 5]}),
    "garage_table_ring": ("unlit", "#E0782AFF"),
    "garage_shadow": ("transparent", "#0A060499", {"mainTexture": "blob"}),
    "garage_door": ("lit", "#6E665CFF", {"mainTexture": "stripes", "mainTextureScale": [1, 14]}),
    "garage_hazard": ("lit", "#D9A21EFF", {"mainTexture": "stripes", "mainTextureScale": [8, 1]}),
    "garage_metal": ("lit", "#7A7570FF"),
    "garage_metal_dark": ("lit", "#35312FFF"),
    "garage_cabinet_red": ("lit", "#8E2E22FF"),
    "garage_wood": ("lit", "#7A5230FF", {"mainTexture": "noise"}),
    "garage_wood_dark": ("lit", "#4E3420FF"),
    "garage_tyre": ("lit", "#242222FF"),
    "garage_barrel_rust": ("lit", "#7C4224FF", {"mainTexture": "rust"}),
    "garage_barrel_green": ("lit", "#4E5E2EFF", {"mainTexture": "rust"}),
    "garage_pegboard": ("lit", "#6B5540FF", {"mainTexture": "checker", "mainTextureScale": [6, 3]}),
    "garage_poster": ("lit", "#A8804AFF", {"mainTexture": "gradient"}),
    "garage_pumpkin": ("lit", "#E2761CFF"),
    "garage_pumpkin_face": ("unlit", "#FFD24AFF"),
    "garage_pumpkin_stem": ("lit", "#4A5A22FF"),
    "garage_night_violet": ("lit", "#3C2650FF"),
    "garage_candle": ("lit", "#E8DCC0FF"),
    "garage_web": ("transparent", "#D8D4CC40", {"mainTexture": "stripes"}),
}


class Scene:
    """Builds scene objects with ids counted from 1."""

    def __init__(self):
        self.ids = Ids()

    def obj(self, name, position=(0, 0, 0), scale=None, rotation=None, mesh=None, material=None,
            children=(), layer=None, collider=None, active=None, components=()):
        o = {"id": self.ids.new(), "name": name}
        if layer is not None:
            o["layer"] = layer
        if active is not None:
            o["active"] = active
        t = {"position": [round(v, 4) for v in position]}
        if rotation is not None:
            t["rotation"] = [round(v, 4) for v in rotation]
        if scale is not None:
            t["scale"] = [round(v, 4) for v in scale]
        o["transform"] = t
        comps = []
        if mesh:
            comps.append({"$type": "MeshRenderer", "mesh": mesh, "material": material})
        if collider:
            comps.append({"$type": collider})
        comps.extend(components)
        if comps:
            o["components"] = comps
        if children:
            o["children"] = list(children)
        return o

    def box(self, name, position, scale, material, **kw):
        return self.obj(name, position, scale, mesh="box", material=material, **kw)

    def cyl(self, name, position, scale, material, **kw):
        return self.obj(name, position, scale, mesh="cylinder", material=material, **kw)

    def sphere(self, name, position, scale, material, **kw):
        return self.obj(name, position, scale, mesh="sphere", material=material, **kw)

    def group(self, name, position, children, rotation=None, active=None):
        return self.obj(name, position, rotation=rotation, children=children, active=active)


# --- the shell ---------------------------------------------------------------------------------

def shell(s):
    h, top = ROOM_HALF, ROOM_HEIGHT
    parts = [
        s.box("floor", (0, -0.05, 0), (2 * h + 1, 0.1, 2 * h + 1), "garage_concrete", layer=L_GROUND,
              collider="BoxCollider"),
        s.box("ceiling", (0, top + 0.1, 0), (2 * h + 1, 0.2, 2 * h + 1), "garage_ceiling"),
    ]
    # Four walls of brick above a dark skirting, each wall its own object along one side.
    for name, pos, size in [
        ("back_wall", (0, 0, -h), (2 * h, 1, 0.3)),
        ("front_wall", (0, 0, h), (2 * h, 1, 0.3)),
        ("left_wall", (-h, 0, 0), (0.3, 1, 2 * h)),
        ("right_wall", (h, 0, 0), (0.3, 1, 2 * h)),
    ]:
        x, _, z = pos
        sx, _, sz = size
        inward = (-x / h * 0.05, 0, -z / h * 0.05)
        parts.append(s.group(name, (x, 0, z), [
            s.box("bricks", (0, top / 2, 0), (sx, top, sz), "garage_wall_brick"),
            s.box("skirting", (inward[0], 0.6, inward[2]), (sx, 1.2, sz), "garage_wall_low"),
        ]))
    # Ceiling beams, and a lamp hanging from each over the room's edge.
    for i, x in enumerate((-9, -3, 3, 9)):
        parts.append(s.box("beam_%d" % i, (x, top - 0.3, 0), (0.35, 0.5, 2 * h), "garage_beam"))
    # Yellow bay lines painted round the turntable.
    r = TABLE_RADIUS + 0.9
    for name, pos, size in [("line_n", (0, 0.004, -r), (2 * r, 0.01, 0.12)),
                            ("line_s", (0, 0.004, r), (2 * r, 0.01, 0.12)),
                            ("line_w", (-r, 0.004, 0), (0.12, 0.01, 2 * r)),
                            ("line_e", (r, 0.004, 0), (0.12, 0.01, 2 * r))]:
        parts.append(s.box(name, pos, size, "garage_floor_line"))
    return s.group("shell", (0, 0, 0), parts)


def wall_lamp(s, name, position, facing_yaw):
    """A caged lamp on a wall: a dark bracket, a warm bulb, a soft glow."""
    return s.group(name, position, [
        s.box("bracket", (0, 0, -0.15), (0.9, 0.22, 0.3), "garage_metal_dark"),
        s.box("bulb", (0, -0.16, 0), (0.7, 0.16, 0.34), "garage_light_warm"),
        s.obj("glow", (0, -0.25, 0.25), (3.0, 3.0, 1), mesh="quad", material="garage_glow"),
    ], rotation=(0, facing_yaw, 0))


# --- the walls' dressing -----------------------------------------------------------------------

def backdrop(s):
    """Behind the car's front: a framed dark panel with the workshop's round emblem, lit by two
    tall warm strips."""
    z = -ROOM_HALF + 0.2
    ring = []
    # The emblem: an orange ring with a dark core and four bolts, standing on edge facing +z.
    ring.append(s.cyl("emblem_ring", (0, 0, 0), (3.6, 0.08, 3.6), "garage_emblem_ring", rotation=(90, 0, 0)))
    ring.append(s.cyl("emblem_core", (0, 0, 0.03), (2.8, 0.08, 2.8), "garage_emblem_core", rotation=(90, 0, 0)))
    for i in range(4):
        a = math.radians(45 + 90 * i)
        ring.append(s.cyl("bolt_%d" % i, (1.0 * math.cos(a), 1.0 * math.sin(a), 0.08), (0.3, 0.06, 0.3),
                          "garage_metal", rotation=(90, 0, 0)))
    ring.append(s.box("emblem_bar", (0, 0, 0.08), (1.9, 0.3, 0.05), "garage_emblem_ring"))
    return s.group("backdrop", (0, 0, z), [
        s.box("frame", (0, 3.6, 0), (13.0, 6.0, 0.12), "garage_backdrop_frame"),
        s.box("panel", (0, 3.6, 0.08), (12.4, 5.5, 0.06), "garage_backdrop"),
        s.box("strip_left", (-6.8, 3.6, 0.1), (0.22, 5.8, 0.1), "garage_light_warm"),
        s.box("strip_right", (6.8, 3.6, 0.1), (0.22, 5.8, 0.1), "garage_light_warm"),
        s.obj("strip_glow_left", (-6.8, 3.6, 0.2), (2.0, 6.6, 1), mesh="quad", material="garage_glow"),
        s.obj("strip_glow_right", (6.8, 3.6, 0.2), (2.0, 6.6, 1), mesh="quad", material="garage_glow"),
        s.group("emblem", (0, 3.9, 0.15), ring),
        s.box("step", (0, 0.12, 0.6), (13.0, 0.24, 1.0), "garage_metal_dark"),
        s.box("step_edge", (0, 0.245, 1.08), (13.0, 0.02, 0.06), "garage_light_amber"),
    ])


def roller_door(s):
    """Behind the car's back: the roller door out to the road, hazard-striped, with its lamp."""
    z = ROOM_HALF - 0.2
    return s.group("roller_door", (0, 0, z), [
        s.box("door", (0, 2.4, 0), (7.0, 4.8, 0.1), "garage_door"),
        s.box("door_box", (0, 5.05, -0.15), (7.6, 0.5, 0.5), "garage_metal_dark"),
        s.box("post_left", (-3.7, 2.5, -0.1), (0.3, 5.0, 0.3), "garage_hazard"),
        s.box("post_right", (3.7, 2.5, -0.1), (0.3, 5.0, 0.3), "garage_hazard"),
        s.box("sill", (0, 0.03, -0.3), (7.0, 0.06, 0.4), "garage_hazard"),
        wall_lamp(s, "door_lamp", (0, 5.6, -0.3), 180),
        wall_lamp(s, "door_lamp_left", (-6.2, 3.6, -0.05), 180),
        wall_lamp(s, "door_lamp_right", (6.2, 3.6, -0.05), 180),
    ])


def workbench(s):
    """On the +x wall: a bench with a vice and a lamp, a pegboard of tools, a red tool cabinet."""
    x = ROOM_HALF - 0.2
    tools = []
    for i, (dz, length) in enumerate([(-1.4, 0.7), (-0.9, 0.9), (-0.4, 0.6), (0.2, 1.0), (0.8, 0.75), (1.3, 0.5)]):
        tools.append(s.box("tool_%d" % i, (-0.06, 0, dz), (0.05, length, 0.1), "garage_metal"))
    drawers = [s.box("drawer_%d" % i, (-0.31, 0.25 + 0.3 * i, 0), (0.02, 0.05, 0.8), "garage_metal")
               for i in range(4)]
    return s.group("workbench", (x, 0, 0), [
        s.box("bench_top", (-0.55, 1.0, -1.5), (1.1, 0.1, 3.4), "garage_wood"),
        s.box("bench_leg_a", (-0.95, 0.5, -3.0), (0.1, 1.0, 0.1), "garage_metal_dark"),
        s.box("bench_leg_b", (-0.95, 0.5, 0.0), (0.1, 1.0, 0.1), "garage_metal_dark"),
        s.box("bench_shelf", (-0.55, 0.3, -1.5), (1.0, 0.06, 3.2), "garage_wood_dark"),
        s.box("vice", (-0.7, 1.15, -0.4), (0.3, 0.2, 0.25), "garage_cabinet_red"),
        s.box("toolbox", (-0.5, 1.2, -2.4), (0.45, 0.3, 0.8), "garage_cabinet_red"),
        s.group("pegboard", (-0.1, 2.3, -1.5), [
            s.box("board", (0, 0, 0), (0.06, 1.4, 3.2), "garage_pegboard"),
        ] + tools),
        s.group("cabinet", (-0.35, 0, 1.6), [
            s.box("body", (0, 0.65, 0), (0.6, 1.3, 0.95), "garage_cabinet_red"),
        ] + drawers),
        wall_lamp(s, "bench_lamp", (-0.2, 3.5, -1.5), -90),
        s.box("poster", (-0.12, 3.0, 3.4), (0.04, 1.6, 1.1), "garage_poster"),
    ])


def tyre(s, name, position, lying=True):
    rot = (0, 0, 0) if lying else (0, 0, 90)
    return s.group(name, position, [
        s.cyl("tread", (0, 0, 0), (0.8, 0.28, 0.8), "garage_tyre"),
        s.cyl("hub", (0, 0, 0), (0.42, 0.3, 0.42), "garage_metal_dark"),
    ], rotation=rot)


def barrel(s, name, position, material):
    return s.group(name, position, [
        s.cyl("drum", (0, 0.45, 0), (0.6, 0.9, 0.6), material),
        s.cyl("band_low", (0, 0.2, 0), (0.62, 0.05, 0.62), "garage_metal_dark"),
        s.cyl("band_high", (0, 0.7, 0), (0.62, 0.05, 0.62), "garage_metal_dark"),
    ])


def tyre_corner(s):
    """On the -x wall: stacked tyres, oil drums and crates, under a lamp."""
    x = -ROOM_HALF + 0.2
    stacks = []
    for n, (dz, count) in enumerate([(-2.6, 4), (-1.7, 3), (2.2, 5)]):
        for k in range(count):
            stacks.append(tyre(s, "tyre_%d_%d" % (n, k), (1.0 + 0.03 * k, 0.14 + 0.28 * k, dz)))
    stacks.append(tyre(s, "tyre_leaning", (1.5, 0.4, 3.1), lying=False))
    return s.group("tyre_corner", (x, 0, 0), stacks + [
        barrel(s, "drum_a", (0.7, 0, 0.2), "garage_barrel_rust"),
        barrel(s, "drum_b", (0.75, 0, 0.9), "garage_barrel_green"),
        barrel(s, "drum_c", (1.4, 0, 0.55), "garage_barrel_rust"),
        s.box("crate_a", (0.6, 0.4, -4.2), (0.9, 0.8, 0.9), "garage_wood"),
        s.box("crate_b", (0.65, 1.15, -4.1), (0.7, 0.7, 0.7), "garage_wood_dark"),
        s.box("shelf_high", (0.35, 2.9, -0.2), (0.6, 0.06, 4.0), "garage_wood_dark"),
        s.box("can_a", (0.35, 3.1, -1.4), (0.3, 0.35, 0.3), "garage_barrel_green"),
        s.box("can_b", (0.35, 3.1, -0.9), (0.3, 0.35, 0.3), "garage_cabinet_red"),
        s.box("can_c", (0.35, 3.05, 0.6), (0.4, 0.25, 0.6), "garage_metal"),
        wall_lamp(s, "corner_lamp", (0.2, 4.0, 0), 90),
    ])


def corner_lamps(s):
    """A lamp in each corner keeps the seams of the walls from going black."""
    c = ROOM_HALF - 0.6
    return s.group("corner_lamps", (0, 0, 0), [
        wall_lamp(s, "lamp_%d" % i, (x, 4.8, z), yaw)
        for i, (x, z, yaw) in enumerate([(c, c, 225), (-c, c, 135), (-c, -c, 45), (c, -c, -45)])
    ])


# --- the turntable and the car ---------------------------------------------------------------

def turntable(s):
    parts = [
        s.cyl("table_base", (0, 0.05, 0), (2 * TABLE_RADIUS + 0.3, 0.1, 2 * TABLE_RADIUS + 0.3),
              "garage_table_base"),
        s.cyl("table_ring", (0, 0.1, 0), (2 * TABLE_RADIUS + 0.14, 0.04, 2 * TABLE_RADIUS + 0.14),
              "garage_table_ring"),
        s.cyl("table_top", (0, TABLE_TOP - 0.04, 0), (2 * TABLE_RADIUS, 0.08, 2 * TABLE_RADIUS),
              "garage_table_top", layer=L_GROUND),
        s.obj("table_shadow", (0, TABLE_TOP + 0.005, 0), (4.2, 6.2, 1), rotation=(90, 0, 0), mesh="quad",
              material="garage_shadow"),
        # The car stands on this invisible slab: the disc itself has no collider of its own shape.
        s.obj("table_floor", (0, TABLE_TOP - 0.05, 0), (2 * TABLE_RADIUS, 0.1, 2 * TABLE_RADIUS),
              layer=L_GROUND, collider="BoxCollider"),
    ]
    # Small amber studs round the rim.
    for i in range(16):
        a = 2 * math.pi * i / 16
        parts.append(s.box("stud_%d" % i, ((TABLE_RADIUS + 0.08) * math.cos(a), 0.13, (TABLE_RADIUS + 0.08) *
                                            math.sin(a)), (0.1, 0.03, 0.1), "garage_light_amber"))
    return s.group("turntable", (0, 0, 0), parts)


# --- the season ------------------------------------------------------------------------------

def pumpkin(s, name, position, size):
    return s.group(name, position, [
        s.sphere("body", (0, size * 0.4, 0), (size, size * 0.8, size), "garage_pumpkin"),
        s.box("eye_l", (-size * 0.18, size * 0.5, size * 0.47), (size * 0.14, size * 0.12, 0.02),
              "garage_pumpkin_face"),
        s.box("eye_r", (size * 0.18, size * 0.5, size * 0.47), (size * 0.14, size * 0.12, 0.02),
              "garage_pumpkin_face"),
        s.box("mouth", (0, size * 0.28, size * 0.47), (size * 0.4, size * 0.08, 0.02), "garage_pumpkin_face"),
        s.cyl("stem", (0, size * 0.85, 0), (size * 0.12, size * 0.2, size * 0.12), "garage_pumpkin_stem"),
    ])


def halloween(s):
    """Shown only in the halloween season: pumpkins round the turntable and on the bench, a
    violet drape over the backdrop, candles and cobwebs in the corners."""
    r = TABLE_RADIUS + 0.6
    items = []
    for i, (a, size) in enumerate([(30, 0.5), (150, 0.45), (215, 0.55), (330, 0.4)]):
        rad = math.radians(a)
        items.append(pumpkin(s, "pumpkin_%d" % i, (r * math.cos(rad), 0, r * math.sin(rad)), size))
    items.append(pumpkin(s, "pumpkin_bench", (ROOM_HALF - 0.8, 1.05, -2.0), 0.45))
    items.append(pumpkin(s, "pumpkin_step", (-3.5, 0.24, -ROOM_HALF + 0.9), 0.6))
    items.append(pumpkin(s, "pumpkin_step_b", (3.8, 0.24, -ROOM_HALF + 0.9), 0.5))
    items.append(s.box("drape", (0, 5.2, -ROOM_HALF + 0.35), (10.6, 0.9, 0.08), "garage_night_violet"))
    for i, x in enumerate((-4.5, -1.5, 1.5, 4.5)):
        items.append(s.box("drape_fold_%d" % i, (x, 4.55, -ROOM_HALF + 0.37), (0.9, 0.5, 0.06),
                           "garage_night_violet"))
    for i, (x, z) in enumerate([(-ROOM_HALF + 1.4, -1.2), (ROOM_HALF - 0.7, 0.6), (-ROOM_HALF + 1.2, 4.2)]):
        y = 1.02 if x > 0 else 0.0
        items.append(s.group("candle_%d" % i, (x, y, z), [
            s.cyl("wax", (0, 0.15, 0), (0.1, 0.3, 0.1), "garage_candle"),
            s.sphere("flame", (0, 0.34, 0), (0.06, 0.1, 0.06), "garage_pumpkin_face"),
        ]))
    c = ROOM_HALF - 0.25
    for i, (x, z, yaw) in enumerate([(c, c, 45), (-c, c, -45), (-c, -c, 45), (c, -c, -45)]):
        items.append(s.obj("web_%d" % i, (x, ROOM_HEIGHT - 1.0, z), (2.2, 2.2, 1), rotation=(0, yaw, 45),
                           mesh="quad", material="garage_web"))
    return s.group("halloween_garage_objects", (0, 0, 0), items, rotation=(0, ROOM_YAW, 0), active=False)


# --- the scene -------------------------------------------------------------------------------

def scene():
    s = Scene()
    # The walls stand square to the four start views, so each start shows one wall's dressing
    # straight behind the car; the door views look into the corners.
    walls = s.group("walls", (0, 0, 0), [
        shell(s), backdrop(s), roller_door(s), workbench(s), tyre_corner(s), corner_lamps(s),
    ], rotation=(0, ROOM_YAW, 0))
    room = s.group("garage_room", (0, 0, 0), [walls, turntable(s)])
    car_place = s.obj("car_place", (0, TABLE_TOP, 0))
    # The point the camera orbits; the console layout lowers it a little (CheckForConsoleVersion).
    target = s.obj("car_pivot", (0, TABLE_TOP + ORBIT_HEIGHT, 0))
    season = halloween(s)
    camera = s.obj("Main Camera", (0, 1.5, 4), rotation=(10, 180, 0), components=[
        {"$type": "Camera", "isMain": True, "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 60,
         "clearFlags": "SolidColor", "backgroundColor": FOG, "cullingMask": CAR_LAYERS},
        {"$type": "AudioListener"},
        {"$type": "CameraGarage", "car_object": {"ref": target["id"]},
         "halloween_garage_objects": {"ref": season["id"]}, "auto_rotate_speed": 1,
         "distance": CAMERA_DISTANCE, "min_distance": CAMERA_NEAREST, "max_distance": CAMERA_FARTHEST},
    ])
    camera["tag"] = "MainCamera"
    # The key light: high, in front and to the right of the car, warm; the ambient is dark and warm.
    sun = s.obj("sun", rotation=(52, -35, 0), components=[
        {"$type": "Light", "type": "Directional", "color": "#FFE2B8FF", "intensity": 1.05},
    ])
    settings = s.obj("render_settings", components=[
        {"$type": "RenderSettings", "fog": True, "fogColor": FOG, "fogStartDistance": 12,
         "fogEndDistance": 36, "ambientLight": "#6E5446FF"},
    ])
    return {"objects": [room, car_place, target, season, camera, sun, settings]}


def as_text(data):
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"


def outputs():
    """Every file the tool makes, as {path under the content folder: text}."""
    files = {}
    for name, (shader, color, *extra) in MATERIALS.items():
        material = {"shader": shader, "color": color}
        for fields in extra:
            material.update(fields)
        files["materials/%s.json" % name] = as_text(material)
    files["scenes/garage.json"] = as_text(scene())
    return files


def main(argv=None):
    args = parse_args("The garage showroom scene and its materials.", argv, CONTENT)
    files = outputs()
    code = write_or_check(files, args.content, args.check, "gen_garage", "the garage tables",
                          "tools/content/gen_garage.py")
    if code != 0 or args.check:
        return code
    print("wrote the garage scene and %d materials" % len(MATERIALS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
