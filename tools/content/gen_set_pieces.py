#!/usr/bin/env python3
"""Writes the finish set-pieces: their templates (content/templates/finish_*.json), materials
(content/materials/finish_*.json) and animation clips (content/anim/finish_*.json).

    python3 tools/content/gen_set_pieces.py                  write every file into content/
    python3 tools/content/gen_set_pieces.py --content DIR    read and write another content folder
    python3 tools/content/gen_set_pieces.py --check          exit 1 naming each committed file that is stale

Each template is placed by a level description's "finish": {"set_piece": ...} (tools/level/README.md)
with its root on the road's surface, the road running along +z through it and the camera on +x.
A set-piece that the race end switches on waits on an inactive child named "driver"; its moving
body is the component's `trans`. Run after changing the tables and commit what it writes; a test
runs --check.
"""
import json
import os
import sys

from generated_files import Ids, parse_args, write_or_check

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
L_DEFAULT, L_TRIGGERS, L_GROUND, L_BACKGROUND = 0, 14, 15, 17

# name: (shader, colour)
MATERIALS = {
    "finish_concrete": ("lit", "#8E8C86FF"),
    "finish_concrete_dark": ("lit", "#5E5D59FF"),
    "finish_steel": ("lit", "#6F767CFF"),
    "finish_steel_dark": ("lit", "#3C4146FF"),
    "finish_hazard": ("lit", "#D9A526FF"),
    "finish_rock": ("lit", "#6E6258FF"),
    "finish_tunnel_dark": ("unlit", "#15130FFF"),
    "finish_canvas": ("lit", "#C27A3AFF"),
    "finish_canvas_dark": ("lit", "#7F4A26FF"),
    "finish_wood": ("lit", "#8A5E34FF"),
    "finish_wood_dark": ("lit", "#5A3B20FF"),
    "finish_fire": ("unlit", "#FFB23AFF"),
    "finish_balloon_red": ("lit", "#C0392BFF"),
    "finish_balloon_cream": ("lit", "#EADBB8FF"),
    "finish_basket": ("lit", "#9C7443FF"),
    "finish_water": ("lit", "#3F7E9CFF"),
    "finish_hull": ("lit", "#4E5B47FF"),
    "finish_hull_rust": ("lit", "#7C4A2AFF"),
    "finish_army_green": ("lit", "#4F5A34FF"),
    "finish_army_dark": ("lit", "#343B24FF"),
    "finish_plane_grey": ("lit", "#9AA1A6FF"),
    "finish_plane_dark": ("lit", "#4A5055FF"),
    "finish_glass": ("lit", "#3D5566FF"),
    "finish_rotor": ("lit", "#2A2C2EFF"),
    "finish_rocket_white": ("lit", "#E9E9E4FF"),
    "finish_rocket_red": ("lit", "#B3332AFF"),
    "finish_pad": ("lit", "#5D5F61FF"),
    "finish_sky": ("unlit", "#7FA6C9FF"),
    "finish_dust": ("lit", "#B9A88CFF"),
}

SPARK = "#FFC25AFF"
SMOKE = "#C8C2B8B0"
DUST = "#C9B796C0"


class Builder:
    """One template's objects with ids counted from 1, as the scene loader reads them."""

    def __init__(self):
        self.ids = Ids()

    def comp(self, kind, **fields):
        c = {"$type": kind, "$id": self.ids.new()}
        c.update(fields)
        return c

    def node(self, name, pos=(0, 0, 0), rot=None, scale=None, comps=(), children=(), layer=L_DEFAULT,
             active=None, tag=None):
        o = {"name": name, "id": self.ids.new(), "layer": layer}
        if tag is not None:
            o["tag"] = tag
        if active is not None:
            o["active"] = active
        t = {"position": list(pos)}
        if rot is not None:
            t["rotation"] = list(rot)
        if scale is not None:
            t["scale"] = list(scale)
        o["transform"] = t
        if comps:
            o["components"] = list(comps)
        if children:
            o["children"] = list(children)
        return o

    def mesh(self, name, mesh, material, pos, scale, rot=None, layer=L_DEFAULT, comps=()):
        return self.node(name, pos, rot, scale, [self.comp("MeshRenderer", mesh=mesh, material=material)] + list(comps),
                         layer=layer)

    def solid(self, name, material, pos, scale, rot=None, kinematic=False):
        """A box the car stands on or runs into (the Ground layer, so the wheels' rays see it)."""
        comps = [self.comp("BoxCollider", size=[1, 1, 1])]
        if kinematic:
            comps.append(self.comp("Rigidbody", isKinematic=True, useGravity=False, mass=1000))
        return self.mesh(name, "box", material, pos, scale, rot, L_GROUND, comps)

    def wall(self, name, pos, size, enabled=True, kinematic=True):
        """An invisible wall that holds the car (switched on by its set-piece when `enabled` is false)."""
        box = self.comp("BoxCollider", size=list(size))
        if not enabled:
            box["$enabled"] = False
        comps = [box]
        if kinematic:
            comps.append(self.comp("Rigidbody", isKinematic=True, useGravity=False, mass=1000))
        return self.node(name, pos, comps=comps, layer=L_DEFAULT)

    def particles(self, name, pos, color, rate, life, speed, size, active=False, rot=None, loop=True, burst=0):
        ps = self.comp("ParticleSystem", startColor=color, emissionRate=rate, startLifetime=life, startSpeed=speed,
                       startSize=size, loop=loop, burstCount=burst)
        return self.node(name, pos, rot, comps=[ps], active=active)


def ref(obj_or_comp):
    return {"ref": obj_or_comp.get("$id", obj_or_comp.get("id"))}


def door_clip(path, closed, opened, seconds):
    """Animator clips for a door swinging between two rotations."""
    def clip(a, b):
        return {"length": seconds, "wrap": "clamp",
                "curves": [{"path": path, "property": "localRotation", "keys": [[0] + a, [seconds] + b]}]}
    return clip(opened, closed), clip(closed, opened)


# --- the set-pieces ---------------------------------------------------------------------------

def tunnel():
    b = Builder()
    parts = [
        b.mesh("wall_far", "box", "finish_rock", (-7.5, 5, 10), (3, 10, 24)),
        b.mesh("wall_near", "box", "finish_rock", (7.5, 5, 10), (3, 10, 24)),
        b.mesh("roof", "box", "finish_rock", (0, 9.5, 10), (18, 3, 24)),
        b.mesh("mouth", "box", "finish_tunnel_dark", (0, 4, 10.5), (12, 8, 22)),
        b.mesh("hill", "sphere", "finish_rock", (0, 9, 14), (30, 16, 34)),
        b.mesh("lintel", "box", "finish_concrete", (0, 8.4, -1.6), (13, 1, 1)),
    ]
    return b.node("finish_tunnel", children=parts, layer=L_BACKGROUND)


def bunker():
    b = Builder()
    doors = []
    for side, x in (("door_left", -3), ("door_right", 3)):
        sign = 1 if x < 0 else -1
        anim = b.comp("Animator", states=[{"name": "Closed", "clip": "finish_bunker_%s_close" % side},
                                          {"name": "Open", "clip": "finish_bunker_%s_open" % side}],
                      transitions=[{"from": "Closed", "to": "Open", "trigger": "Open", "duration": 0},
                                   {"from": "Open", "to": "Closed", "trigger": "Close", "duration": 0}],
                      entry="Closed")
        anim["$enabled"] = False
        leaf = b.node("leaf", children=[
            b.mesh("plate", "box", "finish_steel", (sign * 3, 3, 0), (6, 6, 0.3)),
            b.mesh("stripe", "box", "finish_hazard", (sign * 3, 0.6, -0.2), (6, 0.4, 0.1)),
        ])
        doors.append(b.node(side, (x * 2, 0, 0), comps=[anim], children=[leaf]))
    parts = [
        b.mesh("front_far", "box", "finish_concrete", (-8, 4, 0), (4, 8, 1.4)),
        b.mesh("front_near", "box", "finish_concrete", (8, 4, 0), (4, 8, 1.4)),
        b.mesh("lintel", "box", "finish_concrete", (0, 7.2, 0), (20, 1.6, 1.4)),
        b.mesh("roof", "box", "finish_concrete_dark", (0, 8.4, 10), (20, 1, 21)),
        b.mesh("back_wall", "box", "finish_concrete", (0, 4, 20), (20, 8, 1)),
        b.mesh("side_far", "box", "finish_concrete", (-9.5, 4, 10), (1, 8, 21)),
        b.mesh("mound", "sphere", "finish_rock", (0, 6, 12), (34, 12, 30)),
        b.mesh("lamp", "box", "finish_fire", (0, 6.2, -0.8), (1.2, 0.3, 0.2)),
    ] + doors
    return b.node("finish_bunker", children=parts)


def camp():
    b = Builder()
    parts = [b.particles("campfire", (-5, 0.4, 8), SPARK, 18, 0.9, 1.2, 0.35, active=True)]
    for i, (x, z) in enumerate(((-9, 0), (-10, 10), (-8.5, 19))):
        parts.append(b.mesh("tent_%d" % (i + 1), "box", "finish_canvas" if i % 2 == 0 else "finish_canvas_dark",
                            (x, 1.4, z), (3.4, 3.4, 5), rot=(0, 0, 45)))
    for i, z in enumerate((5.5, 10.5)):
        parts.append(b.mesh("log_%d" % (i + 1), "cylinder", "finish_wood_dark", (-5, 0.3, z), (0.6, 1.6, 0.6),
                            rot=(0, 0, 90)))
    parts.append(b.mesh("fire_glow", "sphere", "finish_fire", (-5, 0.3, 8), (0.9, 0.5, 0.9)))
    parts.append(b.mesh("sign_post", "cylinder", "finish_wood", (-6.5, 1.5, -2), (0.25, 3, 0.25)))
    parts.append(b.mesh("sign_board", "box", "finish_wood", (-6.4, 2.8, -2), (0.15, 1, 2.4)))
    return b.node("finish_camp", children=parts, layer=L_BACKGROUND)


def air_balloon():
    """The basket stands on the road with its door laid down as a ramp; the floor is a kinematic
    body the wheels stand on, so the rising basket lifts the car."""
    b = Builder()
    door_panel = b.mesh("panel", "box", "finish_basket", (1.6, 0.05, 0), (3.2, 0.1, 4.6))
    # The basket's own frame: turned a quarter about y, so its forward axis is the camera's (+x)
    # and the door's roll is the swing the camera sees. Its local +x is world -z (the way in).
    door = b.node("door", (5.0, -2.5, 0), rot=(0, 0, 1.5), children=[door_panel])
    kostyl = b.wall("kostyl", (5.0, -1.0, 0), (0.4, 3, 4.6), enabled=False)
    burner = b.particles("burner", (0, 4.4, 0), "#FFB040FF", 30, 0.5, 2.5, 0.5, rot=(-90, 0, 0))
    body_parts = [
        b.solid("floor", "finish_basket", (0, -2.55, 0), (10, 0.1, 4.6), kinematic=True),
        b.mesh("rim_far", "box", "finish_basket", (0, -1.6, -2.3), (10, 1.9, 0.2)),
        b.mesh("rim_near", "box", "finish_basket", (0, -2.2, 2.3), (10, 0.7, 0.2)),
        b.wall("front_wall", (-5.0, -1.0, 0), (0.4, 3, 4.6)),
        b.mesh("front", "box", "finish_basket", (-5.0, -1.6, 0), (0.2, 1.9, 4.6)),
        b.mesh("envelope", "sphere", "finish_balloon_red", (0, 11, 0), (12, 13, 12)),
        b.mesh("band", "sphere", "finish_balloon_cream", (0, 11, 0), (12.3, 3, 12.3)),
        b.mesh("mouth", "cylinder", "finish_balloon_red", (0, 5.2, 0), (3, 1.2, 3)),
        b.mesh("rope_1", "cylinder", "finish_wood_dark", (-4.5, 1.8, -2), (0.08, 6, 0.08), rot=(0, 0, -20)),
        b.mesh("rope_2", "cylinder", "finish_wood_dark", (4.5, 1.8, -2), (0.08, 6, 0.08), rot=(0, 0, 20)),
        b.mesh("rope_3", "cylinder", "finish_wood_dark", (-4.5, 1.8, 2), (0.08, 6, 0.08), rot=(0, 0, -20)),
        b.mesh("rope_4", "cylinder", "finish_wood_dark", (4.5, 1.8, 2), (0.08, 6, 0.08), rot=(0, 0, 20)),
        burner, door, kostyl,
    ]
    body = b.node("balloon", (0, 2.5, 0), rot=(0, 90, 0), children=body_parts)
    balloon = b.comp("AirBalloon", trans=ref(body), door_trans=ref(door), fire_effect=ref(burner["components"][0]),
                     collider_kostyl=ref(kostyl["components"][0]))
    driver = b.node("driver", comps=[balloon], active=False)
    return b.node("finish_air_balloon", children=[body, driver])


def barge():
    """Moored end-on at the quay: the deck continues the road; past the stop mark it casts off."""
    b = Builder()
    door_panel = b.mesh("panel", "box", "finish_steel", (0, 1.2, 0), (0.15, 2.4, 14))
    door = b.node("gate", (-3.2, 0.1, 4), rot=(0, 0, 272), children=[door_panel])
    kostyl = b.wall("kostyl", (0, 1.2, 0), (7, 2.4, 0.6), enabled=False)
    stop_mark = b.node("stop_mark", (0, 0, 2))
    body_parts = [
        b.solid("deck", "finish_hull", (0, -0.25, 8), (7, 0.5, 20), kinematic=True),
        b.mesh("hull", "box", "finish_hull", (0, -1.4, 8), (7.4, 1.8, 20.4)),
        b.mesh("rust", "box", "finish_hull_rust", (3.72, -1.7, 8), (0.04, 0.5, 20)),
        b.mesh("bow", "box", "finish_hull", (0, -0.9, 18.4), (7.4, 2.2, 1.2)),
        b.wall("bow_wall", (0, 1.2, 17.6), (7, 2.4, 0.6)),
        b.mesh("rail_near", "box", "finish_steel_dark", (3.4, 0.5, 8), (0.15, 1, 20)),
        b.mesh("cabin", "box", "finish_concrete", (-1.8, 1.6, 15), (3, 3, 3.5)),
        b.mesh("cabin_window", "box", "finish_glass", (-0.25, 2.1, 15), (0.05, 0.8, 2.5)),
        b.mesh("chimney", "cylinder", "finish_steel_dark", (-1.8, 3.8, 16), (0.7, 1.6, 0.7)),
        b.particles("chimney_smoke", (-1.8, 4.8, 16), SMOKE, 6, 3, 1.5, 1.2, active=True),
        door, kostyl, stop_mark,
    ]
    body = b.node("barge", children=body_parts)
    driver_comp = b.comp("Barge", trans=ref(body), door_trans=ref(door), collider_kostyl=ref(kostyl["components"][0]),
                         finish_stop=ref(stop_mark))
    driver = b.node("driver", comps=[driver_comp], active=False)
    water = b.mesh("water", "box", "finish_water", (0, -1.2, 60), (400, 0.2, 120), layer=L_BACKGROUND)
    quay = b.mesh("quay", "box", "finish_concrete", (0, -1.5, -4), (14, 3, 8), layer=L_BACKGROUND)
    return b.node("finish_barge", children=[water, quay, body, driver])


def plane():
    """The transport plane waits with its loading ramp down; its trigger is at the ramp's foot."""
    b = Builder()
    ramp_panel = b.mesh("panel", "box", "finish_plane_dark", (0, 0, -2.5), (4.4, 0.15, 5))
    ramp = b.node("ramp", (0, 0.2, 2), rot=(352, 0, 0), children=[ramp_panel])
    lock = b.wall("lock", (0, 1.5, 3), (4.6, 3, 0.6), enabled=False)
    wheels = [b.mesh("wheel_%d" % (i + 1), "cylinder", "finish_rotor", (x, 0.6, z), (1.2, 0.5, 1.2), rot=(0, 0, 90))
              for i, (x, z) in enumerate(((-2.6, 8), (2.6, 8), (-2.6, 14), (2.6, 14), (0, 26)))]
    body_parts = [
        b.solid("hold_floor", "finish_plane_dark", (0, 0.05, 14), (4.4, 0.1, 24), kinematic=True),
        b.mesh("fuselage", "box", "finish_plane_grey", (0, 3.2, 15), (5.6, 5.6, 26)),
        b.mesh("nose", "sphere", "finish_plane_grey", (0, 3.4, 28), (5.6, 5.2, 6)),
        b.mesh("cockpit", "box", "finish_glass", (0, 5, 29), (3, 1, 1.5)),
        b.mesh("wing", "box", "finish_plane_grey", (-4, 6.3, 16), (34, 0.5, 5)),
        b.mesh("engine_1", "cylinder", "finish_plane_dark", (-7, 6.9, 18), (1.6, 2.5, 1.6), rot=(90, 0, 0)),
        b.mesh("engine_2", "cylinder", "finish_plane_dark", (7, 6.9, 18), (1.6, 2.5, 1.6), rot=(90, 0, 0)),
        b.mesh("tail_fin", "box", "finish_plane_grey", (0, 8.5, 3.5), (0.5, 6, 4)),
        b.mesh("tail_plane", "box", "finish_plane_grey", (0, 11.2, 3), (12, 0.4, 3)),
        b.wall("nose_wall", (0, 1.5, 26.5), (4.6, 3, 0.6)),
        ramp, lock,
    ] + wheels
    body = b.node("plane", children=body_parts)
    stop = b.node("zombie_stop", (0, 0, -1))
    trigger = b.comp("BoxCollider", isTrigger=True, size=[5, 4, 2], center=[0, 2, 0.5])
    script = b.comp("AirplaneFinish", door_trans=ref(ramp), plane_trans=ref(body),
                    collider_lock_car=ref(lock["components"][0]), collider_stop_zombie=ref(stop),
                    wheels=[ref(w) for w in wheels], zombie_run_reverse_prefab="zombie_run_reverse")
    return b.node("finish_plane", comps=[trigger, script], children=[body, stop], layer=L_TRIGGERS)


def tank():
    b = Builder()
    fire = b.comp("Animator", states=[{"name": "Idle", "clip": "finish_tank_idle"},
                                      {"name": "Fire", "clip": "finish_tank_fire"}],
                  transitions=[{"from": "Idle", "to": "Fire", "trigger": "StartFire", "duration": 0},
                               {"from": "Fire", "to": "Idle", "duration": 0.2}],
                  entry="Idle")
    fire["$enabled"] = False
    barrel = b.node("barrel", (0, 0.3, 1.8), children=[
        b.mesh("tube", "cylinder", "finish_army_dark", (0, 0, 2.5), (0.35, 2.5, 0.35), rot=(90, 0, 0)),
        b.mesh("muzzle", "cylinder", "finish_army_dark", (0, 0, 5), (0.5, 0.4, 0.5), rot=(90, 0, 0)),
    ])
    turret = b.node("turret", (0, 2.3, 0), children=[
        b.mesh("dome", "box", "finish_army_green", (0, 0, 0), (3, 1.1, 3.6)),
        b.mesh("hatch", "cylinder", "finish_army_dark", (0.5, 0.6, -0.5), (0.8, 0.15, 0.8)),
        barrel,
    ], comps=[fire])
    # The muzzle blast: a flash with a puff of smoke, shown when the gun fires.
    blast = b.particles("blast", (0, 2.6, 7.4), "#FFD070FF", 0, 0.35, 7, 1.4, loop=False, burst=24, rot=(90, 0, 0))
    blast["children"] = [b.particles("smoke", (0, 0, 0.5), SMOKE, 0, 2.2, 2, 2.2, active=True, loop=False, burst=14)]
    parts = [
        b.mesh("hull", "box", "finish_army_green", (0, 1.2, 0), (3.6, 1.2, 7)),
        b.mesh("track_far", "box", "finish_army_dark", (-1.9, 0.55, 0), (0.8, 1.1, 7.4)),
        b.mesh("track_near", "box", "finish_army_dark", (1.9, 0.55, 0), (0.8, 1.1, 7.4)),
        turret, blast,
    ]
    return b.node("finish_tank", children=parts)


def helicopter():
    """The heavy helicopter stands on the road, tail ramp down to it; the car drives into the hold."""
    b = Builder()
    ramp = b.node("ramp", (0, 0.2, -8), rot=(271, 0, 0), children=[
        b.mesh("panel", "box", "finish_army_dark", (0, 2.2, 0), (3.8, 4.4, 0.15))])
    door_right = b.node("door_right", (2.6, 4.4, 0), rot=(0, 0, 48), children=[
        b.mesh("panel", "box", "finish_army_green", (0.05, -1.4, 0), (0.1, 2.8, 3))])
    door_left = b.node("door_left", (-2.6, 4.4, 0), rot=(0, 0, 312), children=[
        b.mesh("panel", "box", "finish_army_green", (-0.05, -1.4, 0), (0.1, 2.8, 3))])
    big = b.node("rotor_big", (0, 6.6, 1), rot=(270, 0, 0), children=[
        b.mesh("blade_1", "box", "finish_rotor", (0, 0, 0), (34, 1, 0.1)),
        b.mesh("blade_2", "box", "finish_rotor", (0, 0, 0), (1, 34, 0.1)),
        b.mesh("hub", "cylinder", "finish_rotor", (0, 0, 0), (1, 0.5, 1), rot=(90, 0, 0))])
    small = b.node("rotor_small", (0.7, 6.2, -17), children=[
        b.mesh("blade_1", "box", "finish_rotor", (0, 0, 0), (0.1, 4.4, 0.5)),
        b.mesh("blade_2", "box", "finish_rotor", (0, 0, 0), (0.1, 0.5, 4.4))])
    dust = b.particles("dust", (0, 0.2, 0), DUST, 25, 2.5, 6, 2.5, rot=(0, 0, 0))
    engine_sound = b.comp("AudioSource", clip="engine_loop", loop=True, pitch=0.8, volume=0.9)
    body_parts = [
        b.solid("hold_floor", "finish_army_dark", (0, 0.05, 0), (4.4, 0.1, 16), kinematic=True),
        b.mesh("hull", "box", "finish_army_green", (0, 2.8, 1), (5.4, 5, 18)),
        b.mesh("nose", "sphere", "finish_army_green", (0, 2.6, 10), (5.2, 4.6, 6)),
        b.mesh("cockpit", "box", "finish_glass", (0, 3.8, 11.6), (3.4, 1.4, 1.6)),
        b.mesh("tail_boom", "box", "finish_army_green", (0, 4.6, -13), (1.4, 1.6, 12)),
        b.mesh("tail_fin", "box", "finish_army_green", (0, 6.2, -17.5), (0.4, 3.4, 2)),
        b.mesh("engine_housing", "box", "finish_army_dark", (0, 5.8, 1.5), (3, 1.2, 7)),
        b.mesh("skid_far", "box", "finish_rotor", (-2.4, 0.15, 1), (0.3, 0.3, 12)),
        b.mesh("skid_near", "box", "finish_rotor", (2.4, 0.15, 1), (0.3, 0.3, 12)),
        b.wall("nose_wall", (0, 1.5, 8.4), (4.4, 3, 0.6)),
        ramp, door_right, door_left, big, small,
    ]
    body = b.node("helicopter", comps=[engine_sound], children=body_parts)
    heli = b.comp("Helicopter", trans=ref(body), door_bottom=ref(ramp), door_right=ref(door_right),
                  door_left=ref(door_left), propeller_big=ref(big), propeller_small=ref(small),
                  dust=ref(dust["components"][0]))
    driver = b.node("driver", comps=[heli], active=False)
    return b.node("finish_helicopter", children=[body, dust, driver])


def space_rocket():
    b = Builder()
    flame = b.particles("engine_fire", (0, -1, 0), "#FFB23AFF", 60, 0.6, 9, 1.6, rot=(180, 0, 0))
    smoke = b.particles("smoke_column", (0, -2, 0), SMOKE, 20, 5, 2, 4, rot=(180, 0, 0))
    rocket_parts = [
        b.mesh("stage_1", "cylinder", "finish_rocket_white", (0, 12, 0), (4, 24, 4)),
        b.mesh("band_1", "cylinder", "finish_rocket_red", (0, 22, 0), (4.1, 1.2, 4.1)),
        b.mesh("stage_2", "cylinder", "finish_rocket_white", (0, 30, 0), (3.2, 12, 3.2)),
        b.mesh("nose", "sphere", "finish_rocket_red", (0, 36.5, 0), (3.2, 6, 3.2)),
        b.mesh("fin_1", "box", "finish_rocket_red", (2.4, 2.5, 0), (1.6, 5, 0.3)),
        b.mesh("fin_2", "box", "finish_rocket_red", (-2.4, 2.5, 0), (1.6, 5, 0.3)),
        b.mesh("fin_3", "box", "finish_rocket_red", (0, 2.5, 2.4), (0.3, 5, 1.6)),
        b.mesh("fin_4", "box", "finish_rocket_red", (0, 2.5, -2.4), (0.3, 5, 1.6)),
        flame, smoke,
    ]
    rocket = b.node("rocket", (-14, 2, 10), children=rocket_parts)
    small_dust = b.particles("small_dust", (-14, 0.5, 10), DUST, 12, 2, 2, 1.8)
    big_dust = b.particles("big_dust", (-14, 0.5, 10), DUST, 30, 4, 5, 4)
    start_fire = b.particles("start_fire", (-14, 1, 10), "#FF8A2AFF", 40, 0.8, 6, 2)
    sky = b.mesh("background_sky", "box", "finish_sky", (-160, 60, 10), (1, 400, 600))
    sky["active"] = False
    zombies = []
    # On the road's far edge beside the pad, where the blast reaches them.
    for i, (x, z) in enumerate(((-4.5, 2), (-5, 5), (-4, 14), (-5, 18))):
        zombies.append({"template": "zombie_walk", "id": b.ids.new(), "name": "pad_zombie_%d" % (i + 1),
                        "active": False, "transform": {"position": [x, 0, z], "rotation": [0, 90, 0]}})
    cams = []
    for i, (pos, rot) in enumerate((((20, 4, -10), (5, -60, 0)), ((30, 10, 10), (-12, -90, 0)),
                                    ((46, 20, 10), (-22, -90, 0)))):
        cam = b.comp("Camera", fieldOfView=55, farClipPlane=1500, backgroundColor=[0.5, 0.65, 0.79, 1], depth=1)
        cams.append(b.node("camera_%d" % (i + 1), pos, rot, comps=[cam], active=False))
    pad = [
        b.mesh("pad", "box", "finish_pad", (-14, 0.9, 10), (16, 1.8, 16), layer=L_BACKGROUND),
        b.mesh("tower", "box", "finish_steel_dark", (-21, 20, 10), (2, 40, 2), layer=L_BACKGROUND),
        b.mesh("arm", "box", "finish_steel_dark", (-18.5, 30, 10), (5, 0.6, 0.8), layer=L_BACKGROUND),
        b.mesh("hazard", "box", "finish_hazard", (-6, 1.82, 10), (0.2, 0.05, 16), layer=L_BACKGROUND),
    ]
    script = b.comp("SpaceRocket", trans=ref(rocket), engine_fire=ref(flame), smoke_column=ref(smoke),
                    small_dust=ref(small_dust), big_dust=ref(big_dust), Start_Fire=ref(start_fire),
                    zombies=[{"ref": z["id"]} for z in zombies],
                    camera_1=ref(cams[0]["components"][0]), camera_2=ref(cams[1]["components"][0]),
                    camera_3=ref(cams[2]["components"][0]), background_skybox=ref(sky))
    driver = b.node("driver", comps=[script], active=False)
    return b.node("finish_space_rocket", children=pad + [rocket, small_dust, big_dust, start_fire, sky] + zombies +
                  cams + [driver])


def forest_water():
    """A lake across the road's end, reeds at its edge, the spray of the car driving in."""
    b = Builder()
    parts = [
        b.mesh("lake", "box", "finish_water", (0, -0.15, 40), (200, 0.2, 70)),
        b.particles("spray", (0, 0.2, 6), "#DDEEF5E0", 20, 0.8, 3, 0.6, active=True),
    ]
    for i, (x, z) in enumerate(((-8, 4), (-10, 9), (8, 5), (-9, 15))):
        parts.append(b.mesh("reed_%d" % (i + 1), "cylinder", "finish_army_green", (x, 0.8, z), (0.2, 1.6, 0.2)))
    return b.node("finish_water", children=parts, layer=L_BACKGROUND)


def tutorial_water():
    """The tutorial's finish pool: driving in splashes (the car's water trigger moves the splash to it)."""
    b = Builder()
    water = b.node("water", (0, 0.6, 10), tag="water_tutorial", layer=L_TRIGGERS,
                   comps=[b.comp("BoxCollider", isTrigger=True, size=[12, 1.6, 16])])
    splash = b.particles("splash", (0, -20, 0), "#DDEEF5E0", 0, 1.2, 6, 0.8, loop=False, burst=40, rot=(0, 0, 0))
    parts = [
        b.mesh("pool", "box", "finish_water", (0, 0.03, 10), (40, 0.06, 16), layer=L_BACKGROUND),
        b.mesh("bank_far", "box", "finish_rock", (-9, 0.2, 10), (6, 0.4, 17), layer=L_BACKGROUND),
        water, splash,
    ]
    return b.node("finish_tutorial_water", children=parts)


def transport():
    """The depot the transport run delivers to: a hangar over the road with a loading crane."""
    b = Builder()
    parts = [
        b.mesh("hangar_far", "box", "finish_steel", (-8, 5, 15), (2, 10, 30)),
        b.mesh("hangar_roof", "box", "finish_steel_dark", (-2, 10.4, 15), (16, 0.8, 30)),
        b.mesh("pillar", "box", "finish_steel_dark", (6, 5, 0), (0.8, 10, 0.8)),
        b.mesh("pillar_2", "box", "finish_steel_dark", (6, 5, 30), (0.8, 10, 0.8)),
        b.mesh("crane", "box", "finish_hazard", (-12, 9, 8), (1, 18, 1)),
        b.mesh("crane_arm", "box", "finish_hazard", (-6, 17.5, 8), (13, 0.8, 0.8)),
        b.mesh("sign", "box", "finish_hazard", (6.2, 8, 15), (0.1, 1.6, 10)),
    ]
    return b.node("finish_transport", children=parts, layer=L_BACKGROUND)


def clips():
    out = {}
    for side, opened in (("door_left", [0, 100, 0]), ("door_right", [0, -100, 0])):
        close, open_ = door_clip("", [0, 0, 0], opened, 0.6)
        out["finish_bunker_%s_close" % side] = close
        out["finish_bunker_%s_open" % side] = open_
    out["finish_tank_idle"] = {"length": 1, "wrap": "clamp", "curves": [
        {"path": "barrel", "property": "localPosition", "keys": [[0, 0, 0.3, 1.8]]}]}
    out["finish_tank_fire"] = {"length": 0.8, "wrap": "clamp", "curves": [
        {"path": "barrel", "property": "localPosition", "keys": [[0, 0, 0.3, 1.8], [0.08, 0, 0.3, 0.9],
                                                                 [0.8, 0, 0.3, 1.8]]},
        {"path": "", "property": "localRotation", "keys": [[0, 0, 0, 0], [0.08, -4, 0, 0], [0.5, 0, 0, 0]]}]}
    return out


def templates():
    return {
        "finish_tunnel": tunnel(),
        "finish_bunker": bunker(),
        "finish_camp": camp(),
        "finish_air_balloon": air_balloon(),
        "finish_barge": barge(),
        "finish_plane": plane(),
        "finish_tank": tank(),
        "finish_helicopter": helicopter(),
        "finish_space_rocket": space_rocket(),
        "finish_water": forest_water(),
        "finish_tutorial_water": tutorial_water(),
        "finish_transport": transport(),
    }


def text(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def files():
    out = {}
    for name, (shader, colour) in sorted(MATERIALS.items()):
        out["materials/%s.json" % name] = text({"shader": shader, "color": colour})
    for name, clip in sorted(clips().items()):
        out["anim/%s.json" % name] = text(clip)
    for name, root in sorted(templates().items()):
        out["templates/%s.json" % name] = text(root)
    return out


def main(argv=None):
    args = parse_args("Finish set-piece templates, materials and clips.", argv, CONTENT)
    return write_or_check(files(), args.content, args.check, "gen_set_pieces", "the set-piece tables",
                          "tools/content/gen_set_pieces.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
