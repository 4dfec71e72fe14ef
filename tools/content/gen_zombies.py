#!/usr/bin/env python3
"""Writes the zombies and the road props: the eight zombie templates (content/templates/zombie_*.json),
the nine part sets that replace a killed zombie (named as Main.zombie_parts_array lists them), the
prop templates (content/templates/prop_*.json), their materials (content/materials/zombie_*.json,
prop_*.json), the animation clips (content/anim/*.json) and the test road content/scenes/test_zombies.json.

Zombie frame: the root stands on the ground, x right, y up, z the way the zombie faces. Scenes turn
zombies half a turn so they walk down the road towards the car. Every body part is its own object
under a joint (model/hips, model/hips/head, model/hips/arm_l ...), the joints the clips turn, so the
same clips play on every zombie. A part set repeats the body pieces in the same pose, each a rigid body
on the ZombieParts layer, turned half a turn as the car places it.

    python3 tools/content/gen_zombies.py                  write every file into content/
    python3 tools/content/gen_zombies.py --content DIR    read and write another content folder
    python3 tools/content/gen_zombies.py --check          exit 1 naming each committed file that is stale

Run after changing the tables and commit what it writes; a test runs --check.
"""
import json
import math
import os
import sys
from generated_files import Ids, parse_args, write_or_check

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
L_DEFAULT, L_ZOMBIE, L_PARTS, L_PROPS, L_TRIGGERS, L_GROUND = 0, 11, 12, 13, 14, 15

# name: (shader, colour). Zombies are green-grey with torn clothes in muted colours; blood dark red.
MATERIALS = {
    "zombie_skin": ("lit", "#8A9C78FF"),
    "zombie_skin_dark": ("lit", "#66775AFF"),
    "zombie_eye": ("unlit", "#E8E07AFF"),
    "zombie_mouth": ("lit", "#3A2424FF"),
    "zombie_hair": ("lit", "#3B3A30FF"),
    "zombie_shirt_1": ("lit", "#6E5C4AFF"),
    "zombie_shirt_2": ("lit", "#4F5E6EFF"),
    "zombie_shirt_3": ("lit", "#7B6B3CFF"),
    "zombie_shirt_4": ("lit", "#5D4B60FF"),
    "zombie_shirt_barrel": ("lit", "#5E6B45FF"),
    "zombie_shirt_run": ("lit", "#7E4A3AFF"),
    "zombie_shirt_crawl": ("lit", "#6A6A62FF"),
    "zombie_rag": ("lit", "#4A4038FF"),
    "zombie_pants": ("lit", "#3E4350FF"),
    "zombie_pants_brown": ("lit", "#4E3F30FF"),
    "zombie_shoe": ("lit", "#2A2724FF"),
    "zombie_blood": ("lit", "#5C0E0EFF"),
    "zombie_bone": ("lit", "#D9D1BCFF"),
    "zombie_tank_armor": ("lit", "#5A5E55FF"),
    "zombie_tank_rivet": ("lit", "#8E9288FF"),
    "zombie_tank_load": ("lit", "#B23A22FF"),
    "zombie_fire": ("unlit", "#FF8A24FF"),
    "prop_barrel_red": ("lit", "#A23B27FF"),
    "prop_barrel_toxic": ("lit", "#6D8A2DFF"),
    "prop_barrel_band": ("lit", "#45474AFF"),
    "prop_barrel_rust": ("lit", "#7C4A2AFF"),
    "prop_hazard": ("unlit", "#E8C22AFF"),
    "prop_wood": ("lit", "#9B6C3DFF"),
    "prop_wood_dark": ("lit", "#6A4526FF"),
    "prop_metal": ("lit", "#8C9096FF"),
    "prop_metal_dark": ("lit", "#3F4348FF"),
    "prop_stripe_red": ("lit", "#C62828FF"),
    "prop_stripe_white": ("lit", "#E6E6E6FF"),
    "prop_bus_body": ("lit", "#D6A128FF"),
    "prop_bus_rust": ("lit", "#8A5A26FF"),
    "prop_bus_window": ("lit", "#5B7483FF"),
    "prop_tyre": ("lit", "#2B2B2BFF"),
    "prop_bird": ("lit", "#2F2E35FF"),
    "prop_bird_beak": ("lit", "#D8962AFF"),
    "prop_bomb": ("lit", "#2C2E2AFF"),
    "prop_bomb_light": ("unlit", "#FF2A1EFF"),
    "prop_pit": ("lit", "#17120EFF"),
    "prop_pit_edge": ("lit", "#5A4A3AFF"),
    "prop_pumpkin": ("lit", "#E07A1FFF"),
    "prop_pumpkin_stem": ("lit", "#4E6B2AFF"),
    "prop_pumpkin_face": ("unlit", "#FFD34AFF"),
    "prop_bat": ("lit", "#2B2231FF"),
    "prop_lamp_off": ("lit", "#55585CFF"),
    "prop_lamp_on": ("unlit", "#FFE27AFF"),
    "prop_coin": ("lit", "#E8B92EFF"),
    "prop_flame": ("transparent", "#FF9A2AB0"),
    "prop_smoke": ("transparent", "#5A5A5A90"),
}



ids = Ids()


def ref(target):
    return {"ref": target}


def rnd(values):
    return [round(v, 4) for v in values]


def node(name, position=(0, 0, 0), rotation=None, scale=None, components=(), children=(), active=True,
         layer=L_DEFAULT, tag=None, oid=None):
    o = {"name": name, "id": oid if oid is not None else ids.new(), "layer": layer,
         "transform": {"position": rnd(position)}}
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["transform"]["rotation"] = rnd(rotation)
    if scale is not None:
        o["transform"]["scale"] = rnd(scale)
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"$type": kind, "$id": ids.new()}
    enabled = fields.pop("enabled", None)
    if enabled is not None:
        c["$enabled"] = enabled
    c.update(fields)
    return c


def renderer(mesh, material):
    return comp("MeshRenderer", mesh=mesh, material=material)


def mesh(name, kind, material, position, size, rotation=None, layer=L_DEFAULT, active=True):
    return node(name, position, rotation, size, [renderer(kind, material)], layer=layer, active=active)


def box(name, material, position, size, rotation=None, **kw):
    return mesh(name, "box", material, position, size, rotation, **kw)


def rod_y(name, material, position, radius, length, **kw):
    return mesh(name, "cylinder", material, position, (2 * radius, length, 2 * radius), **kw)


def rod_x(name, material, position, radius, length, **kw):
    return mesh(name, "cylinder", material, position, (2 * radius, length, 2 * radius), (0, 0, 90), **kw)


def rod_z(name, material, position, radius, length, **kw):
    return mesh(name, "cylinder", material, position, (2 * radius, length, 2 * radius), (90, 0, 0), **kw)


def box_collider(size, center=(0, 0, 0), trigger=False, enabled=None, friction=0.6):
    fields = {"isTrigger": trigger, "center": rnd(center), "size": rnd(size), "friction": friction}
    if enabled is not None:
        fields["enabled"] = enabled
    return comp("BoxCollider", **fields)


def sphere_collider(radius, center=(0, 0, 0), trigger=False):
    return comp("SphereCollider", isTrigger=trigger, center=rnd(center), radius=radius)


def rigidbody(mass, kinematic=False, drag=0.0, interpolate=False):
    fields = {"mass": mass, "isKinematic": kinematic, "drag": drag, "angularDrag": 0.3}
    if interpolate:
        fields["interpolation"] = "Interpolate"
    return comp("Rigidbody", **fields)


def particles(lifetime, speed, size, color, rate, duration=1.0, loop=True, play=True):
    return comp("ParticleSystem", playOnAwake=play, loop=loop, duration=duration, startLifetime=lifetime,
                startSpeed=speed, startSize=size, startColor=color, emissionRate=rate, emissionEnabled=True)


def point_light(color, intensity, light_range):
    return comp("Light", type="Point", color=color, intensity=intensity, range=light_range, shadows=False)


def rot_x(v, degrees):
    """v turned about x by degrees, as Euler (degrees, 0, 0) turns it."""
    a = math.radians(degrees)
    x, y, z = v
    return (x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a))


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def scl(v, s):
    return tuple(p * s for p in v)


# --- zombie bodies ----------------------------------------------------------------------------

class Look:
    """What one kind of zombie looks like. `s` scales the whole body, `w` widens the trunk."""

    def __init__(self, shirt, pants="zombie_pants", s=1.0, w=1.0, legs=True, lying=False, armor=False,
                 torso_material=None, rest_arms=-78.0):
        self.shirt, self.pants, self.s, self.w = shirt, pants, s, w
        self.legs, self.lying, self.armor = legs, lying, armor
        self.torso_material = torso_material or shirt
        self.rest_arms = rest_arms


# The joints: name -> (parent, position in the parent's space, rest pitch). "model" is the body's
# own frame under the root; the clips turn every joint but the model.
def joints(look):
    s = look.s
    j = {
        "hips": ("model", (0, 0.95 * s, 0), 4.0),
        "head": ("hips", (0, 0.62 * s, 0), 8.0),
        "arm_l": ("hips", (-0.27 * s * look.w, 0.55 * s, 0), look.rest_arms),
        "arm_r": ("hips", (0.27 * s * look.w, 0.55 * s, 0), look.rest_arms - 4),
        "fore_l": ("arm_l", (0, -0.3 * s, 0), -12.0),
        "fore_r": ("arm_r", (0, -0.3 * s, 0), -8.0),
    }
    if look.legs:
        j.update({
            "leg_l": ("model", (-0.1 * s * look.w, 0.95 * s, 0), 0.0),
            "leg_r": ("model", (0.1 * s * look.w, 0.95 * s, 0), 0.0),
            "shin_l": ("leg_l", (0, -0.45 * s, 0), 0.0),
            "shin_r": ("leg_r", (0, -0.45 * s, 0), 0.0),
        })
    return j


def model_pose(look):
    """Position and pitch of the model frame under the root (a crawler lies face down)."""
    if look.lying:
        return (0, 0.17 * look.s, -1.3 * look.s), 90.0
    return (0, 0, 0), 0.0


def pieces(look):
    """Body pieces: joint -> list of (piece name, [meshes]); the first mesh of a piece is its
    collider. Meshes are (name, kind, material, position, size) in the joint's space."""
    s, w = look.s, look.w
    torso_h = 0.5 * s
    p = {
        "hips": [
            ("pelvis", [("pelvis", "box", look.pants, (0, 0.02 * s, 0), (0.36 * s * w, 0.2 * s, 0.22 * s * w))]),
            ("torso", [("torso", "box", look.torso_material, (0, 0.36 * s, 0), (0.42 * s * w, torso_h, 0.25 * s * w)),
                       ("rag", "box", "zombie_rag", (0.06 * s, 0.16 * s, 0.13 * s * w), (0.22 * s, 0.14 * s, 0.02 * s)),
                       ("wound", "box", "zombie_blood", (-0.1 * s * w, 0.42 * s, 0.128 * s * w),
                        (0.1 * s, 0.08 * s, 0.01 * s)),
                       ("rib", "box", "zombie_bone", (-0.1 * s * w, 0.4 * s, 0.132 * s * w), (0.07 * s, 0.015 * s, 0.01 * s))]),
        ],
        "head": [
            ("head", [("head", "box", "zombie_skin", (0, 0.16 * s, 0.01 * s), (0.26 * s, 0.28 * s, 0.26 * s)),
                      ("jaw", "box", "zombie_skin_dark", (0, 0.03 * s, 0.05 * s), (0.2 * s, 0.07 * s, 0.18 * s)),
                      ("mouth", "box", "zombie_mouth", (0, 0.07 * s, 0.142 * s), (0.14 * s, 0.035 * s, 0.01 * s)),
                      ("eye_l", "box", "zombie_eye", (-0.06 * s, 0.2 * s, 0.142 * s), (0.05 * s, 0.04 * s, 0.01 * s)),
                      ("eye_r", "box", "zombie_eye", (0.065 * s, 0.19 * s, 0.142 * s), (0.04 * s, 0.04 * s, 0.01 * s)),
                      ("hair", "box", "zombie_hair", (-0.03 * s, 0.31 * s, -0.02 * s), (0.2 * s, 0.04 * s, 0.2 * s))]),
        ],
    }
    for side in ("l", "r"):
        p["arm_" + side] = [("upper_arm_" + side, [("upper", "box", look.shirt, (0, -0.15 * s, 0), (0.12 * s, 0.3 * s, 0.12 * s))])]
        p["fore_" + side] = [("fore_arm_" + side, [
            ("fore", "box", "zombie_skin", (0, -0.13 * s, 0), (0.09 * s, 0.26 * s, 0.09 * s)),
            ("hand", "box", "zombie_skin_dark", (0, -0.3 * s, 0.01 * s), (0.1 * s, 0.09 * s, 0.11 * s))])]
        if look.legs:
            p["leg_" + side] = [("thigh_" + side, [("thigh", "box", look.pants, (0, -0.22 * s, 0), (0.15 * s, 0.44 * s, 0.15 * s))])]
            p["shin_" + side] = [("shin_" + side, [
                ("shin", "box", look.pants, (0, -0.21 * s, 0), (0.13 * s, 0.42 * s, 0.13 * s)),
                ("foot", "box", "zombie_shoe", (0, -0.46 * s, 0.04 * s), (0.14 * s, 0.08 * s, 0.24 * s))])]
    if look.armor:
        p["hips"][1][1].extend([
            ("plate_front", "box", "zombie_tank_armor", (0, 0.4 * s, 0.14 * s * w), (0.38 * s * w, 0.34 * s, 0.04 * s)),
            ("plate_rivet_l", "box", "zombie_tank_rivet", (-0.14 * s * w, 0.52 * s, 0.165 * s * w), (0.04 * s, 0.04 * s, 0.02 * s)),
            ("plate_rivet_r", "box", "zombie_tank_rivet", (0.14 * s * w, 0.52 * s, 0.165 * s * w), (0.04 * s, 0.04 * s, 0.02 * s)),
        ])
        p["arm_l"][0][1].append(("pad", "box", "zombie_tank_armor", (0, -0.04 * s, 0), (0.17 * s, 0.12 * s, 0.17 * s)))
        p["arm_r"][0][1].append(("pad", "box", "zombie_tank_armor", (0, -0.04 * s, 0), (0.17 * s, 0.12 * s, 0.17 * s)))
    return p


def mesh_node(m, layer):
    name, kind, material, position, size = m
    return mesh(name, kind, material, position, size, layer=layer)


def world_joints(look):
    """Each joint's position and pitch in the root's space, in the rest pose."""
    base_pos, base_pitch = model_pose(look)
    j = joints(look)
    out = {"model": (base_pos, base_pitch)}

    def solve(name):
        if name in out:
            return out[name]
        parent, local, pitch = j[name]
        ppos, ppitch = solve(parent)
        out[name] = (add(ppos, rot_x(local, ppitch)), ppitch + pitch)
        return out[name]

    for name in j:
        solve(name)
    return out


def live_body(look, torso_components, layer=L_ZOMBIE):
    """The animated body: the model frame with its joint tree. Returns the model node; the torso
    piece carries `torso_components` (the Zombie lives there, on a renderer the cameras see)."""
    j = joints(look)
    body = pieces(look)
    nodes = {}
    for name, (parent, local, pitch) in j.items():
        children = []
        for piece_name, meshes in body.get(name, []):
            for m in meshes:
                n = mesh_node(m, layer)
                if piece_name == "torso" and m[0] == "torso":
                    n["components"].extend(torso_components)
                children.append(n)
        nodes[name] = node(name, local, (pitch, 0, 0), children=children, layer=layer)
    for name, (parent, _, _) in j.items():
        if parent != "model":
            nodes[parent].setdefault("children", []).append(nodes[name])
    roots = [nodes[n] for n, (parent, _, _) in j.items() if parent == "model"]
    pos, pitch = model_pose(look)
    return node("model", pos, (pitch, 0, 0), children=roots, layer=layer)


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for c in tree.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


# Per part set: its look, and which pieces also fly towards the camera.
PART_SETS = [
    ("zombie1_full_v1_parts", Look("zombie_shirt_1")),
    ("zombie1_full_v2_parts", Look("zombie_shirt_2", pants="zombie_pants_brown")),
    ("zombie1_full_v3_parts", Look("zombie_shirt_3")),
    ("zombie1_full_v4_parts", Look("zombie_shirt_4", pants="zombie_pants_brown")),
    ("zombie_barrel_parts", Look("zombie_shirt_barrel", rest_arms=-62)),
    ("zombie_crawl_parts", Look("zombie_shirt_crawl", legs=False, lying=True, rest_arms=-160)),
    ("zombie_fat_parts", Look("zombie_fat", w=1.5, torso_material="zombie_fat")),
    ("zombie_run_parts", Look("zombie_shirt_run", rest_arms=-60)),
    ("zombie_tank_parts", Look("zombie_tank_armor", s=1.35, w=1.2, armor=True)),
]
CAMERA_PIECES = {"head", "torso", "fore_arm_r"}
PIECE_MASS = {"torso": 3.0, "pelvis": 2.0, "head": 1.2}


def part_set(name, look):
    """The loose pieces in the body's rest pose, turned half a turn about the vertical axis (as the
    car places a set), each a rigid body with its own collider and a bloody cut."""
    ids.next = 1
    root_id = ids.new()
    placed = world_joints(look)
    children, rigs, for_camera = [], [], []
    for joint, plist in pieces(look).items():
        jpos, jpitch = placed[joint]
        for piece_name, meshes in plist:
            first = meshes[0]
            # Half a turn: x and z change sign, the pitch stays (Euler z-x-y: pitch first, then yaw).
            pos = (-jpos[0], jpos[1], -jpos[2])
            cut = ("cut", "box", "zombie_blood", (0, 0, 0), (first[4][0] * 0.8, 0.03 * look.s, first[4][2] * 0.8))
            extra = [mesh_node(m, L_PARTS) for m in meshes] + [mesh_node(cut, L_PARTS)]
            mass = PIECE_MASS.get(piece_name, 0.8) * look.s * look.w
            piece = node(piece_name, pos, (jpitch, 180, 0), layer=L_PARTS,
                         components=[rigidbody(round(mass, 2), interpolate=True),
                                     box_collider(first[4], first[3], friction=0.8)],
                         children=extra)
            children.append(piece)
            rigs.append(ref(piece["id"]))
            # A boss throws everything at the camera; others their head, trunk and an arm.
            if piece_name in CAMERA_PIECES or look.s > 1:
                for_camera.append(ref(piece["id"]))
    zp = comp("ZombieParts", rigs=rigs, rigs_for_camera=for_camera, timeToDestruct=4)
    root = node(name, components=[zp], children=children, active=False, layer=L_PARTS, oid=root_id)
    return root


# --- zombie templates -------------------------------------------------------------------------

def barrel_body(name, tag, material, radius, height, layer=L_PROPS):
    """A standing oil drum: a cylinder with two bands and a lid."""
    return [
        rod_y("drum", material, (0, 0, 0), radius, height, layer=layer),
        rod_y("band_top", "prop_barrel_band", (0, height * 0.3, 0), radius * 1.04, height * 0.06, layer=layer),
        rod_y("band_bottom", "prop_barrel_band", (0, -height * 0.3, 0), radius * 1.04, height * 0.06, layer=layer),
        rod_y("lid", "prop_barrel_band", (0, height * 0.5, 0), radius * 0.96, 0.02, layer=layer),
        box("hazard", "prop_hazard", (radius * 0.98, 0, 0), (0.02, height * 0.22, radius * 0.7), layer=layer),
    ]


ZOMBIES = {
    # name: type, look, clips, default clip, parts type, speed, extra fields
    "zombie_walk": ("walk", PART_SETS[0][1], ["walk"], "walk", "zombie1_full_v1_parts", 0.3, {}),
    "zombie_with_barrel": ("with_barrel", PART_SETS[4][1], ["walk", "barrel_throw"], "walk", "zombie_barrel_parts",
                           0.3, {}),
    "zombie_crawl": ("crawl", PART_SETS[5][1], ["crawl"], "crawl", "zombie_crawl_parts", 0.25, {"height": 0.02}),
    "zombie_run": ("run", PART_SETS[7][1], ["run"], "run", "zombie_run_parts", 2.5, {}),
    "zombie_fat": ("fat", PART_SETS[6][1], ["walk"], "walk", "zombie_fat_parts", 0.22, {"impulse": 0.15}),
    "zombie_tank": ("tank", PART_SETS[8][1], ["walk", "big_throw"], "walk", "zombie_tank_parts", 0.2, {"health": 3}),
    "zombie_with_shield": ("with_shield", PART_SETS[1][1], ["walk"], "walk", "zombie1_full_v2_parts", 0.3,
                           {"impulse": 0.2, "always_impulse": True}),
    "zombie_run_reverse": ("run_reverse", PART_SETS[2][1], ["run"], "run", "zombie1_full_v3_parts", 2.0, {}),
}


def zombie(name):
    ztype, look, clips, clip, parts_type, speed, extra = ZOMBIES[name]
    ids.next = 1
    root_id = ids.new()
    anim = comp("Animation", enabled=False, clips=clips, clip=clip, playAutomatically=True)
    zombie_comp = comp("Zombie", enabled=False, type=ztype, speed=speed, anim=ref(root_id), ztr=ref(root_id))
    zombie_comp.update(extra)
    model = live_body(look, [zombie_comp])
    s = look.s
    children = [model]
    accessor = comp("ZombiePartsAccessor", zombie=ref(zombie_comp["$id"]), parts_type=parts_type,
                    blood_delta_pos=[0, round(0.9 * s, 3), 0])
    if ztype == "with_barrel":
        hips = find(model, "hips")
        barrel = node("barrel", (0, 0.3, 0.34), layer=L_PROPS, tag="barrel_throw",
                      components=[box_collider((0.42, 0.56, 0.42), enabled=False),
                                  comp("DynamicAccessor", obj_type="Expl_Fast_Small", is_destroy_self=True)],
                      children=barrel_body("barrel", None, "prop_barrel_red", 0.2, 0.54))
        hips["children"].append(barrel)
        zombie_comp["barrel"] = ref(barrel["id"])
        zombie_comp["barrel_trans"] = ref(barrel["id"])
    if ztype == "tank":
        hips = find(model, "hips")
        fire = node("barrel_fire", (0, 0.3 * s, 0), active=False, layer=L_ZOMBIE,
                    components=[particles(0.5, 1.5, 0.35, "#FF8A24FF", 40), point_light("#FF9A3AFF", 1.5, 4)],
                    children=[mesh("flame", "sphere", "prop_flame", (0, 0.1, 0), (0.3, 0.45, 0.3), layer=L_ZOMBIE)])
        load = node("load", (0, 0.42 * s, -0.3 * s), layer=L_ZOMBIE, children=[
            rod_y("tank_1", "zombie_tank_load", (-0.1 * s, 0, 0), 0.1 * s, 0.55 * s, layer=L_ZOMBIE),
            rod_y("tank_2", "zombie_tank_load", (0.1 * s, 0, 0), 0.1 * s, 0.55 * s, layer=L_ZOMBIE),
            box("strap", "zombie_rag", (0, 0.1 * s, 0.08 * s), (0.46 * s, 0.05 * s, 0.05 * s), layer=L_ZOMBIE),
            rod_y("valve", "prop_metal", (0.1 * s, 0.31 * s, 0), 0.03 * s, 0.08 * s, layer=L_ZOMBIE),
            fire])
        hips["children"].append(load)
        zombie_comp["barrel"] = ref(load["id"])
        zombie_comp["barrel_trans"] = ref(load["id"])
        accessor["barrel_fire"] = ref(fire["id"])
    if ztype == "with_shield":
        hips = find(model, "hips")
        planks = [box("plank_%d" % i, "prop_wood" if i % 2 else "prop_wood_dark", (0, -0.4 + 0.27 * i, 0),
                      (0.72, 0.25, 0.05), (0, 0, (i - 1.5) * 2), layer=L_ZOMBIE) for i in range(4)]
        planks.append(box("nail_bar", "prop_metal_dark", (0, 0, 0.03), (0.08, 1.0, 0.02), layer=L_ZOMBIE))
        hips["children"].append(node("shield", (0.05, 0.2, 0.36), (0, 0, 4), children=planks, layer=L_ZOMBIE))
    if ztype in ("crawl", "run"):
        pivot = node("parts_pivot", (0, 0, 0), (0, 180, 0), layer=L_ZOMBIE)
        children.append(pivot)
        accessor["parts_spawn_pivot"] = ref(pivot["id"])
    height = 0.6 if look.lying else 1.8 * s
    size = (0.8 * s * look.w, height, 1.8 if look.lying else 0.6 * s * look.w)
    trigger = box_collider(size, (0, height / 2, 0.0), trigger=True, enabled=False)
    return node(name, layer=L_ZOMBIE, tag="zombie", components=[trigger, accessor, anim], children=children,
                oid=root_id)


# --- clips ------------------------------------------------------------------------------------

def wave(period, samples, fn):
    """Keys [t, x, y, z] of fn(phase 0..2pi) over one period, the last key equal to the first."""
    keys = []
    for i in range(samples + 1):
        t = period * i / samples
        x, y, z = fn(2 * math.pi * i / samples)
        keys.append([round(t, 4), round(x, 3), round(y, 3), round(z, 3)])
    return keys


def curve(path, keys, prop="localRotation"):
    return {"path": path, "property": prop, "keys": keys}


def timed(points):
    return [[t, x, y, z] for t, (x, y, z) in points]


def walk_clip():
    T = 1.2
    return {"length": T, "wrap": "loop", "curves": [
        curve("model/leg_l", wave(T, 8, lambda a: (22 * math.sin(a), 0, 0))),
        curve("model/leg_r", wave(T, 8, lambda a: (-22 * math.sin(a), 0, 0))),
        curve("model/leg_l/shin_l", wave(T, 8, lambda a: (max(0.0, 25 * math.sin(a + 1.2)), 0, 0))),
        curve("model/leg_r/shin_r", wave(T, 8, lambda a: (max(0.0, -25 * math.sin(a + 1.2)), 0, 0))),
        curve("model/hips", wave(T, 8, lambda a: (5, 4 * math.sin(a), 3 * math.sin(a)))),
        curve("model/hips/head", wave(T, 8, lambda a: (10, 0, 9 * math.sin(a / 1 + 0.5)))),
        curve("model/hips/arm_l", wave(T, 8, lambda a: (-78 + 7 * math.sin(a + 1.5), 0, -4))),
        curve("model/hips/arm_r", wave(T, 8, lambda a: (-84 + 7 * math.sin(a + 0.3), 0, 4))),
    ]}


def run_clip():
    T = 0.6
    return {"length": T, "wrap": "loop", "curves": [
        curve("model/leg_l", wave(T, 8, lambda a: (42 * math.sin(a), 0, 0))),
        curve("model/leg_r", wave(T, 8, lambda a: (-42 * math.sin(a), 0, 0))),
        curve("model/leg_l/shin_l", wave(T, 8, lambda a: (max(0.0, 60 * math.sin(a + 1.4)), 0, 0))),
        curve("model/leg_r/shin_r", wave(T, 8, lambda a: (max(0.0, -60 * math.sin(a + 1.4)), 0, 0))),
        curve("model/hips", wave(T, 8, lambda a: (18, 6 * math.sin(a), 0))),
        curve("model/hips/head", wave(T, 8, lambda a: (-8 + 4 * math.sin(2 * a), 0, 0))),
        curve("model/hips/arm_l", wave(T, 8, lambda a: (-60 - 30 * math.sin(a), 0, -6))),
        curve("model/hips/arm_r", wave(T, 8, lambda a: (-60 + 30 * math.sin(a), 0, 6))),
    ]}


def crawl_clip():
    T = 1.6
    return {"length": T, "wrap": "loop", "curves": [
        curve("model/hips/arm_l", wave(T, 8, lambda a: (-135 - 35 * math.sin(a), 0, -10))),
        curve("model/hips/arm_r", wave(T, 8, lambda a: (-135 + 35 * math.sin(a), 0, 10))),
        curve("model/hips/arm_l/fore_l", wave(T, 8, lambda a: (-10 - 20 * max(0.0, math.sin(a)), 0, 0))),
        curve("model/hips/arm_r/fore_r", wave(T, 8, lambda a: (-10 - 20 * max(0.0, -math.sin(a)), 0, 0))),
        curve("model/hips/head", wave(T, 8, lambda a: (-35 + 6 * math.sin(2 * a), 8 * math.sin(a), 0))),
        curve("model/hips", wave(T, 8, lambda a: (0, 0, 5 * math.sin(a)))),
    ]}


def barrel_throw_clip():
    # Up over the head by 0.3 s, thrown forward at 0.4 s (when the barrel leaves), then back.
    return {"length": 1.0, "wrap": "once", "curves": [
        curve("model/hips/arm_l", timed([(0, (-62, 0, -4)), (0.3, (-172, 0, -6)), (0.45, (-70, 0, -4)), (1.0, (-80, 0, -4))])),
        curve("model/hips/arm_r", timed([(0, (-62, 0, 4)), (0.3, (-172, 0, 6)), (0.45, (-70, 0, 4)), (1.0, (-84, 0, 4))])),
        curve("model/hips", timed([(0, (4, 0, 0)), (0.3, (-14, 0, 0)), (0.45, (22, 0, 0)), (1.0, (5, 0, 0))])),
        curve("model/hips/head", timed([(0, (8, 0, 0)), (0.3, (-18, 0, 0)), (0.5, (14, 0, 0)), (1.0, (10, 0, 0))])),
        curve("model/leg_l", timed([(0, (0, 0, 0)), (0.3, (-12, 0, 0)), (0.45, (16, 0, 0)), (1.0, (0, 0, 0))])),
        curve("model/leg_r", timed([(0, (0, 0, 0)), (0.3, (10, 0, 0)), (0.45, (-8, 0, 0)), (1.0, (0, 0, 0))])),
    ]}


def big_throw_clip():
    # The tank heaves its load over its head and holds it there until it blows.
    return {"length": 1.0, "wrap": "clamp", "curves": [
        curve("model/hips/arm_l", timed([(0, (-78, 0, -4)), (0.5, (-165, 0, -14)), (0.9, (-178, 0, -10))])),
        curve("model/hips/arm_r", timed([(0, (-84, 0, 4)), (0.5, (-165, 0, 14)), (0.9, (-178, 0, 10))])),
        curve("model/hips", timed([(0, (5, 0, 0)), (0.5, (-12, 0, 0)), (0.9, (-16, 0, 0))])),
        curve("model/hips/head", timed([(0, (10, 0, 0)), (0.6, (-25, 0, 0))])),
        curve("model/leg_l", timed([(0, (0, 0, 0)), (0.5, (-14, 0, 0))])),
        curve("model/leg_r", timed([(0, (0, 0, 0)), (0.5, (12, 0, 0))])),
    ]}


def flap_clip(period, amplitude):
    return {"length": period, "wrap": "loop", "curves": [
        curve("wing_l", wave(period, 6, lambda a: (0, 0, amplitude * math.sin(a)))),
        curve("wing_r", wave(period, 6, lambda a: (0, 0, -amplitude * math.sin(a)))),
    ]}


def bus_destroy_clip():
    # The crash set: debris flies off; the blast shows at 0.15 s through BusDestroy.Explosion.
    def fly(path, start, end, spin):
        return [curve(path, timed([(0, start), (0.6, add(scl(add(end, scl(start, -1)), 0.7), start)), (1.6, end)]),
                      "localPosition"),
                curve(path, timed([(0, (0, 0, 0)), (1.6, spin)]))]
    curves = [curve("debris", [[0, 0, 0, 0], [0.1, 1, 0, 0]], "active")]
    curves += fly("debris/door", (3.0, 1.2, 1.0), (6.5, 0.3, 3.0), (40, 300, 20))
    curves += fly("debris/roof", (0.0, 2.6, 0.0), (1.5, 0.4, -5.0), (200, 30, 60))
    curves += fly("debris/wheel", (2.2, 0.5, -3.0), (7.0, 0.45, -7.0), (0, 0, 720))
    curves += fly("debris/seat", (1.0, 1.4, 2.5), (4.0, 0.3, 6.0), (90, 180, 0))
    return {"length": 1.6, "wrap": "clamp", "curves": curves, "events": [{"time": 0.15, "function": "Explosion"}]}


CLIPS = {
    "walk": walk_clip,
    "run": run_clip,
    "crawl": crawl_clip,
    "barrel_throw": barrel_throw_clip,
    "big_throw": big_throw_clip,
    "bird_fly": lambda: flap_clip(0.35, 45),
    "bat_fly": lambda: flap_clip(0.25, 55),
    "bus_destroy": bus_destroy_clip,
}


# --- props ------------------------------------------------------------------------------------

def template(name, build):
    """Runs a builder with fresh ids; the root gets id 1."""
    ids.next = 1
    root_id = ids.new()
    root = build(root_id)
    root["id"] = root_id
    root["name"] = name
    return root


def loose_barrel(oid, tag, material, radius, height, mass, accessor):
    """A drum that sleeps until seen (DynamicObstacle): the drum's own renderer is what the cameras
    see, a solid collider for the physics and a larger trigger for the car. Sizes of the children
    and colliders are in the drum's scaled units."""
    return node("barrel", (0, height / 2, 0), scale=(2 * radius, height, 2 * radius), layer=L_PROPS, tag=tag, oid=oid,
                components=[
                    renderer("cylinder", material),
                    rigidbody(mass, interpolate=True),
                    box_collider((1, 1, 1), friction=0.5),
                    box_collider((1.5, 1.2, 1.5), trigger=True),
                    comp("DynamicObstacle"),
                    accessor,
                ], children=[
                    rod_y("band_top", "prop_barrel_band", (0, 0.3, 0), 0.52, 0.06, layer=L_PROPS),
                    rod_y("band_bottom", "prop_barrel_band", (0, -0.3, 0), 0.52, 0.06, layer=L_PROPS),
                    rod_y("lid", "prop_barrel_band", (0, 0.5, 0), 0.48, 0.02, layer=L_PROPS),
                    box("hazard", "prop_hazard", (0.49, 0, 0), (0.02, 0.22, 0.35), layer=L_PROPS),
                ])


def prop_barrel(oid):
    return loose_barrel(oid, "barrel", "prop_barrel_red", 0.3, 0.9, 20,
                        comp("DynamicAccessor", obj_type="Expl_Fast_Small", is_destroy_self=True))


def prop_barrel_big(oid):
    return loose_barrel(oid, "barrel_big", "prop_barrel_toxic", 0.45, 1.3, 40,
                        comp("DynamicAccessor", obj_type="Expl_Fast_Big", is_destroy_self=True))


def corpse_pile(layer, material_shirt):
    """Lying bodies: pieces whose colliders a ZombieCorpses switches on when first seen."""
    out = []
    specs = [("corpse_torso", "box", material_shirt, (0.0, 0.13, 0.0), (0.42, 0.25, 0.55), (0, 20, 0)),
             ("corpse_head", "box", "zombie_skin", (0.15, 0.12, 0.45), (0.24, 0.24, 0.26), (10, 35, 0)),
             ("corpse_arm", "box", "zombie_skin", (-0.35, 0.06, 0.2), (0.1, 0.1, 0.5), (0, -40, 0)),
             ("corpse_leg", "box", "zombie_pants", (0.25, 0.08, -0.5), (0.14, 0.14, 0.7), (0, 60, 0)),
             ("corpse_blood", "box", "zombie_blood", (0.0, 0.005, 0.1), (1.1, 0.01, 1.3), (0, 15, 0))]
    for name, kind, material, pos, size, rot in specs:
        out.append(node(name, pos, rot, size, layer=layer, components=[
            renderer(kind, material), box_collider((1, 1, 1), enabled=False)]))
    return out


def prop_barrel_corpses(oid):
    """A drum stuffed with bodies: arms and a head stick out of the top. The bodies are a part set
    that waits (no burst, no timer) until the car knocks the drum."""
    h, r = 1.0, 0.36
    pieces_ = []
    for i, (name, pos, size, rot, material) in enumerate([
            ("arm_1", (-0.12, h + 0.23, 0.05), (0.1, 0.42, 0.1), (0, 0, 18), "zombie_skin"),
            ("arm_2", (0.14, h + 0.2, -0.06), (0.1, 0.36, 0.1), (12, 0, -25), "zombie_skin_dark"),
            ("head", (0.02, h + 0.14, 0.14), (0.24, 0.26, 0.24), (20, 30, 0), "zombie_skin"),
            ("leg", (0.0, h + 0.3, -0.15), (0.13, 0.55, 0.13), (-15, 0, 8), "zombie_pants")]):
        pieces_.append(node(name, pos, rot, layer=L_PARTS, components=[
            rigidbody(0.8), box_collider(size, enabled=False)], children=[
            box("mesh", material, (0, 0, 0), size, layer=L_PARTS),
            box("cut", "zombie_blood", (0, -size[1] / 2, 0), (size[0] * 0.9, 0.03, size[2] * 0.9), layer=L_PARTS)]))
    parts = node("corpses", layer=L_PARTS, components=[
        comp("ZombieParts", rigs=[ref(p["id"]) for p in pieces_], isTimerDestroy=False, isExplosionOnStart=False,
             isSleepOnStart=True)], children=pieces_)
    colliders = [ref(p["id"]) for p in pieces_]
    drum = node("drum", (0, h / 2, 0), layer=L_PROPS, components=[
        renderer("cylinder", "prop_barrel_rust"), comp("ZombieCorpses", colliders=colliders)],
        scale=(2 * r, h, 2 * r))
    return node("barrel_corpses", layer=L_PROPS, tag="barrel_with_corpses", oid=oid, components=[
        box_collider((2 * r + 0.6, h + 0.6, 2 * r + 0.6), (0, h / 2, 0), trigger=True),
        box_collider((2 * r, h, 2 * r), (0, h / 2, 0)),
        comp("DynamicAccessor", obj_type="Expl_Fast_Small")],
        children=[drum, parts,
                  rod_y("band", "prop_barrel_band", (0, h * 0.8, 0), r * 1.04, 0.06, layer=L_PROPS),
                  box("blood", "zombie_blood", (r * 0.9, h * 0.85, 0), (0.03, 0.25, 0.3), layer=L_PROPS)])


def prop_corpses(oid):
    """A heap of dead by the road."""
    pile = corpse_pile(L_PARTS, "zombie_shirt_1")
    colliders = [ref(p["components"][1]["$id"]) for p in pile]
    pile[0]["components"].append(comp("ZombieCorpses", colliders=colliders))
    return node("corpses", layer=L_PARTS, oid=oid, children=pile)


def prop_wood_box_pack(oid):
    """Three crates stacked in a pyramid; the pack breaks when the car flies into it, otherwise the
    crates are pushed about (each a loose obstacle that kills a zombie it is knocked into)."""
    s = 0.8
    crates = []
    for i, (x, y, z) in enumerate([(0, s / 2, -0.45), (0, s / 2, 0.45), (0, s * 1.5 + 0.01, 0)]):
        crates.append(node("crate_%d" % i, (x, y, z), scale=(s, s, s), layer=L_PROPS, tag="wood_box", components=[
            renderer("box", "prop_wood"), rigidbody(15, interpolate=True), box_collider((1, 1, 1), friction=0.7),
            box_collider((1.12, 1.12, 1.12), trigger=True), comp("DynamicObstacle")], children=[
            box("slat_x", "prop_wood_dark", (0.51, 0, 0), (0.02, 1.1, 0.12), (45, 0, 0), layer=L_PROPS),
            box("slat_x2", "prop_wood_dark", (-0.51, 0, 0), (0.02, 1.1, 0.12), (-45, 0, 0), layer=L_PROPS),
            box("rim_top", "prop_wood_dark", (0, 0.45, 0), (1.03, 0.1, 1.03), layer=L_PROPS)]))
    return node("wood_box_pack", layer=L_TRIGGERS, tag="wood_box_pack", oid=oid, components=[
        box_collider((2.0, 2.0, 2.2), (0, 1.0, 0), trigger=True),
        comp("DynamicAccessor", obj_type="Wood_Box_Smoke", rigs=[ref(c["id"]) for c in crates], force=0.4,
             is_destroy_self=True)], children=crates)


def prop_wood_barrier(oid):
    """Two posts with planks nailed across the road; the planks are loose bodies the car smashes."""
    planks, posts = [], []
    for side in (-1, 1):
        posts.append(box("post_%s" % ("l" if side < 0 else "r"), "prop_wood_dark", (side * 5.2, 0.75, 0), (0.25, 1.5, 0.25),
                         layer=L_PROPS))
    for i, y in enumerate((0.55, 1.1)):
        planks.append(node("plank_%d" % i, (0, y, 0.2), (0, 0, 3 - 6 * i), layer=L_PROPS, components=[
            rigidbody(8), box_collider((10.6, 0.22, 0.08))], children=[
            box("board", "prop_wood" if i == 0 else "prop_wood_dark", (0, 0, 0), (10.6, 0.22, 0.08), layer=L_PROPS),
            box("stripe_1", "prop_stripe_red", (-2.5, 0, 0.045), (1.0, 0.2, 0.01), layer=L_PROPS),
            box("stripe_2", "prop_stripe_red", (2.5, 0, 0.045), (1.0, 0.2, 0.01), layer=L_PROPS)]))
    # The planks rest on two static brackets.
    posts += [box("bracket_%d_%d" % (i, s), "prop_metal_dark", (s * 5.0, y - 0.16, 0.2), (0.3, 0.1, 0.2), layer=L_PROPS,
                  ) for i, y in enumerate((0.55, 1.1)) for s in (-1, 1)]
    for p in posts:
        if p["name"].startswith("bracket"):
            p["components"].append(box_collider((1, 1, 1)))
    return node("wood_barrier", layer=L_TRIGGERS, tag="wood_barier", oid=oid, components=[
        box_collider((11, 2.5, 1.5), (0, 1.2, -0.6), trigger=True),
        comp("DynamicAccessor", obj_type="Wood_Box_Smoke", rigs=[ref(p["id"]) for p in planks], force=0.2)],
        children=posts + planks)


def bird(name, position, flying, layer=L_DEFAULT):
    """A crow: body, head, beak, tail and two wings (the wings flap in "bird_fly")."""
    wings_y = 0.04
    wing_rot = 0 if flying else 70
    parts = [
        mesh("body", "sphere", "prop_bird", (0, 0, 0), (0.22, 0.18, 0.34), layer=layer),
        mesh("head", "sphere", "prop_bird", (0, 0.1, 0.17), (0.13, 0.13, 0.13), layer=layer),
        box("beak", "prop_bird_beak", (0, 0.09, 0.26), (0.04, 0.03, 0.09), layer=layer),
        box("tail", "prop_bird", (0, 0.02, -0.21), (0.12, 0.02, 0.14), (-10, 0, 0), layer=layer),
        node("wing_l", (-0.08, wings_y, 0), (0, 0, -wing_rot), layer=layer,
             children=[box("feathers", "prop_bird", (-0.17, 0, 0), (0.34, 0.02, 0.2), layer=layer)]),
        node("wing_r", (0.08, wings_y, 0), (0, 0, wing_rot), layer=layer,
             children=[box("feathers", "prop_bird", (0.17, 0, 0), (0.34, 0.02, 0.2), layer=layer)]),
    ]
    comps = [comp("Animation", clips=["bird_fly"], clip="bird_fly")] if flying else []
    return node(name, position, components=comps, children=parts, layer=layer)


def prop_bird(oid):
    """A crow on a pole over the road. Hit, it becomes a crow riding along with the car for a
    while (objDestructor.is_bird), detached so it outlives the pole."""
    rider = bird("rider", (0, 2.3, 0), True)
    rider["components"].append(comp("objDestructor", is_bird=True, timeToDestruct=9))
    sitting = bird("sitting", (0, 2.2, 0), False)
    sitting["transform"]["rotation"] = [0, 90, 0]
    return node("bird", layer=L_TRIGGERS, tag="bird", oid=oid, components=[
        sphere_collider(0.7, (0, 2.2, 0), trigger=True),
        comp("DynamicAccessor", obj=ref(rider["id"]), trans=ref(rider["id"]))], children=[
        rod_y("pole", "prop_metal_dark", (-3.5, 1.05, 0), 0.05, 2.1),
        box("perch", "prop_metal_dark", (-1.75, 2.08, 0), (3.5, 0.05, 0.05)),
        sitting, rider])


def prop_bird_spawn(oid):
    """Crows pecking on the road; the car scares them up and they fly along before climbing away."""
    flock = node("flock", (0, 2.0, 0), components=[comp("objDestructor", is_bird=True, timeToDestruct=9)],
                 children=[bird("crow_%d" % i, p, True) for i, p in enumerate([(0, 0, 0), (-1.2, 0.5, 1.0), (1.0, 0.8, -0.8)])])
    pecking = [bird("pecking_%d" % i, p, False) for i, p in enumerate([(0.5, 0.1, 0), (-1.5, 0.1, 0.8), (2.0, 0.1, -0.6)])]
    return node("bird_spawn", layer=L_TRIGGERS, tag="bird_spawn", oid=oid, components=[
        box_collider((10, 4, 3), (0, 2, -2), trigger=True),
        comp("DynamicAccessor", obj=ref(flock["id"]), trans=ref(flock["id"]), is_destroy_self=True)],
        children=pecking + [flock])


def prop_bus(oid):
    """A wrecked school bus at the roadside. Hit fast, its crash set plays: debris flies and the bus
    blows up (BusDestroy.Explosion, an event of the "bus_destroy" clip)."""
    x = -4.5
    body = [
        box("body", "prop_bus_body", (0, 1.5, 0), (2.5, 2.2, 10)),
        box("roof", "prop_bus_body", (0, 2.7, 0), (2.4, 0.2, 9.8)),
        box("rust", "prop_bus_rust", (1.26, 0.9, -2.0), (0.02, 0.8, 2.5)),
        box("stripe", "prop_metal_dark", (1.26, 1.2, 0), (0.02, 0.12, 9.8)),
        box("bumper", "prop_metal_dark", (0, 0.55, 5.05), (2.5, 0.3, 0.15)),
    ]
    body += [box("window_%d" % i, "prop_bus_window", (1.26, 2.0, -4.0 + 1.4 * i), (0.02, 0.7, 1.1)) for i in range(6)]
    body += [rod_x("tyre_%d" % i, "prop_tyre", (side * 1.1, 0.5, z), 0.5, 0.35)
             for i, (side, z) in enumerate([(1, 3.5), (1, -3.5), (-1, 3.5), (-1, -3.5)])]
    expl = node("explosion", (0, 1.5, 0), active=False, components=[
        particles(0.9, 6, 2.2, "#FF8A1EFF", 120, duration=0.8, loop=False), point_light("#FFB040FF", 4, 14)],
        children=[node("smoke", (0, 1.0, 0), components=[particles(2.0, 2, 2.5, "#3A3A3AFF", 30)])])
    debris = node("debris", active=False, children=[
        box("door", "prop_bus_body", (3.0, 1.2, 1.0), (0.1, 1.8, 0.9)),
        box("roof", "prop_bus_body", (0.0, 2.6, 0.0), (2.2, 0.1, 3.0)),
        rod_x("wheel", "prop_tyre", (2.2, 0.5, -3.0), 0.5, 0.35),
        box("seat", "prop_wood_dark", (1.0, 1.4, 2.5), (0.9, 0.5, 0.5))])
    crash = node("crash", active=False, components=[
        comp("Animation", clips=["bus_destroy"], clip="bus_destroy"), comp("BusDestroy", expl=ref(expl["id"]))],
        children=[debris, expl])
    bus = node("bus_body", (x, 0, 0), children=body + [crash])
    return node("bus", layer=L_TRIGGERS, tag="bus", oid=oid, components=[
        box_collider((11, 3, 10), (0, 1.5, 0), trigger=True),
        comp("DynamicAccessor", obj=ref(crash["id"]))], children=[bus])


def prop_bomb(oid):
    """A land mine with a blinking lamp: it takes the car's wheels off."""
    return node("bomb", layer=L_TRIGGERS, tag="bomb", oid=oid, components=[
        box_collider((1.6, 1.0, 1.2), (0, 0.5, 0), trigger=True),
        comp("DynamicAccessor", obj_type="Expl_Fast_Big")], children=[
        rod_y("case", "prop_bomb", (0, 0.09, 0), 0.38, 0.18),
        rod_y("cap", "prop_metal_dark", (0, 0.2, 0), 0.14, 0.06),
        mesh("lamp", "sphere", "prop_bomb_light", (0, 0.26, 0), (0.08, 0.08, 0.08)),
        node("glow", (0, 0.4, 0), components=[point_light("#FF3020FF", 1.2, 2.5)]),
        box("hazard_1", "prop_hazard", (0.385, 0.09, 0), (0.01, 0.06, 0.3)),
        box("hazard_2", "prop_hazard", (-0.385, 0.09, 0), (0.01, 0.06, 0.3))])


def prop_yama(oid):
    """A pit across the road: a dark hole with broken edges; falling in ends the race."""
    edges = [box("edge_%d" % i, "prop_pit_edge", (x, 0.06, z), (1.1, 0.14, 0.5), (0, 15 * (i % 3) - 15, 0))
             for i, (x, z) in enumerate([(-4.5, -1.9), (-2, -2.0), (0.5, -1.85), (3, -2.0), (5, -1.9),
                                         (-4.2, 1.9), (-1.5, 2.0), (1.5, 1.85), (4.3, 2.0)])]
    return node("yama", layer=L_TRIGGERS, tag="yama", oid=oid, components=[
        box_collider((12, 2, 2.5), (0, 0.5, 0.5), trigger=True)], children=[
        box("hole", "prop_pit", (0, 0.012, 0), (12, 0.02, 3.6))] + edges)


def prop_pumpkin(oid):
    return node("pumpkin", (0, 0, 0), layer=L_TRIGGERS, tag="pumpkin", oid=oid, components=[
        sphere_collider(0.6, (0, 0.35, 0), trigger=True)], children=[
        mesh("body", "sphere", "prop_pumpkin", (0, 0.3, 0), (0.75, 0.6, 0.75)),
        rod_y("stem", "prop_pumpkin_stem", (0, 0.66, 0), 0.04, 0.14),
        box("eye_l", "prop_pumpkin_face", (0.36, 0.38, -0.12), (0.02, 0.1, 0.1)),
        box("eye_r", "prop_pumpkin_face", (0.36, 0.38, 0.12), (0.02, 0.1, 0.1)),
        box("mouth", "prop_pumpkin_face", (0.37, 0.22, 0), (0.02, 0.06, 0.3))])


def prop_bat(oid):
    """A bat hanging over the road, wings beating."""
    parts = [
        mesh("body", "sphere", "prop_bat", (0, 0, 0), (0.16, 0.22, 0.16)),
        mesh("head", "sphere", "prop_bat", (0, 0.13, 0.04), (0.11, 0.11, 0.11)),
        box("ear_l", "prop_bat", (-0.03, 0.2, 0.04), (0.025, 0.06, 0.02)),
        box("ear_r", "prop_bat", (0.03, 0.2, 0.04), (0.025, 0.06, 0.02)),
        node("wing_l", (-0.06, 0.05, 0), children=[box("skin", "prop_bat", (-0.2, 0, 0), (0.4, 0.18, 0.02), (0, 0, 10))]),
        node("wing_r", (0.06, 0.05, 0), children=[box("skin", "prop_bat", (0.2, 0, 0), (0.4, 0.18, 0.02), (0, 0, -10))]),
    ]
    bat = node("bat_body", (0, 2.4, 0), (0, 90, 0), components=[comp("Animation", clips=["bat_fly"], clip="bat_fly")],
               children=parts)
    return node("bat", layer=L_TRIGGERS, tag="bat", oid=oid, components=[
        sphere_collider(0.6, (0, 2.4, 0), trigger=True)], children=[bat])


def deck(name, material, position, size, rotation, layer=L_GROUND, components=()):
    """A ramp deck: planks with a darker rim, its collider on the deck object itself."""
    sx, sy, sz = size
    planks = [box("plank_%d" % i, material if i % 2 else "prop_wood_dark", (0, 0, -sz / 2 + sz * (i + 0.5) / 8),
                  (sx, sy, sz / 8 - 0.02), layer=layer) for i in range(8)]
    planks.append(box("rail_l", "prop_metal_dark", (-sx / 2, sy / 2, 0), (0.08, 0.08, sz), layer=layer))
    planks.append(box("rail_r", "prop_metal_dark", (sx / 2, sy / 2, 0), (0.08, 0.08, sz), layer=layer))
    return node(name, position, rotation, layer=layer, components=list(components) + [box_collider(size, friction=0.8)],
                children=planks)


def ramp_geometry(length, angle):
    """Centre height and z offset of a deck of that length rising at that angle from z = 0."""
    a = math.radians(angle)
    return length / 2 * math.sin(a), length / 2 * math.cos(a)


def prop_ramp(oid):
    """A plain metal ramp: 6 m rising at 16 degrees."""
    length, angle = 6.0, 16.0
    y, z = ramp_geometry(length, angle)
    top = 2 * y
    return node("ramp", layer=L_GROUND, oid=oid, children=[
        deck("deck", "prop_metal", (0, y, z), (4, 0.15, length), (-angle, 0, 0)),
        box("leg_l", "prop_metal_dark", (-1.8, top / 2, 2 * z - 0.2), (0.15, top, 0.15), layer=L_GROUND),
        box("leg_r", "prop_metal_dark", (1.8, top / 2, 2 * z - 0.2), (0.15, top, 0.15), layer=L_GROUND)])


def prop_tramplin_crush(oid):
    """A wooden ramp on four posts that collapses under the car (Tramplin.StartCrush)."""
    length, angle = 7.0, 14.0
    y, z = ramp_geometry(length, angle)
    top = 2 * y
    plane = deck("plane", "prop_wood", (0, y, z), (4, 0.15, length), (-angle, 0, 0), components=[rigidbody(150, kinematic=True)])
    posts = []
    for i, (px, pz, h) in enumerate([(-1.7, 2 * z - 0.3, top - 0.05), (1.7, 2 * z - 0.3, top - 0.05),
                                     (-1.7, z, y - 0.05), (1.7, z, y - 0.05)]):
        posts.append(node("palka_%d" % i, (px, h / 2, pz), layer=L_PROPS, components=[
            rigidbody(20, kinematic=True), box_collider((0.22, h, 0.22))], children=[
            box("wood", "prop_wood_dark", (0, 0, 0), (0.22, h, 0.22), layer=L_PROPS)]))
    palki = node("palki", layer=L_PROPS, components=[comp("objDestructor", enabled=False, timeToDestruct=3)],
                 children=posts)
    dust = node("dust", (0, 0.3, z), active=False, components=[particles(1.2, 1.5, 1.2, "#8A7A60FF", 30, loop=False)])
    trigger = node("crush_trigger", (0, top + 0.8, 2 * z - 1.5), layer=L_TRIGGERS, tag="tramplin_crush",
                   components=[box_collider((4, 2, 1.5), trigger=True)])
    ramp = comp("Tramplin", plane=ref(plane["id"]), for_destroy=[ref(p["id"]) for p in posts],
                palki_destructor=ref(palki["id"]), for_activate=ref(dust["id"]))
    return node("tramplin_crush", oid=oid, components=[ramp], children=[plane, palki, dust, trigger])


def prop_tramplin_barrel(oid):
    """A deck propped on a drum near the car's end and hinged on a post at the far end. When the
    drum goes the near end drops (20 degrees) and the deck becomes a ramp."""
    length, drop = 5.0, 20.0
    pivot_h = length * math.sin(math.radians(drop))
    rest = 300.0  # the hinge's resting pitch; the deck under it is turned back to level
    local = rot_x((0, 0, -length / 2), -rest)
    plank = deck("deck", "prop_wood", local, (3.6, 0.15, length), (360 - rest, 0, 0))
    hinge = node("hinge", (0, pivot_h, length / 2), (rest, 0, 0), layer=L_GROUND,
                 components=[rigidbody(120, kinematic=True)], children=[plank])
    post = box("post", "prop_wood_dark", (0, pivot_h / 2, length / 2 + 0.1), (3.4, pivot_h, 0.3), layer=L_GROUND)
    post["components"].append(box_collider((1, 1, 1)))
    drum_h = pivot_h - 0.12
    barrel = loose_barrel(ids.new(), "barrel", "prop_barrel_red", 0.35, drum_h, 25,
                          comp("DynamicAccessor", obj_type="Expl_Fast_Small", is_destroy_self=True))
    barrel["transform"]["position"] = [0, round(drum_h / 2, 4), round(-length / 2 + 0.5, 4)]
    barrel["tag"] = "barrel"
    ramp = comp("TramplinBarrel", plane=ref(hinge["id"]), barrel=ref(barrel["id"]))
    return node("tramplin_barrel", layer=L_TRIGGERS, tag="tramplin_barrel", oid=oid, components=[
        ramp, box_collider((4, 3, 2), (0, 1.5, -length / 2 - 6), trigger=True)], children=[hinge, post, barrel])


def prop_tramplin_circle(oid):
    """A springboard hinged at its far end: the car rolls on, the lock bolts blow and the board
    swings up 105 degrees, throwing the car over."""
    length = 4.0
    board = deck("board", "prop_metal", (0, 0.08, -length / 2), (3.6, 0.12, length), (0, 0, 0), layer=L_GROUND)
    platform = node("platform", (0, 0.05, length / 2), layer=L_GROUND, components=[rigidbody(200, kinematic=True)],
                    children=[board])
    bolts = [rod_y("bolt_%d" % i, "prop_hazard", (x, 0.1, -length / 2 + 0.4), 0.08, 0.2) for i, x in enumerate((-1.4, 1.4))]
    spring = rod_y("spring", "prop_metal_dark", (0, 0.15, length / 2 - 0.3), 0.25, 0.3)
    expl = node("expl_point", (0, 0.3, length / 2 - 0.5))
    circle = comp("TramplinCircle", enabled=False, tramplin_type=1, platfrom_rotate=ref(platform["id"]),
                  objects_for_destroy=[ref(b["id"]) for b in bolts], expl_point=ref(expl["id"]))
    return node("tramplin_circle", layer=L_TRIGGERS, tag="tramplin_circle", oid=oid, components=[
        circle, box_collider((3.6, 2, 1.0), (0, 1.2, 0.5), trigger=True)], children=[platform, spring, expl] + bolts)


def prop_tramplin_jumper(oid):
    """A launch pad over two charges at the lip of a ramp: a car flying over it is blown up 12 m/s."""
    platform = node("platform", (0, 0.1, 0), layer=L_PROPS, components=[box_collider((3.4, 0.2, 2.4))], children=[
        box("plate", "prop_metal", (0, 0, 0), (3.4, 0.2, 2.4), layer=L_PROPS),
        box("stripe_1", "prop_hazard", (0, 0.105, -0.6), (3.4, 0.01, 0.25), layer=L_PROPS),
        box("stripe_2", "prop_hazard", (0, 0.105, 0.6), (3.4, 0.01, 0.25), layer=L_PROPS)])
    bombs = [node("charge_%d" % i, (x, 0.0, 0), children=[rod_y("case", "prop_bomb_light" if i else "prop_bomb",
                                                                  (0, 0.05, 0), 0.2, 0.1)])
             for i, x in enumerate((-0.9, 0.9))]
    p1 = node("expl_pivot_1", (-1.2, 0.5, 0))
    p2 = node("expl_pivot_2", (1.2, 0.5, 0))
    jumper = comp("TramplinJumper", platform=ref(platform["id"]), expl_pivot_1=ref(p1["id"]),
                  expl_pivot_2=ref(p2["id"]), bombs=[ref(b["id"]) for b in bombs])
    return node("tramplin_jumper", layer=L_TRIGGERS, tag="tramplin_jumper", oid=oid, components=[
        jumper, box_collider((3.6, 3.0, 3.0), (0, 2.0, 0), trigger=True)], children=[platform, p1, p2] + bombs)


def prop_checkpoint(oid):
    """A gate over the road: posts, a striped turnpike, a lamp that lights when passed, a flag and
    a row of coins."""
    lamp = node("lamp", (5.6, 3.6, 0), active=False, components=[point_light("#FFE27AFF", 2.5, 8)], children=[
        mesh("bulb", "sphere", "prop_lamp_on", (0, 0, 0), (0.35, 0.35, 0.35))])
    turnpike = node("turnpike", (5.6, 1.2, 0), (0, 0, 80), children=[
        box("bar_%d" % i, "prop_stripe_red" if i % 2 else "prop_stripe_white", (0, -0.5 - i, 0), (0.12, 1.0, 0.12))
        for i in range(6)])
    marker = node("marker", (-5.6, 3.4, 0), children=[
        box("flag", "prop_stripe_red", (0, 0, 0.4), (0.03, 0.5, 0.8))])
    coins = node("coins", (0, 1.2, 3), children=[rod_x("coin_%d" % i, "prop_coin", (0, 0, i * 0.8), 0.25, 0.05)
                                                for i in range(5)])
    return node("checkpoint", layer=L_TRIGGERS, tag="checkpoint_endless", oid=oid, components=[
        box_collider((12, 6, 1), (0, 3, 0), trigger=True),
        comp("Checkpoint", id=0, coins=ref(coins["id"]), turnpike=ref(turnpike["id"]), lamp=ref(lamp["id"]),
             marker=ref(marker["id"]))], children=[
        rod_y("post_r", "prop_metal", (5.6, 1.7, 0), 0.12, 3.4),
        rod_y("post_l", "prop_metal", (-5.6, 1.7, 0), 0.12, 3.4),
        mesh("lamp_off", "sphere", "prop_lamp_off", (5.6, 3.6, 0), (0.3, 0.3, 0.3)),
        lamp, turnpike, marker, coins])


PROPS = {
    "prop_barrel": prop_barrel,
    "prop_barrel_big": prop_barrel_big,
    "prop_barrel_corpses": prop_barrel_corpses,
    "prop_corpses": prop_corpses,
    "prop_wood_box_pack": prop_wood_box_pack,
    "prop_wood_barrier": prop_wood_barrier,
    "prop_bird": prop_bird,
    "prop_bird_spawn": prop_bird_spawn,
    "prop_bus": prop_bus,
    "prop_bomb": prop_bomb,
    "prop_yama": prop_yama,
    "prop_pumpkin": prop_pumpkin,
    "prop_bat": prop_bat,
    "prop_ramp": prop_ramp,
    "prop_tramplin_crush": prop_tramplin_crush,
    "prop_tramplin_barrel": prop_tramplin_barrel,
    "prop_tramplin_circle": prop_tramplin_circle,
    "prop_tramplin_jumper": prop_tramplin_jumper,
    "prop_checkpoint": prop_checkpoint,
}


# --- the test road ----------------------------------------------------------------------------

# Along the road (z), every zombie and every prop the car's triggers know, then the finish. The
# start is laid out for the headless acceptance runs (tests/app/app_zombie_level_test.cpp):
# - 38..115: one zombie of each small kind. A car at full throttle kills walk, fat and crawl within
#   one combo window and the shield zombie pays the combo out; a slow car kills them one at a time.
# - 155: the tank. A slow car that lets go of the throttle after the barrel zombie stops short of it,
#   beyond its blast, and can shoot it; nothing loose lies before it to be pushed at it.
# - 175: a bomb that allows a revive. The tank ends a race at full throttle and the bomb any other,
#   so the props after it are met after a revive.
# The pit and the other bomb end a race, so they lie beyond the finish, after the brake line.
ROAD = [
    ("zombie_walk", 38, 180), ("zombie_fat", 44, 180), ("zombie_crawl", 50, 180), ("zombie_with_shield", 75, 180),
    ("zombie_run", 95, 180), ("zombie_with_barrel", 115, 180), ("zombie_tank", 155, 180), ("prop_bomb", 175, 0),
    ("prop_barrel", 190, 0), ("prop_barrel_big", 200, 0), ("prop_barrel_corpses", 210, 0),
    ("prop_wood_box_pack", 225, 0), ("prop_wood_barrier", 240, 0), ("prop_bird", 255, 0),
    ("prop_bird_spawn", 270, 0), ("prop_pumpkin", 285, 0), ("prop_bat", 295, 0), ("prop_bus", 313, 0),
    ("prop_ramp", 340, 0), ("prop_tramplin_crush", 375, 0), ("prop_tramplin_barrel", 420, 0),
    ("prop_tramplin_circle", 460, 0), ("prop_ramp", 495, 0), ("prop_tramplin_jumper", 508, 0),
    ("zombie_run_reverse", 560, 0), ("prop_checkpoint", 585, 0), ("prop_corpses", 615, 0),
]
AFTER_FINISH = [("prop_yama", 750, 0), ("prop_bomb", 770, 0)]
FINISH_Z = 700
# Per-instance field changes, by instance name (templates keep their defaults).
OVERRIDES = {"prop_bomb_1": [{"$type": "DynamicAccessor", "is_can_revive": True}]}


def test_scene(content):
    """The zombie test road: the hand-made flat road's road, camera and finish, with every zombie and prop."""
    flat = read_json(content, "scenes/test_flat_road.json")
    by_name = {o["name"]: o for o in flat["objects"]}
    objects = [by_name["road"], by_name["Main Camera"], by_name["finish"], by_name["finish_line"]]
    for name in ("finish", "finish_line"):
        by_name[name]["transform"]["position"][2] = FINISH_Z
    next_id = max(o["id"] for o in objects) + 1
    counts = {}
    for name, z, yaw in ROAD + AFTER_FINISH:
        counts[name] = counts.get(name, 0) + 1
        x = 3.2 if name == "prop_corpses" else 0
        o = {"template": name, "id": next_id, "name": "%s_%d" % (name, counts[name]),
             "transform": {"position": [x, 0, z], "rotation": [0, yaw, 0]}}
        if o["name"] in OVERRIDES:
            o["overrides"] = OVERRIDES[o["name"]]
        objects.append(o)
        next_id += 1
    objects.append({"id": next_id, "name": "finish_stop", "tag": "finish_stop", "layer": L_TRIGGERS,
                    "transform": {"position": [0, 2, FINISH_Z + 25]},
                    "components": [{"$type": "BoxCollider", "isTrigger": True, "size": [12, 6, 1]}]})
    return {"objects": objects}


# --- shared content files ---------------------------------------------------------------------

TAGS = ["zombie", "barrel", "barrel_throw", "barrel_big", "barrel_with_corpses", "wood_box_pack", "wood_box", "metal_box",
        "wood_barier", "bird", "bird_spawn", "bus", "bat", "tramplin_barrel", "pumpkin", "bomb", "yama",
        "tramplin_jumper", "tramplin_circle", "tramplin_crush", "water_tutorial", "checkpoint_endless", "finish_stop",
        "snow_man", "ice_crystal"]


def read_json(content, relative):
    with open(os.path.join(content, relative), encoding="utf-8") as f:
        return json.load(f)


def as_text(data):
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"


def shared_changes(content):
    """What the zombies and props need in the shared files, leaving everything else as it is: the
    trigger tags, the part-set names of Main and the test road in the build list. Only the files
    that lack something are returned, so the tool never rewrites another tool's or a person's file."""
    files = {}
    physics = read_json(content, "physics.json")
    missing = [t for t in TAGS if t not in physics["tags"]]
    if missing:
        physics["tags"].extend(missing)
        files["physics.json"] = as_text(physics)
    main_data = read_json(content, "templates/_MainData.json")
    main = next(c for c in main_data["components"] if c["$type"] == "Main")
    names = [name for name, _ in PART_SETS]
    if main.get("zombie_parts_array") != names:
        main["zombie_parts_array"] = names
        files["templates/_MainData.json"] = as_text(main_data)
    build = read_json(content, "build.json")
    if "test_zombies" not in build["scenes"]:
        build["scenes"].append("test_zombies")
        files["build.json"] = as_text(build)
    return files


def outputs(content):
    """Every file the tool makes, as {path under the content folder: text}."""
    files = {}
    for name, (shader, color) in MATERIALS.items():
        files["materials/%s.json" % name] = as_text({"shader": shader, "color": color})
    for name, look in PART_SETS:
        files["templates/%s.json" % name] = as_text(part_set(name, look))
    for name in ZOMBIES:
        files["templates/%s.json" % name] = as_text(zombie(name))
    for name, build in PROPS.items():
        files["templates/%s.json" % name] = as_text(template(name, build))
    for name, clip in CLIPS.items():
        files["anim/%s.json" % name] = as_text(clip())
    files["scenes/test_zombies.json"] = as_text(test_scene(content))
    files.update(shared_changes(content))
    return files


def main(argv=None):
    args = parse_args("The zombies, their part sets, the road props and their clips.", argv, CONTENT)
    try:
        files = outputs(args.content)
    except OSError as e:
        print("gen_zombies: %s" % e, file=sys.stderr)
        return 2
    except (ValueError, KeyError, StopIteration) as e:
        print("gen_zombies: the shared content in %s is not what the tool expects: %r" % (args.content, e),
              file=sys.stderr)
        return 2
    code = write_or_check(files, args.content, args.check, "gen_zombies", "the zombie tables",
                          "tools/content/gen_zombies.py")
    if code != 0 or args.check:
        return code
    print("wrote %d zombies, %d part sets, %d props, %d clips, %d materials" % (
        len(ZOMBIES), len(PART_SETS), len(PROPS), len(CLIPS), len(MATERIALS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
