#!/usr/bin/env python3
"""Writes the ten player cars (content/templates/<prefab name>.json), their materials
(content/materials/car_*.json) and the effect templates with their materials (fx_*.json).

Car frame: the root sits on the ground under the middle of the car; x right, y up, z forward.
Each car's wheel centres are at (+-track, wheelRadius + 0.05, front or rear axle z); the body
starts above the wheel centres. Wheels are visuals only: the physics wheels are made by
CarController from the wheel set it shows.

A car is its feel (FEEL: mass, motor, springs, wheels, tanks) and its look (one function per car
that shapes the body and says where the shared fittings go: gun, nitro, armour, lamps, decals,
effects); assemble() puts the two together with the fittings every car shares.

    python3 tools/content/gen_cars.py                  write every file into content/
    python3 tools/content/gen_cars.py --content DIR    write into another content folder
    python3 tools/content/gen_cars.py --check          exit 1 naming each committed file that is stale

Run after changing the tables and commit what it writes; a test runs --check.
"""
import json
import math
import os
import sys
from generated_files import Ids, parse_args, write_or_check

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
CAR_LAYER = 9
WHEEL_LAYER = 10  # the layer CarController moves shown wheels to
WHEEL_X = 0.85
WHEEL_Z = 1.35

# name: (shader, colour[, more material fields such as a texture])
MATERIALS = {
    "car_tyre": ("lit", "#2B2B2BFF"),
    "car_rim_low": ("lit", "#C9C9C9FF"),
    "car_rim_middle": ("lit", "#7D8590FF"),
    "car_rim_top": ("lit", "#E0A020FF"),
    "car_hub": ("lit", "#4A4A4DFF"),
    "car_spike": ("lit", "#D7DADFFF"),
    "car_frame": ("lit", "#2E2E30FF", {"mainTexture": "noise"}),
    "car_window": ("lit", "#9CC9E0FF"),
    "car_headlight": ("unlit", "#FFF2C0FF"),
    "car_taillight": ("unlit", "#C81E1EFF"),
    "car_lamp_glow": ("transparent", "#FFF2C040"),
    "car_gun": ("lit", "#7A7F85FF"),
    "car_gun_dark": ("lit", "#45494EFF"),
    "car_nitro": ("lit", "#C62828FF"),
    "car_metal": ("lit", "#B9BDC2FF"),
    "car_armor": ("lit", "#4A4E52FF", {"mainTexture": "noise"}),
    "car_armor_rivet": ("lit", "#8C9096FF"),
    "car_veteran_body": ("lit", "#B5652DFF", {"mainTexture": "rust", "mainTextureScale": [0.5, 0.5]}),
    "car_veteran_rust": ("lit", "#7E3F1EFF", {"mainTexture": "rust"}),
    "car_veteran_bumper": ("lit", "#3C3C3EFF"),
    "car_harvester_body": ("lit", "#5E8C31FF", {"mainTexture": "rust", "mainTextureScale": [0.5, 0.5],
                                                "mainTextureOffset": [0.3, 0.1]}),
    "car_harvester_cage": ("lit", "#E5B92EFF"),
    "car_harvester_dark": ("lit", "#34402AFF"),
    "car_peacemaker_body": ("lit", "#5F6B3AFF"),
    "car_peacemaker_canvas": ("lit", "#A8996AFF"),
    "car_peacemaker_dark": ("lit", "#363B27FF"),
    "car_slogger_body": ("lit", "#D89A1EFF"),
    "car_slogger_tub": ("lit", "#A9701CFF"),
    "car_slogger_dark": ("lit", "#3A3D40FF"),
    "car_canister": ("lit", "#D8431EFF"),
    "car_snowstorm_body": ("lit", "#E9EEF2FF"),
    "car_snowstorm_ice": ("lit", "#5FB4DDFF"),
    "car_snowstorm_dark": ("lit", "#4B5560FF"),
    "car_speedy_body": ("lit", "#D3261EFF"),
    "car_speedy_stripe": ("lit", "#F2F2EEFF"),
    "car_speedy_dark": ("lit", "#202124FF"),
    "car_electric_body": ("lit", "#1FA5A0FF"),
    "car_electric_white": ("lit", "#E3EEEEFF"),
    "car_electric_dark": ("lit", "#23323AFF"),
    "car_electric_glow": ("unlit", "#8FE8FFFF"),
    "car_electric_bolt": ("lit", "#F2D22EFF"),
    "car_copper": ("lit", "#B8733AFF"),
    "car_butcher_body": ("lit", "#8E1B1BFF"),
    "car_butcher_box": ("lit", "#E6E0D4FF"),
    "car_butcher_dark": ("lit", "#2F2A2AFF"),
    "car_butcher_blood": ("lit", "#6B0F0FFF"),
    "car_justice_body": ("lit", "#1E2226FF"),
    "car_justice_white": ("lit", "#E8E8E6FF"),
    "car_justice_siren_red": ("unlit", "#E32222FF"),
    "car_justice_siren_blue": ("unlit", "#2A5CE8FF"),
    "car_halloween_body": ("lit", "#2D2140FF"),
    "car_halloween_trim": ("lit", "#E8761CFF"),
    "car_halloween_dark": ("lit", "#17121FFF"),
    "car_halloween_curtain": ("lit", "#6E2E7AFF"),
    "car_pumpkin_stem": ("lit", "#3E6B25FF"),
    "car_flamer_tank": ("lit", "#C7A52AFF"),
    "car_pilot_flame": ("unlit", "#FF9A2EFF"),
    "fx_blob_shadow": ("transparent", "#00000066", {"mainTexture": "blob"}),
    "fx_bullet_streak": ("unlit", "#FFF1B5FF"),
    "fx_beam_fire": ("transparent", "#FF7A1AD0"),
    "fx_beam_electro": ("transparent", "#8FD8FFD0"),
}
# Each car's weapon (CarController.weapon_type). The flamethrower and the electric arc fire a
# beam: an object at the muzzle with a two-point line and F3DLightningEasy, shown while firing.
# The butcher's van and the hearse burn what is ahead; the Electric car throws its arc.
WEAPONS = {"Veteran": "Gun", "Peacemaker": "Gun", "Slogger": "Gun", "Snowstorm": "Gun", "Speedy": "Gun",
           "Electric": "Electro", "Butcher": "Fire", "Justice": "Gun", "Halloween": "Fire", "HarvesterVR1": "Gun"}
BEAMS = {"Fire": ("fire_laser", "fx_beam_fire", 0.35), "Electro": ("electro", "fx_beam_electro", 0.2)}
# Decals get their texture from CarController.decals_textures at run time.
DECAL_MATERIAL = "car_decal"
DECAL_TEXTURES = ["decal_flames", "decal_skull", "decal_stripes", "decal_camo"]

# How each car drives. mass: the body in kg; torque: the motor scale (per wheel it pushes with
# torque * 0.608 / 4); max_speed in km/h; radius and weight of the wheels; travel, springs and
# dampers of each wheel's suspension (springs ~ mass * g / 4 / (0.25 * travel) rests the car a
# quarter into its travel; dampers ~ 0.75 of critical); nitro push and charge; fuel span; magazine.
# Dearer cars are heavier, stronger and faster; the Slogger trades top speed for pull. On the low
# tyres a wheel grips about 0.58 of its load, so torque stays under ~9.3 * mass * radius: more
# only spins the wheels at the launch (the wheel upgrades raise the grip).
FEEL = {
    "HarvesterVR1": {"mass": 150, "torque": 560, "max_speed": 95, "radius": 0.45, "travel": 0.25, "springs": 6000,
                     "dampers": 700, "wheel_weight": 8, "nitro_power": 7, "max_nitro": 6000, "fuel": (1000, 3000),
                     "max_ammo": 40},
    "Veteran": {"mass": 150, "torque": 560, "max_speed": 110, "radius": 0.42, "travel": 0.25, "springs": 6000,
                "dampers": 700, "wheel_weight": 8, "nitro_power": 7, "max_nitro": 6000, "fuel": (1000, 3000),
                "max_ammo": 40},
    "Peacemaker": {"mass": 170, "torque": 650, "max_speed": 118, "radius": 0.44, "travel": 0.26, "springs": 6500,
                   "dampers": 780, "wheel_weight": 8, "nitro_power": 7, "max_nitro": 6500, "fuel": (1100, 3200),
                   "max_ammo": 40},
    "Slogger": {"mass": 240, "torque": 960, "max_speed": 122, "radius": 0.5, "travel": 0.28, "springs": 8500,
                "dampers": 1050, "wheel_weight": 12, "nitro_power": 7.5, "max_nitro": 6500, "fuel": (1200, 3400),
                "max_ammo": 40},
    "Snowstorm": {"mass": 190, "torque": 770, "max_speed": 130, "radius": 0.46, "travel": 0.27, "springs": 7000,
                  "dampers": 850, "wheel_weight": 9, "nitro_power": 8, "max_nitro": 7000, "fuel": (1200, 3500),
                  "max_ammo": 45},
    "Halloween": {"mass": 185, "torque": 760, "max_speed": 136, "radius": 0.44, "travel": 0.25, "springs": 7300,
                  "dampers": 850, "wheel_weight": 9, "nitro_power": 8, "max_nitro": 7000, "fuel": (1200, 3500),
                  "max_ammo": 45},
    "Speedy": {"mass": 165, "torque": 600, "max_speed": 150, "radius": 0.4, "travel": 0.2, "springs": 8100,
               "dampers": 850, "wheel_weight": 7, "nitro_power": 9, "max_nitro": 7500, "fuel": (1300, 3600),
               "max_ammo": 45},
    "Electric": {"mass": 200, "torque": 820, "max_speed": 156, "radius": 0.45, "travel": 0.25, "springs": 7900,
                 "dampers": 920, "wheel_weight": 9, "nitro_power": 9, "max_nitro": 8000, "fuel": (1400, 3800),
                 "max_ammo": 50},
    "Butcher": {"mass": 230, "torque": 1010, "max_speed": 162, "radius": 0.48, "travel": 0.27, "springs": 8400,
                "dampers": 1030, "wheel_weight": 11, "nitro_power": 9.5, "max_nitro": 8000, "fuel": (1400, 4000),
                "max_ammo": 50},
    "Justice": {"mass": 210, "torque": 880, "max_speed": 172, "radius": 0.46, "travel": 0.25, "springs": 8300,
                "dampers": 960, "wheel_weight": 10, "nitro_power": 10, "max_nitro": 8500, "fuel": (1500, 4200),
                "max_ammo": 50},
}



ids = Ids()


def ref(target):
    return {"ref": target}


def node(name, position=(0, 0, 0), rotation=None, scale=None, components=(), children=(), active=True,
         layer=CAR_LAYER, oid=None):
    o = {"name": name, "id": oid if oid is not None else ids.new(), "layer": layer,
         "transform": {"position": [round(v, 4) for v in position]}}
    if rotation is not None:
        o["transform"]["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        o["transform"]["scale"] = [round(v, 4) for v in scale]
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def renderer(mesh, material):
    return {"$type": "MeshRenderer", "$id": ids.new(), "mesh": mesh, "material": material}


def piece(name, mesh, material, position, scale, rotation=None, layer=CAR_LAYER, active=True):
    return node(name, position, rotation, scale, [renderer(mesh, material)], layer=layer, active=active)


def box(name, material, position, size, rotation=None, **kw):
    return piece(name, "box", material, position, size, rotation, **kw)


def rod_x(name, material, position, radius, length, **kw):
    """A cylinder lying along x (wheels, axles, reels)."""
    return piece(name, "cylinder", material, position, (2 * radius, length, 2 * radius), (0, 0, 90), **kw)


def rod_z(name, material, position, radius, length, **kw):
    """A cylinder lying along z (barrels, tanks, pipes)."""
    return piece(name, "cylinder", material, position, (2 * radius, length, 2 * radius), (90, 0, 0), **kw)


def collider(name, center, size):
    return node(name, center, components=[{"$type": "BoxCollider", "$id": ids.new(), "isTrigger": False,
                                           "center": [0, 0, 0], "size": list(size), "friction": 0.4,
                                           "bounciness": 0}])


def particles(play_on_awake, loop, duration, lifetime, speed, size, color, rate, cid=None):
    return {"$type": "ParticleSystem", "$id": cid if cid is not None else ids.new(), "playOnAwake": play_on_awake,
            "loop": loop, "duration": duration, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
            "startColor": color, "emissionRate": rate, "emissionEnabled": True}


def point_light(color, intensity, light_range):
    return {"$type": "Light", "$id": ids.new(), "type": "Point", "color": color, "intensity": intensity,
            "range": light_range, "shadows": False}


# --- wheels ---------------------------------------------------------------------------------

# Per tier: tyre width factor, radius gain, rim share of the radius, spikes around the tread.
TIERS = {
    "low": {"width": 1.0, "grow": 0.0, "rim": 0.55, "spikes": 0},
    "middle": {"width": 1.18, "grow": 0.01, "rim": 0.62, "spikes": 0},
    "top": {"width": 1.4, "grow": 0.02, "rim": 0.6, "spikes": 10},
}
TIER_RIMS_VETERAN = {"low": "car_rim_low", "middle": "car_rim_middle", "top": "car_rim_top"}
TIER_RIMS_HARVESTER = {"low": "car_harvester_cage", "middle": "car_rim_middle", "top": "car_rim_top"}
TIER_RIMS_SLOGGER = {"low": "car_slogger_body", "middle": "car_rim_middle", "top": "car_rim_top"}
TIER_RIMS_SNOWSTORM = {"low": "car_snowstorm_ice", "middle": "car_rim_middle", "top": "car_rim_top"}
TIER_RIMS_SPEEDY = {"low": "car_metal", "middle": "car_speedy_stripe", "top": "car_rim_top"}
TIER_RIMS_ELECTRIC = {"low": "car_electric_white", "middle": "car_electric_body", "top": "car_rim_top"}
TIER_RIMS_HALLOWEEN = {"low": "car_halloween_trim", "middle": "car_rim_middle", "top": "car_rim_top"}
# The harvester's big rear tyres look a little bigger than its physics wheels (they sink that much).
HARVESTER_REAR_GROW = 0.03


def wheel(name, tier, radius, width, position, rim_material, rotation=None, grow=0.0, lugs=0):
    """A wheel pivot at the wheel centre (no rotation of its own, so code may spin or move it)
    with the tyre, rim and hub as children lying along x. `grow` makes the tyre look bigger than
    the physics wheel (it sinks that much into the ground); `lugs` adds tractor tread blocks to
    tiers without spikes."""
    t = TIERS[tier]
    r = radius + t["grow"] + grow
    w = width * t["width"]
    children = [
        rod_x("tyre", "car_tyre", (0, 0, 0), r, w, layer=WHEEL_LAYER),
        rod_x("rim", rim_material, (0, 0, 0), r * t["rim"], w + 0.02, layer=WHEEL_LAYER),
        rod_x("hub", "car_hub", (0, 0, 0), r * 0.2, w + 0.05, layer=WHEEL_LAYER),
    ]
    if tier != "low":
        # A cross on the hub cap so the spin reads from the side.
        for i, angle in enumerate((0, 90)):
            children.append(box("hub_bar_%d" % i, "car_hub", (0, 0, 0), (w + 0.04, r * 0.9, 0.06), (angle, 0, 0),
                                layer=WHEEL_LAYER))
    if not t["spikes"]:
        for i in range(lugs):
            a = 360.0 * i / lugs
            rad = math.radians(a)
            x = w * 0.25 * (1 if i % 2 else -1)  # staggered halves read as a chevron tread
            children.append(box("lug_%d" % i, "car_tyre", (x, (r + 0.01) * math.cos(rad), (r + 0.01) * math.sin(rad)),
                                (w * 0.5, 0.07, 0.1), (a, 0, 0), layer=WHEEL_LAYER))
    for i in range(t["spikes"]):
        a = 360.0 * i / t["spikes"]
        rad = math.radians(a)
        children.append(box("spike_%d" % i, "car_spike", (0, (r + 0.015) * math.cos(rad), (r + 0.015) * math.sin(rad)),
                            (w * 0.8, 0.1, 0.07), (a, 0, 0), layer=WHEEL_LAYER))
    return node(name, position, rotation, children=children, layer=WHEEL_LAYER)


def wheel_sets(radius, front, rear, rims, extra, track=WHEEL_X, front_z=WHEEL_Z, rear_z=-WHEEL_Z):
    """The three wheel sets, each [front-right, front-left, rear-right, rear-left, extra], all at the
    same places; only the low set starts shown. `front` and `rear` are wheel() keyword arguments
    (width, grow, lugs); the wheels stand at x +-track on the axles at front_z and rear_z.
    Returns (set group objects, {tier: [ids]})."""
    y = radius + 0.05
    places = [("fr", track, front_z, front), ("fl", -track, front_z, front),
              ("rr", track, rear_z, rear), ("rl", -track, rear_z, rear)]
    groups, refs = [], {}
    for tier in ("low", "middle", "top"):
        members = [wheel("wheel_%s_%s" % (tier, tag), tier, radius, position=(x, y, z), rim_material=rims[tier], **kind)
                   for tag, x, z, kind in places]
        members.append(extra(tier))
        if tier != "low":
            for m in members:
                m["active"] = False
        refs[tier] = [m["id"] for m in members]
        groups.append(node("wheels_" + tier, children=members))
    return groups, refs


# --- shared car pieces ----------------------------------------------------------------------

def beam(weapon):
    """The beam of a Fire or Electro weapon, from the muzzle along +z; hidden until it fires.
    Returns (object, its id) or (None, None) for the machine gun."""
    if weapon not in BEAMS:
        return None, None
    name, material, width = BEAMS[weapon]
    line_id, oid = ids.new(), ids.new()
    line = {"$type": "LineRenderer", "$id": line_id, "positions": [[0, 0, 0], [0, 0, 20]], "useWorldSpace": True,
            "startWidth": width, "endWidth": width * 0.6, "material": material}
    lightning = {"$type": "F3DLightningEasy", "$id": ids.new(), "MaxBeamLength": 20, "beamScale": 1,
                 "AnimateUV": True, "UVTime": -3 if weapon == "Electro" else -1.5, "lineRenderer": ref(line_id),
                 "trans": ref(oid)}
    return node(name, active=False, components=[line, lightning], oid=oid), oid


def gun(position, weapon="Gun", name="gun"):
    """The roof weapon, pointing along +z; returns (object, muzzle id, beam id or None). The machine
    gun has a barrel, the flamethrower a fuel tank and a long nozzle with a pilot flame, the
    electric arc a copper coil with a glowing tip; a beam weapon carries its beam at the muzzle."""
    beam_go, beam_id = beam(weapon)
    if weapon == "Fire":
        muzzle = node("gun_muzzle", (0, 0.18, 1.0), children=[beam_go])
        parts = [
            piece("gun_base", "cylinder", "car_gun_dark", (0, 0.04, 0), (0.32, 0.08, 0.32)),
            rod_z("flamer_tank", "car_flamer_tank", (0, 0.2, -0.05), 0.13, 0.5),
            rod_z("flamer_tank_cap", "car_gun_dark", (0, 0.2, -0.32), 0.09, 0.06),
            box("flamer_body", "car_gun", (0, 0.18, 0.3), (0.16, 0.16, 0.3)),
            rod_z("flamer_nozzle", "car_gun", (0, 0.18, 0.68), 0.05, 0.6),
            rod_z("flamer_nozzle_tip", "car_gun_dark", (0, 0.18, 0.96), 0.07, 0.08),
            box("flamer_hose", "car_gun_dark", (0.1, 0.14, 0.15), (0.04, 0.04, 0.4)),
            piece("flamer_pilot", "sphere", "car_pilot_flame", (0, 0.1, 0.98), (0.06, 0.06, 0.06)),
        ]
    elif weapon == "Electro":
        muzzle = node("gun_muzzle", (0, 0.5, 0.42), children=[beam_go])
        parts = [
            piece("gun_base", "cylinder", "car_gun_dark", (0, 0.04, 0), (0.36, 0.08, 0.36)),
            piece("coil_core", "cylinder", "car_electric_dark", (0, 0.3, 0), (0.1, 0.44, 0.1)),
            box("coil_arm", "car_electric_dark", (0, 0.5, 0.2), (0.08, 0.08, 0.44)),
            piece("coil_tip", "sphere", "car_electric_glow", (0, 0.5, 0.42), (0.14, 0.14, 0.14)),
            piece("coil_cap", "sphere", "car_metal", (0, 0.54, 0), (0.2, 0.2, 0.2)),
        ]
        parts += [piece("coil_ring_%d" % i, "cylinder", "car_copper", (0, 0.14 + 0.08 * i, 0), (0.24, 0.035, 0.24))
                  for i in range(4)]
    else:
        muzzle = node("gun_muzzle", (0, 0.2, 0.94), children=[beam_go] if beam_go else ())
        parts = [
            piece("gun_base", "cylinder", "car_gun_dark", (0, 0.04, 0), (0.32, 0.08, 0.32)),
            box("gun_body", "car_gun", (0, 0.19, 0.05), (0.2, 0.2, 0.5)),
            box("gun_ammo_box", "car_gun_dark", (0.18, 0.15, -0.05), (0.14, 0.14, 0.22)),
            box("gun_sight", "car_gun_dark", (0, 0.32, 0.1), (0.04, 0.06, 0.12)),
            rod_z("gun_barrel", "car_gun", (0, 0.2, 0.58), 0.035, 0.62),
            rod_z("gun_flash_hider", "car_gun_dark", (0, 0.2, 0.88), 0.055, 0.1),
        ]
    go = node(name, position, active=False, children=parts + [muzzle])
    return go, muzzle["id"], beam_id


def second_gun(position):
    """A second barrel shown with the gun (gun_go_2); it only looks the part: the burst leaves the
    first gun's muzzle."""
    return node("gun_2", position, active=False, children=[
        piece("gun_2_base", "cylinder", "car_gun_dark", (0, 0.04, 0), (0.26, 0.08, 0.26)),
        box("gun_2_body", "car_gun", (0, 0.17, 0.05), (0.16, 0.16, 0.4)),
        rod_z("gun_2_barrel", "car_gun", (0, 0.17, 0.5), 0.03, 0.54),
        rod_z("gun_2_flash_hider", "car_gun_dark", (0, 0.17, 0.76), 0.05, 0.08),
    ])


def nitro(tanks):
    """Two red tanks along z at the back, a flame at each nozzle; returns (object, flame ids)."""
    children, flames = [], []
    for side, (x, y, z_front, z_back) in zip(("r", "l"), tanks):
        length = z_front - z_back
        mid = (z_front + z_back) / 2
        flame_id = ids.new()
        flames.append(flame_id)
        children += [
            rod_z("nitro_tank_" + side, "car_nitro", (x, y, mid), 0.12, length),
            rod_z("nitro_cap_front_" + side, "car_metal", (x, y, z_front), 0.13, 0.06),
            rod_z("nitro_cap_back_" + side, "car_metal", (x, y, z_back), 0.13, 0.06),
            rod_z("nitro_nozzle_" + side, "car_gun_dark", (x, y, z_back - 0.08), 0.05, 0.14),
            node("nitro_flame_" + side, (x, y, z_back - 0.2),
                 components=[particles(False, True, 1, 0.25, 4, 0.22, "#7FC8FFFF", 60, cid=flame_id)]),
        ]
    return node("nitro", active=False, children=children), flames


def rivets(prefix, x, y, z_list, outward):
    return [box("%s_rivet_%d" % (prefix, i), "car_armor_rivet", (x + outward * 0.03, y, z), (0.02, 0.05, 0.05))
            for i, z in enumerate(z_list)]


def ram(z_back, y_top, y_bottom, depth, width):
    """A wedge ram seen from the side as a triangle: a plate sloping from the bumper down to the
    tip, a floor plate, stepped cheeks at the sides and teeth along the tip."""
    rise = y_top - y_bottom
    slope = math.hypot(depth, rise)
    angle = math.degrees(math.atan2(rise, depth))
    z_mid = z_back + depth / 2
    pieces = [
        box("ram_plate", "car_armor", (0, (y_top + y_bottom) / 2, z_mid), (width, 0.07, slope), (angle, 0, 0)),
        box("ram_floor", "car_armor", (0, y_bottom + 0.02, z_mid), (width, 0.04, depth)),
    ]
    for side, sx in (("r", 1), ("l", -1)):
        # Stepped cheeks fill the triangle under the slope.
        x = sx * (width / 2 - 0.03)
        pieces += [
            box("ram_cheek_low_" + side, "car_armor", (x, y_bottom + rise * 0.25, z_back + depth * 0.4),
                (0.05, rise * 0.5, depth * 0.8)),
            box("ram_cheek_high_" + side, "car_armor", (x, y_bottom + rise * 0.7, z_back + depth * 0.17),
                (0.05, rise * 0.4, depth * 0.34)),
        ]
    tip = z_back + depth + 0.06
    pieces += [box("ram_tooth_%d" % i, "car_armor_rivet", (x, y_bottom + 0.04, tip), (0.1, 0.08, 0.14))
               for i, x in enumerate((-0.6, -0.2, 0.2, 0.6))]
    return pieces


def side_plates(name, x, y, z, height, length, rivet_zs):
    """An armour plate on each side at +-x with a row of rivets near its top."""
    out = []
    for side, sx in (("r", 1), ("l", -1)):
        out.append(box("%s_%s" % (name, side), "car_armor", (sx * x, y, z), (0.05, height, length)))
        out += rivets("%s_%s" % (name, side), sx * x, y + height * 0.3, rivet_zs, sx)
    return out


def mirrored(make):
    """The pieces make(side, sx) gives for the right (sx 1) and the left (sx -1) side."""
    return [p for side, sx in (("r", 1), ("l", -1)) for p in make(side, sx)]


def lamps(places):
    """Headlight glows with a point light each: removed in a race and on low graphics."""
    objects = []
    for side, (x, y, z) in zip(("r", "l"), places):
        objects.append(node("lamp_" + side, (x, y, z + 0.06), components=[point_light("#FFE9B0FF", 1.5, 5)],
                            children=[piece("lamp_glow", "sphere", "car_lamp_glow", (0, 0, 0.05), (0.34, 0.34, 0.34))]))
    return objects


def decal(side, position):
    """A door decal quad facing out of its side; hidden until one is bought."""
    x = position[0]
    return piece("decal_" + side, "quad", DECAL_MATERIAL, position, (0.8, 0.32, 1), (0, 90 if x < 0 else -90, 0),
                active=False)


def effects(exhaust, hood, front):
    """Exhaust smoke (always on), damage smoke (shown at low hp) and the blood spray."""
    smoke = node("exhaust_smoke", exhaust, components=[particles(True, True, 1, 1.2, 0.6, 0.25, "#9A9A9A99", 8)])
    damage = node("damage_smoke", hood, active=False,
                  components=[particles(True, True, 1, 1.5, 1.2, 0.5, "#3A3A3AC0", 15)])
    blood = node("blood_spray", front, components=[particles(False, False, 0.4, 0.6, 3, 0.18, "#6B0F0FFF", 60)])
    return smoke, damage, blood


def car(root_id, name, body_material, garage_color, game_color, pieces):
    """The car root with its physics and controller; its tuning comes from FEEL, `pieces` gives
    every child and the refs (with `controller` for fields only some cars have)."""
    audio_id = ids.new()
    p = pieces
    feel = FEEL[name]
    min_fuel, max_fuel = feel["fuel"]
    controller = {
        "$type": "CarController", "$id": ids.new(),
        "suspensionDistance": feel["travel"], "springs": feel["springs"], "dampers": feel["dampers"],
        "wheelRadius": feel["radius"], "wheelWeight": feel["wheel_weight"],
        "stiffness": 0.6, "torque": feel["torque"], "max_speed": feel["max_speed"], "nitro_power": feel["nitro_power"],
        "min_fuel": min_fuel, "max_fuel": max_fuel, "fuel": 1500, "max_nitro": feel["max_nitro"],
        "max_ammo": feel["max_ammo"],
        "shiftCentre": [0, -0.25, 0], "projector_FOV": 40, "projector_aspect": 1.9,
        "wheel_low": [ref(i) for i in p["wheels"]["low"]],
        "wheel_middle": [ref(i) for i in p["wheels"]["middle"]],
        "wheel_top": [ref(i) for i in p["wheels"]["top"]],
        "visShakeTransform": ref(p["visual"]),
        "gun_go": ref(p["gun"]), "gun_effect_trans": ref(p["muzzle"]), "weapon_type": WEAPONS[name],
        "nitro_go": ref(p["nitro"]), "nitro_effects_new": [ref(i) for i in p["flames"]],
        "armor_go": ref(p["armor"]),
        "smoke_new": ref(p["smoke"]), "smoke_damage_low_hp": ref(p["damage"]), "blood_particle": ref(p["blood"]),
        "lamps_objects": [ref(i) for i in p["lamps"]],
        "body_material": body_material, "color_body_garage": garage_color, "color_body_game": game_color,
        "decals_textures": DECAL_TEXTURES, "decals": [ref(i) for i in p["decals"]],
        "damage_label_pivot": ref(p["label"]),
        "engine_sound": ref(audio_id),
    }
    if p.get("beam") is not None:
        controller[BEAMS[WEAPONS[name]][0]] = ref(p["beam"])
    controller.update(p.get("controller", {}))
    root = {
        "name": name, "id": root_id, "tag": "Player", "layer": CAR_LAYER, "active": True,
        "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
        "components": [
            {"$type": "Rigidbody", "$id": ids.new(), "mass": feel["mass"], "drag": 0.05, "angularDrag": 0.5,
             "useGravity": True, "isKinematic": False, "interpolation": "Interpolate",
             "centerOfMass": [0, 0.1, 0], "freezePositionZ": False},
            controller,
            {"$type": "AudioSource", "$id": audio_id, "clip": "engine_loop", "volume": 0.6, "pitch": 1,
             "loop": True, "playOnAwake": False},
        ],
        "children": p["children"],
    }
    return root


def assemble(name, look):
    """One car: look(radius) shapes its wheel sets, colliders and body and returns where the shared
    fittings go (a dict):
      base      the wheel set groups, colliders and body objects, in that order
      wheels    {tier: [ids]} of the wheel sets; visual: the id of the shaking body
      gun       where the weapon stands; gun_2 (optional): a second barrel shown with it
      tanks     the nitro tanks: (x, y, front z, back z) right and left
      armour    a function making the armour pieces (shown with the armour upgrade)
      lamps     right and left headlight places; decals: [(side, position)]; decal_scale (optional)
      fx        exhaust, hood (damage smoke) and front (blood) places; label: the damage label height
      paint     (body material, garage colour, game colour)
      controller (optional) extra CarController fields; extra (optional) more children"""
    ids.next = 1
    root_id = ids.new()  # the root takes id 1
    fit = look(FEEL[name]["radius"])
    gun_go, muzzle, beam_id = gun(fit["gun"], WEAPONS[name])
    guns = [gun_go]
    controller = dict(fit.get("controller", {}))
    if "gun_2" in fit:
        gun_2 = second_gun(fit["gun_2"])
        guns.append(gun_2)
        controller["gun_go_2"] = ref(gun_2["id"])
    nitro_go, flames = nitro(fit["tanks"])
    armor = node("armor", active=False, children=fit["armour"]())
    lamp_objects = lamps(fit["lamps"])
    decals = [decal(side, at) for side, at in fit["decals"]]
    for d in decals:
        if "decal_scale" in fit:
            d["transform"]["scale"] = list(fit["decal_scale"])
    smoke, damage, blood = effects(*fit["fx"])
    label = node("damage_label_pivot", (0, fit["label"], 0))
    children = fit["base"] + guns + [nitro_go, armor] + lamp_objects + decals + [smoke, damage, blood, label] + \
        fit.get("extra", [])
    body, garage_color, game_color = fit["paint"]
    return car(root_id, name, body, garage_color, game_color, {
        "wheels": fit["wheels"], "visual": fit["visual"], "gun": gun_go["id"], "muzzle": muzzle, "beam": beam_id,
        "nitro": nitro_go["id"], "flames": flames, "armor": armor["id"], "smoke": smoke["id"],
        "damage": damage["id"], "blood": blood["id"], "lamps": by_id(lamp_objects), "decals": by_id(decals),
        "label": label["id"], "children": children, "controller": controller})


def by_id(objects):
    return [o["id"] for o in objects]


# --- Veteran: an old rusty pickup -----------------------------------------------------------

def veteran(radius):
    body, rust, bumper = "car_veteran_body", "car_veteran_rust", "car_veteran_bumper"

    def spare(tier):
        # Lying tilted in the bed against the cab.
        return wheel("wheel_%s_spare" % tier, tier, radius, 0.26, (0, 1.16, -1.32), TIER_RIMS_VETERAN[tier],
                     rotation=(6, 0, 90))

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.26}, {"width": 0.26}, TIER_RIMS_VETERAN, spare)
    colliders = node("colliders", children=[
        collider("collider_chassis", (0, 0.725, 0), (1.9, 0.55, 4.0)),
        collider("collider_cab", (0, 1.275, -0.15), (1.72, 0.55, 1.4)),
        collider("collider_bed", (0, 1.1, -1.425), (1.9, 0.2, 1.15)),
    ])
    visual_children = [
        box("frame", "car_frame", (0, 0.56, 0), (1.3, 0.22, 3.9)),
        box("doors", body, (0, 0.75, 0), (1.9, 0.5, 1.84)),
        box("hood", body, (0, 1.0, 1.43), (1.9, 0.18, 1.14)),
        box("nose", body, (0, 0.72, 1.9), (1.9, 0.44, 0.2)),
        box("grille", bumper, (0, 0.8, 2.01), (1.1, 0.3, 0.04)),
        box("grille_bar", "car_metal", (0, 0.8, 2.035), (1.0, 0.05, 0.02)),
        box("tail", body, (0, 0.72, -1.9), (1.9, 0.44, 0.2)),
        box("bed_floor", rust, (0, 0.96, -1.425), (1.86, 0.08, 1.15)),
        box("bed_side_r", body, (0.91, 1.1, -1.425), (0.08, 0.28, 1.15)),
        box("bed_side_l", body, (-0.91, 1.1, -1.425), (0.08, 0.28, 1.15)),
        box("tailgate", body, (0, 1.1, -1.96), (1.9, 0.28, 0.08)),
        box("cab", body, (0, 1.27, -0.15), (1.72, 0.56, 1.4)),
        box("cab_roof", rust, (0, 1.565, -0.15), (1.78, 0.05, 1.46)),
        box("windscreen", "car_window", (0, 1.33, 0.56), (1.5, 0.34, 0.04)),
        box("back_window", "car_window", (0, 1.35, -0.86), (1.3, 0.26, 0.04)),
        box("arch_front_r", bumper, (0.965, 0.94, WHEEL_Z), (0.04, 0.06, 1.0)),
        box("arch_front_l", bumper, (-0.965, 0.94, WHEEL_Z), (0.04, 0.06, 1.0)),
        box("arch_rear_r", bumper, (0.965, 0.94, -WHEEL_Z), (0.04, 0.06, 1.0)),
        box("arch_rear_l", bumper, (-0.965, 0.94, -WHEEL_Z), (0.04, 0.06, 1.0)),
        box("bumper_front", bumper, (0, 0.55, 2.07), (2.0, 0.16, 0.14)),
        box("bumper_rear", bumper, (0, 0.55, -2.07), (2.0, 0.16, 0.14)),
        rod_z("headlight_r", "car_headlight", (0.72, 0.86, 2.02), 0.1, 0.06),
        rod_z("headlight_l", "car_headlight", (-0.72, 0.86, 2.02), 0.1, 0.06),
        box("taillight_r", "car_taillight", (0.8, 0.82, -2.01), (0.14, 0.14, 0.04)),
        box("taillight_l", "car_taillight", (-0.8, 0.82, -2.01), (0.14, 0.14, 0.04)),
        rod_z("exhaust_pipe", "car_frame", (0.55, 0.5, -2.0), 0.04, 0.3),
        box("hood_rust", rust, (0.35, 1.095, 1.5), (0.4, 0.02, 0.3)),
    ]
    for side, sx in (("r", 1), ("l", -1)):
        visual_children += [
            box("window_front_" + side, "car_window", (sx * 0.87, 1.34, 0.1), (0.04, 0.3, 0.62)),
            box("window_rear_" + side, "car_window", (sx * 0.87, 1.34, -0.55), (0.04, 0.3, 0.36)),
            box("door_seam_" + side, bumper, (sx * 0.955, 0.76, -0.62), (0.015, 0.46, 0.03)),
            box("door_handle_" + side, bumper, (sx * 0.965, 0.93, -0.45), (0.04, 0.04, 0.14)),
            box("mirror_" + side, bumper, (sx * 0.99, 1.3, 0.45), (0.06, 0.14, 0.18)),
            box("rust_door_" + side, rust, (sx * 0.956, 0.6, 0.4 if sx < 0 else -0.2), (0.02, 0.16, 0.36)),
            box("rust_bed_" + side, rust, (sx * 0.956, 1.06, -1.65), (0.02, 0.12, 0.26)),
        ]
    visual = node("visual", children=visual_children)


    def armour():
        pieces = ram(2.12, 0.86, 0.5, 0.45, 2.0)
        for side, sx in (("r", 1), ("l", -1)):
            pieces.append(box("armor_side_" + side, "car_armor", (sx * 0.985, 0.74, 0), (0.05, 0.36, 1.7)))
            pieces += rivets("armor_side_" + side, sx * 0.985, 0.86, (-0.7, -0.25, 0.25, 0.7), sx)
        pieces += [box("screen_bar_%d" % i, "car_armor", (x, 1.33, 0.6), (0.04, 0.34, 0.03))
                   for i, x in enumerate((-0.45, 0, 0.45))]
        pieces.append(box("armor_tailgate", "car_armor", (0, 1.1, -2.02), (1.8, 0.2, 0.04)))
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.59, -0.2), "tanks": [(1.03, 1.1, -1.05, -1.85), (-1.03, 1.1, -1.05, -1.85)],
            "armour": armour, "lamps": [(0.72, 0.86, 2.02), (-0.72, 0.86, 2.02)],
            "decals": [("l", (-0.962, 0.72, 0.1)), ("r", (0.962, 0.72, 0.1))],
            "fx": ((0.55, 0.5, -2.2), (0, 1.15, 1.5), (0, 0.7, 2.2)), "label": 2.2,
            "paint": (body, "#B5652DFF", "#A85D2AFF")}


# --- HarvesterVR1: the tutorial farm buggy --------------------------------------------------

def harvester(radius):
    body, cage, dark = "car_harvester_body", "car_harvester_cage", "car_harvester_dark"

    def mudguards(tier):
        # Arches over the wide rear wheels; higher and darker for the big tyres.
        t = TIERS[tier]
        top = radius + t["grow"] + HARVESTER_REAR_GROW + 0.1  # above the wheel centre
        width = 0.42 * t["width"] + 0.06
        material = {"low": dark, "middle": cage, "top": "car_armor"}[tier]
        guard = []
        for side, sx in (("r", 1), ("l", -1)):
            x = sx * WHEEL_X
            guard += [
                box("guard_top_" + side, material, (x, top, 0), (width, 0.07, 0.6)),
                box("guard_front_" + side, material, (x, top - 0.12, 0.41), (width, 0.07, 0.36), (45, 0, 0)),
                box("guard_back_" + side, material, (x, top - 0.12, -0.41), (width, 0.07, 0.36), (-45, 0, 0)),
            ]
        return node("mudguards_" + tier, (0, radius + 0.05, -WHEEL_Z), children=guard, layer=WHEEL_LAYER)

    rear = {"width": 0.42, "grow": HARVESTER_REAR_GROW, "lugs": 14}
    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.24}, rear, TIER_RIMS_HARVESTER, mudguards)
    colliders = node("colliders", children=[
        collider("collider_chassis", (0, 0.65, 0), (1.16, 0.4, 3.9)),
        collider("collider_hood", (0, 0.975, 1.1), (1.1, 0.35, 1.3)),
        collider("collider_cage", (0, 1.2, -0.3), (1.45, 0.75, 1.35)),
        collider("collider_hopper", (0, 1.05, -1.45), (1.4, 0.5, 1.0)),
    ])
    visual_children = [
        box("chassis", body, (0, 0.63, 0), (1.16, 0.36, 3.9)),
        box("floor", dark, (0, 0.82, -0.3), (1.4, 0.04, 1.35)),
        box("hood", body, (0, 0.98, 1.1), (1.1, 0.34, 1.3)),
        box("hood_stripe", cage, (0, 1.155, 1.1), (0.3, 0.02, 1.3)),
        box("grille", dark, (0, 0.95, 1.76), (0.9, 0.26, 0.04)),
        piece("exhaust_stack", "cylinder", "car_frame", (0.35, 1.37, 1.2), (0.09, 0.45, 0.09)),
        piece("exhaust_cap", "cylinder", "car_frame", (0.35, 1.6, 1.2), (0.12, 0.04, 0.12)),
        rod_z("headlight_r", "car_headlight", (0.42, 1.05, 1.76), 0.08, 0.05),
        rod_z("headlight_l", "car_headlight", (-0.42, 1.05, 1.76), 0.08, 0.05),
        box("seat", dark, (0, 0.95, -0.5), (0.55, 0.2, 0.5)),
        box("seat_back", dark, (0, 1.2, -0.78), (0.55, 0.45, 0.1)),
        piece("steering_column", "cylinder", "car_frame", (0, 1.0, 0.1), (0.05, 0.4, 0.05), (-30, 0, 0)),
        piece("steering_wheel", "cylinder", "car_frame", (0, 1.19, -0.02), (0.34, 0.03, 0.34), (-30, 0, 0)),
        box("hopper", body, (0, 1.05, -1.45), (1.4, 0.5, 1.0)),
        box("hopper_trim", cage, (0, 1.31, -1.45), (1.44, 0.04, 1.04)),
        box("hopper_chute", body, (0.5, 1.45, -1.5), (0.16, 0.16, 0.6), (0, 0, -20)),
        box("taillight_r", "car_taillight", (0.55, 1.15, -1.96), (0.12, 0.1, 0.04)),
        box("taillight_l", "car_taillight", (-0.55, 1.15, -1.96), (0.12, 0.1, 0.04)),
        box("bumper_rear", dark, (0, 0.55, -2.0), (1.3, 0.14, 0.12)),
        box("canopy", body, (0, 1.59, -0.3), (1.44, 0.05, 1.38)),
        # The header at the front: a tray with a turning reel over it.
        box("header_tray", dark, (0, 0.52, 2.05), (2.0, 0.08, 0.48)),
        box("header_back", dark, (0, 0.65, 1.84), (2.0, 0.26, 0.05)),
        rod_x("reel_core", cage, (0, 0.8, 2.02), 0.06, 1.9),
    ]
    for side, x in (("r", 0.95), ("l", -0.95)):
        visual_children.append(rod_x("reel_hub_" + side, dark, (x, 0.8, 2.02), 0.07, 0.06))
        for i, a in enumerate((45, 135)):
            visual_children.append(box("reel_spoke_%s_%d" % (side, i), cage, (x, 0.8, 2.02), (0.04, 0.03, 0.4),
                                       (a, 0, 0)))
    for i in range(4):
        a = 45 + 90 * i
        rad = math.radians(a)
        at = (0, 0.8 + 0.18 * math.cos(rad), 2.02 + 0.18 * math.sin(rad))
        visual_children.append(box("reel_bat_%d" % i, cage, at, (1.9, 0.03, 0.08), (a, 0, 0)))
    for side, sx in (("r", 1), ("l", -1)):
        x = sx * 0.68
        visual_children += [
            box("reel_arm_" + side, body, (sx * 0.9, 0.9, 1.75), (0.06, 0.06, 0.62), (-12, 0, 0)),
            box("cage_post_front_" + side, cage, (x, 1.19, 0.35), (0.07, 0.78, 0.07)),
            box("cage_post_back_" + side, cage, (x, 1.19, -0.95), (0.07, 0.78, 0.07)),
            box("cage_rail_" + side, cage, (x, 1.55, -0.3), (0.07, 0.07, 1.37)),
            box("cage_brace_" + side, cage, (x, 1.19, -0.3), (0.05, 0.05, 1.5), (-28, 0, 0)),
        ]
    for where, z in (("front", 0.35), ("back", -0.95)):
        visual_children.append(box("cage_cross_" + where, cage, (0, 1.55, z), (1.43, 0.07, 0.07)))
    visual = node("visual", children=visual_children)


    def armour():
        pieces = ram(2.26, 0.82, 0.5, 0.4, 2.0)
        for side, sx in (("r", 1), ("l", -1)):
            pieces.append(box("armor_hopper_" + side, "car_armor", (sx * 0.725, 1.02, -1.45), (0.04, 0.34, 0.9)))
            pieces += rivets("armor_hopper_" + side, sx * 0.725, 1.12, (-1.8, -1.45, -1.1), sx)
            pieces.append(box("armor_hood_" + side, "car_armor", (sx * 0.575, 0.95, 1.1), (0.04, 0.26, 1.1)))
        pieces.append(box("armor_grille", "car_armor", (0, 0.95, 1.79), (0.96, 0.3, 0.04)))
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.615, -0.35), "tanks": [(0.35, 1.45, -1.1, -1.8), (-0.35, 1.45, -1.1, -1.8)],
            "armour": armour, "lamps": [(0.42, 1.05, 1.76), (-0.42, 1.05, 1.76)],
            "decals": [("l", (-0.712, 1.02, -1.45)), ("r", (0.712, 1.02, -1.45))], "decal_scale": (0.8, 0.36, 1),
            "fx": ((0.35, 1.66, 1.2), (0, 1.25, 1.1), (0, 0.7, 2.3)), "label": 2.2,
            "paint": (body, "#5E8C31FF", "#578230FF")}


# --- Peacemaker: an open army jeep ----------------------------------------------------------

def peacemaker(radius):
    body, canvas, dark = "car_peacemaker_body", "car_peacemaker_canvas", "car_peacemaker_dark"

    def spare(tier):
        # Upright on the tailgate, facing back.
        return wheel("wheel_%s_spare" % tier, tier, radius, 0.24, (0, 1.0, -1.98), TIER_RIMS_VETERAN[tier],
                     rotation=(0, 90, 0))

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.26, "lugs": 12}, {"width": 0.26, "lugs": 12},
                                          TIER_RIMS_VETERAN, spare, front_z=1.3, rear_z=-1.3)
    colliders = node("colliders", children=[
        collider("collider_chassis", (0, 0.8, -0.1), (1.8, 0.5, 3.7)),
        collider("collider_hood", (0, 1.1, 1.25), (1.7, 0.2, 1.1)),
        collider("collider_rollbar", (0, 1.5, -0.55), (1.6, 0.9, 0.2)),
    ])
    visual_children = [
        box("frame", "car_frame", (0, 0.58, 0), (1.2, 0.2, 3.8)),
        box("tub", body, (0, 0.82, -0.35), (1.8, 0.5, 2.5)),
        box("hood", body, (0, 0.97, 1.28), (1.68, 0.34, 1.1), (3, 0, 0)),
        box("nose", body, (0, 0.86, 1.86), (1.68, 0.56, 0.1)),
        box("grille", dark, (0, 0.87, 1.92), (1.0, 0.42, 0.03)),
        box("hood_star_plate", canvas, (0, 1.15, 1.3), (0.36, 0.02, 0.36), (3, 45, 0)),
        box("bumper_front", dark, (0, 0.58, 2.0), (1.9, 0.14, 0.14)),
        box("bumper_rear", dark, (0, 0.58, -1.66), (1.9, 0.14, 0.14)),
        box("seat_front", dark, (0, 1.12, 0.05), (1.2, 0.14, 0.5)),
        box("seat_front_back", dark, (0, 1.32, -0.2), (1.2, 0.4, 0.1)),
        box("seat_rear", dark, (0, 1.12, -1.0), (1.4, 0.14, 0.5)),
        box("windscreen_glass", "car_window", (0, 1.38, 0.72), (1.5, 0.36, 0.03), (-8, 0, 0)),
        box("windscreen_top", dark, (0, 1.58, 0.75), (1.6, 0.05, 0.05)),
        box("canvas_roll", canvas, (0, 1.12, -1.52), (1.7, 0.16, 0.24)),
        box("rollbar_top", dark, (0, 1.93, -0.55), (1.6, 0.07, 0.07)),
        piece("steering_wheel", "cylinder", "car_frame", (0.4, 1.32, 0.45), (0.32, 0.03, 0.32), (-35, 0, 0)),
        box("step", dark, (0.92, 0.6, 0.0), (0.08, 0.05, 0.7)),
        box("step_l", dark, (-0.92, 0.6, 0.0), (0.08, 0.05, 0.7)),
    ] + [box("grille_slot_%d" % i, "car_frame", (x, 0.87, 1.935), (0.05, 0.34, 0.02))
         for i, x in enumerate((-0.4, -0.24, -0.08, 0.08, 0.24, 0.4))]
    visual_children += mirrored(lambda side, sx: [
        box("windscreen_post_" + side, dark, (sx * 0.78, 1.38, 0.72), (0.05, 0.42, 0.05), (-8, 0, 0)),
        box("rollbar_post_" + side, dark, (sx * 0.78, 1.5, -0.55), (0.07, 0.86, 0.07)),
        box("fender_front_" + side, body, (sx * 0.86, 1.0, 1.3), (0.34, 0.06, 1.0)),
        box("fender_rear_" + side, body, (sx * 0.86, 1.1, -1.3), (0.34, 0.06, 0.96)),
        rod_z("headlight_" + side, "car_headlight", (sx * 0.56, 1.0, 1.92), 0.1, 0.05),
        box("taillight_" + side, "car_taillight", (sx * 0.78, 0.92, -1.61), (0.12, 0.12, 0.04)),
        box("jerrycan_" + side, dark, (sx * 0.96, 0.92, -0.6), (0.12, 0.4, 0.3)),
        box("tub_lip_" + side, dark, (sx * 0.9, 1.08, -0.35), (0.04, 0.04, 2.5)),
    ])
    visual = node("visual", children=visual_children)

    def armour():
        pieces = ram(2.07, 0.86, 0.5, 0.42, 1.9)
        pieces += side_plates("armor_side", 0.925, 0.82, -0.35, 0.36, 1.5, (-0.95, -0.45, 0.05, 0.35))
        pieces += [box("screen_bar_%d" % i, "car_armor", (x, 1.38, 0.76), (0.04, 0.38, 0.03), (-8, 0, 0))
                   for i, x in enumerate((-0.45, 0, 0.45))]
        pieces.append(box("armor_grille", "car_armor", (0, 0.87, 1.95), (1.04, 0.44, 0.03)))
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.96, -0.55), "tanks": [(0.55, 1.34, -0.95, -1.55), (-0.55, 1.34, -0.95, -1.55)],
            "armour": armour, "lamps": [(0.56, 1.0, 1.92), (-0.56, 1.0, 1.92)],
            "decals": [("l", (-0.902, 0.8, -0.35)), ("r", (0.902, 0.8, -0.35))],
            "fx": ((0.6, 0.52, -1.8), (0, 1.2, 1.3), (0, 0.7, 2.15)), "label": 2.4,
            "paint": (body, "#5F6B3AFF", "#586336FF")}


# --- Slogger: a stubby tipper truck that carries fuel canisters on transport levels --------

SLOGGER_TUB = (0, 1.08, -0.62)  # the middle of the tub floor's top
SLOGGER_TUB_SIZE = (1.5, 1.1)  # inside width and length
# CarController counts a canister as carried while it is within 1.8 m of the car's root; the
# tub is small and low enough that even a canister in a back corner counts.


def slogger(radius):
    body, tub, dark = "car_slogger_body", "car_slogger_tub", "car_slogger_dark"
    tx, ty, tz = SLOGGER_TUB
    width, length = SLOGGER_TUB_SIZE

    def spare(tier):
        # Lying flat in the tub; on a transport level the canisters take its place.
        return wheel("wheel_%s_spare" % tier, tier, radius, 0.28, (0.25, ty + 0.15, tz), TIER_RIMS_SLOGGER[tier],
                     rotation=(0, 0, 90))

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.3}, {"width": 0.34, "lugs": 12}, TIER_RIMS_SLOGGER,
                                          spare, track=0.88, front_z=1.5, rear_z=-1.15)
    # Normal mode: the tub is a closed load. Transport mode: a floor and walls the canisters ride
    # in, with a net above them (in the showroom the net drops out of the way into the chassis).
    load = collider("collider_load", (tx, ty + 0.13, tz), (width + 0.1, 0.26, length + 0.1))
    tub_colliders = node("tub_colliders", (tx, ty, tz), children=[
        collider("collider_transport_1", (0, -0.04, 0), (width + 0.1, 0.08, length + 0.1)),
        collider("collider_transport_2", (0, 0.66, 0), (width + 0.1, 0.06, length + 0.1)),
        collider("collider_transport_3", (width / 2 + 0.05, 0.33, 0), (0.1, 0.66, length + 0.1)),
        collider("collider_transport_4", (-width / 2 - 0.05, 0.33, 0), (0.1, 0.66, length + 0.1)),
        collider("collider_transport_5", (0, 0.33, length / 2 + 0.05), (width + 0.1, 0.66, 0.1)),
        collider("collider_transport_6", (0, 0.33, -length / 2 - 0.05), (width + 0.1, 0.66, 0.1)),
    ])
    for c in tub_colliders["children"]:
        c["active"] = False
    colliders = node("colliders", children=[
        collider("collider_chassis", (0, 0.8, 0.35), (1.9, 0.56, 3.9)),
        collider("collider_cab", (0, 1.5, 1.45), (1.9, 1.0, 1.3)),
        load, tub_colliders,
    ])
    floor_y = ty - 0.04
    wall_y = ty + 0.11
    visual_children = [
        box("frame", "car_frame", (0, 0.64, 0.2), (1.3, 0.24, 4.0)),
        box("cab_lower", body, (0, 1.08, 1.45), (1.9, 0.56, 1.3)),
        box("cab", body, (0, 1.6, 1.4), (1.86, 0.64, 1.2)),
        box("cab_roof", dark, (0, 1.94, 1.4), (1.92, 0.06, 1.26)),
        box("visor", dark, (0, 1.9, 2.06), (1.8, 0.05, 0.14)),
        box("windscreen", "car_window", (0, 1.64, 2.01), (1.6, 0.46, 0.04)),
        box("grille", dark, (0, 1.08, 2.11), (1.5, 0.44, 0.04)),
        box("bumper_front", dark, (0, 0.66, 2.2), (2.0, 0.22, 0.18)),
        box("cab_back", dark, (0, 1.45, 0.8), (1.8, 0.9, 0.06)),
        box("headboard", tub, (0, ty + 0.45, tz + length / 2 + 0.06), (width + 0.2, 0.9, 0.08)),
        box("headboard_visor", tub, (0, ty + 0.92, tz + length / 2 + 0.3), (width + 0.2, 0.05, 0.5)),
        box("tub_floor", tub, (tx, floor_y, tz), (width + 0.2, 0.08, length + 0.16)),
        box("under_tub", dark, (0, ty - 0.2, tz), (1.2, 0.34, length)),
        box("bumper_rear", dark, (0, 0.62, -1.56), (1.9, 0.16, 0.12)),
        # The tipping gear between the cab and the tub.
        box("tipper_block", dark, (0, 1.25, 0.42), (1.2, 0.5, 0.7)),
        rod_z("tipper_ram", "car_metal", (0, 1.1, 0.0), 0.08, 0.6),
        piece("exhaust_stack", "cylinder", "car_frame", (0.8, 2.0, 0.72), (0.12, 0.9, 0.12)),
        piece("exhaust_cap", "cylinder", "car_frame", (0.8, 2.47, 0.72), (0.16, 0.04, 0.16)),
        piece("beacon", "sphere", "car_headlight", (-0.6, 2.02, 1.2), (0.16, 0.14, 0.16)),
    ] + [box("grille_bar_%d" % i, "car_metal", (0, 0.95 + 0.12 * i, 2.135), (1.4, 0.04, 0.02)) for i in range(3)]
    visual_children += mirrored(lambda side, sx: [
        box("tub_wall_" + side, tub, (sx * (width / 2 + 0.05), wall_y, tz), (0.1, 0.3, length + 0.16)),
        box("tub_rib_front_" + side, dark, (sx * (width / 2 + 0.11), wall_y, tz + 0.3), (0.03, 0.3, 0.06)),
        box("tub_rib_back_" + side, dark, (sx * (width / 2 + 0.11), wall_y, tz - 0.3), (0.03, 0.3, 0.06)),
        box("side_window_" + side, "car_window", (sx * 0.935, 1.66, 1.5), (0.03, 0.4, 0.7)),
        box("door_handle_" + side, dark, (sx * 0.955, 1.3, 1.0), (0.03, 0.04, 0.14)),
        box("cab_step_" + side, dark, (sx * 0.97, 0.78, 1.0), (0.1, 0.05, 0.36)),
        box("mirror_arm_" + side, dark, (sx * 1.0, 1.75, 1.95), (0.14, 0.03, 0.03)),
        box("mirror_" + side, dark, (sx * 1.08, 1.7, 1.95), (0.04, 0.26, 0.12)),
        box("fender_front_" + side, dark, (sx * 0.9, 1.1, 1.5), (0.36, 0.06, 1.1)),
        box("headlight_" + side, "car_headlight", (sx * 0.72, 1.08, 2.12), (0.22, 0.14, 0.04)),
        box("taillight_" + side, "car_taillight", (sx * 0.8, 0.84, -1.5), (0.14, 0.12, 0.04)),
    ])
    # The tailgate: let down flat behind the tub normally, shut when canisters ride in it.
    back = tz - length / 2 - 0.1
    door_open = box("slogger_door_open", tub, (0, floor_y + 0.02, back - 0.15), (width + 0.2, 0.05, 0.3))
    door_close = box("slogger_door_close", tub, (0, wall_y, back), (width + 0.2, 0.3, 0.06), active=False)
    visual_children += [door_open, door_close]
    visual = node("visual", children=visual_children)

    canisters = []
    for i, z in enumerate((0.34, 0.0, -0.34)):
        # Jerry cans standing across the tub; they ride on their own bodies once let loose.
        can = node("fuel_canister_%d" % i, (tx - 0.3 + 0.3 * i, ty + 0.18, tz + z), active=False, components=[
            {"$type": "Rigidbody", "$id": ids.new(), "mass": 4, "drag": 0.1, "angularDrag": 0.5, "useGravity": True,
             "isKinematic": False, "interpolation": "Interpolate"},
            {"$type": "BoxCollider", "$id": ids.new(), "isTrigger": False, "center": [0, 0, 0],
             "size": [0.22, 0.34, 0.3], "friction": 0.6, "bounciness": 0},
        ], children=[
            box("can_body", "car_canister", (0, 0, 0), (0.22, 0.34, 0.3)),
            box("can_rib", "car_butcher_dark", (0, 0, 0), (0.23, 0.04, 0.31)),
            box("can_handle", "car_butcher_dark", (0, 0.2, -0.04), (0.06, 0.05, 0.16)),
            rod_z("can_spout", "car_butcher_dark", (0, 0.18, 0.1), 0.03, 0.08),
        ])
        can["tag"] = "Canister"
        canisters.append(can)

    def armour():
        pieces = ram(2.29, 0.98, 0.55, 0.5, 2.0)
        pieces += side_plates("armor_cab", 0.975, 1.1, 1.45, 0.4, 1.1, (1.05, 1.45, 1.85))
        pieces += side_plates("armor_tub", width / 2 + 0.13, wall_y, tz, 0.3, length, (tz - 0.4, tz, tz + 0.4))
        pieces += [box("screen_bar_%d" % i, "car_armor", (x, 1.64, 2.05), (0.05, 0.48, 0.03))
                   for i, x in enumerate((-0.5, 0, 0.5))]
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.97, 1.3), "tanks": [(1.0, 0.8, 0.72, -0.4), (-1.0, 0.8, 0.72, -0.4)],
            "armour": armour, "lamps": [(0.72, 1.08, 2.12), (-0.72, 1.08, 2.12)],
            "decals": [("l", (-0.962, 1.25, 1.4)), ("r", (0.962, 1.25, 1.4))], "decal_scale": (0.7, 0.3, 1),
            "fx": ((0.8, 2.5, 0.72), (0, 1.5, 1.9), (0, 0.8, 2.35)), "label": 2.6,
            "paint": (body, "#D89A1EFF", "#CC911CFF"), "extra": canisters,
            "controller": {"colliders_normal": [ref(load["id"])],
                           "colliders_transport": [ref(c["id"]) for c in tub_colliders["children"]],
                           "fuel_canisters": [ref(c["id"]) for c in canisters],
                           "slogger_door_open": ref(door_open["id"]), "slogger_door_close": ref(door_close["id"])}}


# --- Snowstorm: a white snow jeep with a plough ---------------------------------------------

def snowstorm(radius):
    body, ice, dark = "car_snowstorm_body", "car_snowstorm_ice", "car_snowstorm_dark"

    def roof_skis(tier):
        # Skis on the roof rack; the better the tyres, the more skis.
        xs = (0.8, -0.8, 0.6, -0.6)[:{"low": 1, "middle": 2, "top": 4}[tier]]
        skis = [box("ski_%d" % i, ice if i < 2 else body, (x, 0.0, 0), (0.12, 0.04, 1.9)) for i, x in enumerate(xs)]
        skis += [box("ski_tip_%d" % i, ice if i < 2 else body, (x, 0.06, 0.98), (0.12, 0.04, 0.16), (-35, 0, 0))
                 for i, x in enumerate(xs)]
        return node("roof_skis_" + tier, (0, 2.02, -0.45), children=skis, layer=WHEEL_LAYER)

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.3, "lugs": 14}, {"width": 0.3, "lugs": 14},
                                          TIER_RIMS_SNOWSTORM, roof_skis, front_z=1.35, rear_z=-1.35)
    colliders = node("colliders", children=[
        collider("collider_body", (0, 0.95, -0.05), (1.9, 0.7, 3.9)),
        collider("collider_cabin", (0, 1.6, -0.45), (1.8, 0.6, 2.4)),
        collider("collider_plough", (0, 0.72, 2.3), (2.1, 0.5, 0.3)),
    ])
    visual_children = [
        box("frame", "car_frame", (0, 0.6, 0), (1.3, 0.2, 3.8)),
        box("body", body, (0, 0.95, -0.05), (1.9, 0.7, 3.9)),
        box("stripe", ice, (0, 0.96, -0.05), (1.92, 0.14, 3.92)),
        box("cabin", body, (0, 1.6, -0.45), (1.8, 0.6, 2.4)),
        box("roof", dark, (0, 1.925, -0.45), (1.84, 0.05, 2.44)),
        box("windscreen", "car_window", (0, 1.62, 0.77), (1.6, 0.46, 0.04), (-12, 0, 0)),
        box("back_window", "car_window", (0, 1.65, -1.66), (1.5, 0.36, 0.04)),
        box("grille", dark, (0, 0.98, 1.91), (1.3, 0.34, 0.04)),
        box("bumper_rear", dark, (0, 0.6, -2.05), (2.0, 0.16, 0.14)),
        box("plough_blade", ice, (0, 0.72, 2.32), (2.1, 0.5, 0.06), (-18, 0, 0)),
        box("plough_edge", dark, (0, 0.49, 2.38), (2.1, 0.06, 0.1)),
        box("plough_arm", dark, (0, 0.7, 2.06), (0.9, 0.1, 0.44)),
        box("roof_rack_front", dark, (0, 1.98, 0.4), (1.7, 0.05, 0.05)),
        box("roof_rack_back", dark, (0, 1.98, -1.3), (1.7, 0.05, 0.05)),
        box("spare_cover", ice, (0, 1.05, -2.1), (0.6, 0.6, 0.14)),
    ]
    visual_children += mirrored(lambda side, sx: [
        box("side_window_front_" + side, "car_window", (sx * 0.905, 1.64, 0.15), (0.02, 0.36, 0.9)),
        box("side_window_back_" + side, "car_window", (sx * 0.905, 1.64, -0.95), (0.02, 0.36, 1.0)),
        box("arch_front_" + side, dark, (sx * 0.96, 1.0, 1.35), (0.05, 0.08, 1.1)),
        box("arch_rear_" + side, dark, (sx * 0.96, 1.0, -1.35), (0.05, 0.08, 1.1)),
        box("door_handle_" + side, dark, (sx * 0.96, 1.15, 0.0), (0.03, 0.04, 0.14)),
        box("plough_post_" + side, dark, (sx * 0.6, 0.85, 2.0), (0.08, 0.3, 0.3)),
        rod_z("headlight_" + side, "car_headlight", (sx * 0.72, 1.05, 1.91), 0.11, 0.05),
        rod_z("fog_lamp_" + side, "car_headlight", (sx * 0.55, 2.02, 0.55), 0.08, 0.1),
        box("taillight_" + side, "car_taillight", (sx * 0.8, 1.05, -2.01), (0.14, 0.2, 0.04)),
    ])
    visual = node("visual", children=visual_children)

    def armour():
        # Teeth on the plough instead of a ram: it already pushes.
        pieces = [box("plough_tooth_%d" % i, "car_armor_rivet", (x, 0.47, 2.46), (0.12, 0.1, 0.16))
                  for i, x in enumerate((-0.9, -0.54, -0.18, 0.18, 0.54, 0.9))]
        pieces.append(box("plough_plate", "car_armor", (0, 0.74, 2.36), (2.14, 0.32, 0.04), (-18, 0, 0)))
        pieces += side_plates("armor_side", 0.975, 0.82, -0.05, 0.3, 1.5, (-0.6, -0.2, 0.2, 0.6))
        pieces += mirrored(lambda side, sx: [box("window_bar_%s_%d" % (side, i), "car_armor", (sx * 0.92, 1.64, z),
                                                 (0.03, 0.38, 0.04)) for i, z in enumerate((0.15, -0.95))])
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.95, 0.0), "tanks": [(0.3, 2.08, -0.6, -1.4), (-0.3, 2.08, -0.6, -1.4)],
            "armour": armour, "lamps": [(0.72, 1.05, 1.91), (-0.72, 1.05, 1.91)],
            "decals": [("l", (-0.962, 1.2, -0.6)), ("r", (0.962, 1.2, -0.6))], "decal_scale": (0.8, 0.24, 1),
            "fx": ((0.6, 0.55, -2.15), (0, 1.35, 1.5), (0, 0.8, 2.45)), "label": 2.5,
            "paint": (body, "#E9EEF2FF", "#DDE3E8FF")}


# --- Speedy: a low red muscle car -----------------------------------------------------------

def speedy(radius):
    body, stripe, dark = "car_speedy_body", "car_speedy_stripe", "car_speedy_dark"

    def wing(tier):
        # The rear wing grows with the tyres.
        height, chord = {"low": (0.0, 0.3), "middle": (0.18, 0.34), "top": (0.32, 0.42)}[tier]
        parts = [box("wing_blade", dark if tier == "low" else stripe, (0, height + 0.05, 0), (1.8, 0.05, chord))]
        if height:
            parts += [box("wing_strut_%s" % side, dark, (sx * 0.55, height / 2, 0), (0.05, height, 0.1))
                      for side, sx in (("r", 1), ("l", -1))]
            parts += [box("wing_end_%s" % side, body, (sx * 0.92, height + 0.1, 0), (0.04, 0.18, chord + 0.04))
                      for side, sx in (("r", 1), ("l", -1))]
        return node("wing_" + tier, (0, 1.0, -1.95), children=parts, layer=WHEEL_LAYER)

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.26}, {"width": 0.36, "grow": 0.02}, TIER_RIMS_SPEEDY,
                                          wing, track=0.86, front_z=1.45, rear_z=-1.4)
    colliders = node("colliders", children=[
        collider("collider_body", (0, 0.74, 0), (1.9, 0.5, 4.3)),
        collider("collider_cabin", (0, 1.15, -0.35), (1.6, 0.36, 1.6)),
    ])
    visual_children = [
        box("floor", "car_frame", (0, 0.5, 0), (1.5, 0.1, 4.1)),
        box("body", body, (0, 0.74, 0), (1.9, 0.42, 4.3)),
        box("hood", body, (0, 0.97, 1.2), (1.86, 0.06, 1.6), (-3, 0, 0)),
        box("hood_scoop", dark, (0, 1.06, 1.05), (0.5, 0.12, 0.6)),
        box("stripe_hood", stripe, (0, 1.005, 1.2), (0.4, 0.02, 1.6), (-3, 0, 0)),
        box("stripe_roof", stripe, (0, 1.345, -0.35), (0.4, 0.02, 1.2)),
        box("stripe_trunk", stripe, (0, 0.965, -1.6), (0.4, 0.02, 1.0)),
        box("cabin", body, (0, 1.15, -0.35), (1.6, 0.36, 1.2)),
        box("windscreen", "car_window", (0, 1.13, 0.45), (1.5, 0.08, 0.55), (-35, 0, 0)),
        box("back_window", "car_window", (0, 1.13, -1.1), (1.4, 0.06, 0.5), (28, 0, 0)),
        box("trunk", body, (0, 0.96, -1.6), (1.86, 0.04, 1.0)),
        box("grille", dark, (0, 0.74, 2.16), (1.5, 0.22, 0.03)),
        box("splitter", dark, (0, 0.52, 2.18), (1.9, 0.04, 0.2)),
        box("diffuser", dark, (0, 0.55, -2.16), (1.7, 0.14, 0.06)),
        rod_z("exhaust_r", "car_metal", (0.4, 0.55, -2.18), 0.06, 0.12),
        rod_z("exhaust_l", "car_metal", (-0.4, 0.55, -2.18), 0.06, 0.12),
    ]
    visual_children += mirrored(lambda side, sx: [
        box("side_window_" + side, "car_window", (sx * 0.805, 1.17, -0.35), (0.02, 0.26, 1.0)),
        box("side_stripe_" + side, stripe, (sx * 0.955, 0.82, 0.0), (0.02, 0.08, 3.6)),
        box("sill_" + side, dark, (sx * 0.955, 0.55, 0.0), (0.04, 0.1, 1.6)),
        box("arch_front_" + side, dark, (sx * 0.955, 0.91, 1.45), (0.04, 0.05, 0.9)),
        box("arch_rear_" + side, dark, (sx * 0.97, 0.93, -1.4), (0.06, 0.06, 1.0)),
        box("mirror_" + side, dark, (sx * 0.9, 1.08, 0.4), (0.12, 0.08, 0.12)),
        box("headlight_" + side, "car_headlight", (sx * 0.68, 0.82, 2.16), (0.34, 0.1, 0.04)),
        box("taillight_" + side, "car_taillight", (sx * 0.66, 0.84, -2.16), (0.44, 0.1, 0.04)),
    ])
    visual = node("visual", children=visual_children)

    def armour():
        pieces = ram(2.18, 0.72, 0.42, 0.4, 1.9)
        pieces += side_plates("armor_side", 0.975, 0.7, 0.0, 0.26, 1.7, (-0.6, -0.2, 0.2, 0.6))
        pieces += [box("screen_bar_%d" % i, "car_armor", (x, 1.15, 0.49), (0.04, 0.06, 0.56), (-35, 0, 0))
                   for i, x in enumerate((-0.45, 0, 0.45))]
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.33, -0.4), "tanks": [(0.5, 1.1, -1.0, -1.55), (-0.5, 1.1, -1.0, -1.55)],
            "armour": armour, "lamps": [(0.68, 0.82, 2.16), (-0.68, 0.82, 2.16)],
            "decals": [("l", (-0.962, 0.72, 0.1)), ("r", (0.962, 0.72, 0.1))], "decal_scale": (0.8, 0.26, 1),
            "fx": ((0.4, 0.55, -2.25), (0, 1.05, 1.3), (0, 0.65, 2.3)), "label": 2.0,
            "paint": (body, "#D3261EFF", "#C7241CFF")}


# --- Electric: a tall electric van with a coil on the roof ----------------------------------

def electric(radius):
    body, white, dark = "car_electric_body", "car_electric_white", "car_electric_dark"

    def cable_reel(tier):
        # The charging cable reel on the back door, fuller the better the tyres.
        turns = {"low": 2, "middle": 3, "top": 4}[tier]
        parts = [rod_z("reel_drum", dark, (0, 0, 0), 0.26, 0.1)]
        parts += [rod_z("reel_turn_%d" % i, "car_electric_bolt" if i % 2 else "car_copper", (0, 0, -0.06 - 0.03 * i),
                        0.22 - 0.02 * i, 0.03) for i in range(turns)]
        return node("cable_reel_" + tier, (0.45, 1.3, -2.05), children=parts, layer=WHEEL_LAYER)

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.26}, {"width": 0.26}, TIER_RIMS_ELECTRIC, cable_reel,
                                          front_z=1.4, rear_z=-1.35)
    colliders = node("colliders", children=[
        collider("collider_body", (0, 1.25, -0.3), (1.9, 1.3, 3.4)),
        collider("collider_nose", (0, 0.85, 1.65), (1.9, 0.5, 0.9)),
    ])
    visual_children = [
        box("floor", "car_frame", (0, 0.56, 0), (1.4, 0.14, 4.0)),
        box("skirt", white, (0, 0.74, 0), (1.9, 0.3, 4.0)),
        box("body", body, (0, 1.3, -0.3), (1.9, 1.2, 3.4)),
        box("nose", body, (0, 0.92, 1.6), (1.9, 0.5, 0.9)),
        box("windscreen", "car_window", (0, 1.45, 1.5), (1.7, 0.1, 1.0), (-50, 0, 0)),
        box("roof", white, (0, 1.93, -0.3), (1.94, 0.06, 3.44)),
        box("light_bar", "car_electric_glow", (0, 0.95, 2.06), (1.6, 0.06, 0.03)),
        box("back_door", dark, (0, 1.3, -2.01), (1.6, 1.0, 0.03)),
        box("bumper_rear", dark, (0, 0.62, -2.05), (1.9, 0.14, 0.1)),
        box("plug_flap", white, (0.96, 1.05, 1.2), (0.02, 0.18, 0.24)),
    ]
    visual_children += mirrored(lambda side, sx: [
        box("side_window_" + side, "car_window", (sx * 0.955, 1.5, 0.6), (0.02, 0.4, 0.9)),
        box("panel_line_" + side, dark, (sx * 0.955, 1.3, -0.3), (0.015, 1.0, 0.03)),
        box("glow_strip_" + side, "car_electric_glow", (sx * 0.955, 0.9, 0.0), (0.02, 0.05, 3.6)),
        # A lightning bolt down the side: three slanted strokes.
        box("bolt_top_" + side, "car_electric_bolt", (sx * 0.957, 1.55, -0.95), (0.02, 0.4, 0.1), (25, 0, 0)),
        box("bolt_mid_" + side, "car_electric_bolt", (sx * 0.957, 1.35, -0.95), (0.02, 0.08, 0.4)),
        box("bolt_low_" + side, "car_electric_bolt", (sx * 0.957, 1.15, -0.8), (0.02, 0.4, 0.1), (25, 0, 0)),
        box("headlight_" + side, "car_electric_glow", (sx * 0.7, 1.05, 2.06), (0.3, 0.08, 0.04)),
        box("taillight_" + side, "car_taillight", (sx * 0.88, 1.4, -2.01), (0.08, 0.5, 0.04)),
        box("arch_front_" + side, dark, (sx * 0.96, 1.0, 1.4), (0.04, 0.06, 1.0)),
        box("arch_rear_" + side, dark, (sx * 0.96, 1.0, -1.35), (0.04, 0.06, 1.0)),
    ])
    visual = node("visual", children=visual_children)

    def armour():
        pieces = ram(2.12, 0.9, 0.5, 0.42, 1.9)
        pieces += side_plates("armor_side", 0.975, 1.1, -0.35, 0.36, 2.4, (-1.3, -0.75, -0.2, 0.35))
        pieces += [box("screen_bar_%d" % i, "car_armor", (x, 1.48, 1.54), (0.04, 0.06, 1.02), (-50, 0, 0))
                   for i, x in enumerate((-0.5, 0, 0.5))]
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.96, -0.2), "tanks": [(0.6, 2.08, -0.9, -1.8), (-0.6, 2.08, -0.9, -1.8)],
            "armour": armour, "lamps": [(0.7, 1.05, 2.06), (-0.7, 1.05, 2.06)],
            "decals": [("l", (-0.962, 1.25, -0.3)), ("r", (0.962, 1.25, -0.3))],
            "fx": ((-0.6, 0.55, -2.1), (0, 1.3, 1.6), (0, 0.8, 2.25)), "label": 2.6,
            "paint": (body, "#1FA5A0FF", "#1D9A95FF")}


# --- Butcher: a meat van with a cold box and a flamethrower ---------------------------------

def butcher(radius):
    body, cold_box, dark, blood = "car_butcher_body", "car_butcher_box", "car_butcher_dark", "car_butcher_blood"

    def hooks(tier):
        # Meat hooks along the box's rail; more of them on better tyres.
        count = {"low": 2, "middle": 3, "top": 4}[tier]
        parts = []
        for i in range(count):
            z = -0.5 * i
            parts += [box("hook_stem_%d" % i, "car_metal", (0, -0.1, z), (0.03, 0.2, 0.03)),
                      box("hook_tip_%d" % i, "car_metal", (0, -0.21, z + 0.04), (0.03, 0.03, 0.1)),
                      piece("hook_ham_%d" % i, "sphere", blood, (0, -0.34, z + 0.04), (0.14, 0.22, 0.14))]
        return node("hooks_" + tier, (0.99, 1.5, -0.25), children=parts, layer=WHEEL_LAYER)

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.28}, {"width": 0.32, "lugs": 10}, TIER_RIMS_VETERAN,
                                          hooks, track=0.86, front_z=1.5, rear_z=-1.3)
    colliders = node("colliders", children=[
        collider("collider_chassis", (0, 0.8, 0.1), (1.9, 0.5, 4.2)),
        collider("collider_cab", (0, 1.35, 1.4), (1.8, 0.7, 1.2)),
        collider("collider_box", (0, 1.5, -0.85), (1.9, 1.2, 2.5)),
    ])
    visual_children = [
        box("frame", "car_frame", (0, 0.62, 0.1), (1.3, 0.22, 4.1)),
        box("cab_lower", body, (0, 0.95, 1.4), (1.86, 0.5, 1.3)),
        box("cab", body, (0, 1.42, 1.25), (1.8, 0.5, 1.0)),
        box("cab_roof", dark, (0, 1.7, 1.25), (1.84, 0.05, 1.04)),
        box("hood", body, (0, 1.2, 1.9), (1.8, 0.06, 0.5)),
        box("windscreen", "car_window", (0, 1.44, 1.77), (1.6, 0.4, 0.04), (-15, 0, 0)),
        box("grille", dark, (0, 0.95, 2.06), (1.4, 0.34, 0.04)),
        box("bumper_front", dark, (0, 0.64, 2.12), (2.0, 0.18, 0.14)),
        box("box", cold_box, (0, 1.5, -0.85), (1.9, 1.2, 2.5)),
        box("box_roof", "car_metal", (0, 2.12, -0.85), (1.94, 0.04, 2.54)),
        box("fridge_unit", "car_metal", (0, 2.0, 0.47), (1.1, 0.36, 0.14)),
        box("box_door", cold_box, (0, 1.5, -2.11), (1.7, 1.1, 0.03)),
        box("box_door_seam", dark, (0, 1.5, -2.125), (0.03, 1.1, 0.02)),
        box("bumper_rear", dark, (0, 0.62, -2.15), (1.9, 0.16, 0.12)),
        box("hook_rail_r", "car_metal", (0.99, 1.52, -0.75), (0.04, 0.04, 1.9)),
        box("hook_rail_l", "car_metal", (-0.99, 1.52, -0.75), (0.04, 0.04, 1.9)),
    ]
    visual_children += mirrored(lambda side, sx: [
        box("side_window_" + side, "car_window", (sx * 0.905, 1.45, 1.25), (0.02, 0.34, 0.7)),
        box("box_stripe_" + side, body, (sx * 0.955, 0.98, -0.85), (0.02, 0.12, 2.5)),
        # Splashes on the cold box that read as the butcher's trade.
        box("splash_a_" + side, blood, (sx * 0.956, 1.85, -0.3), (0.02, 0.22, 0.3), (30, 0, 0)),
        box("splash_b_" + side, blood, (sx * 0.956, 1.2, -1.7), (0.02, 0.16, 0.4), (-20, 0, 0)),
        box("splash_c_" + side, blood, (sx * 0.956, 1.6, -1.3), (0.02, 0.08, 0.14)),
        box("cleaver_blade_" + side, "car_metal", (sx * 0.957, 1.55, -0.95), (0.02, 0.34, 0.5)),
        box("cleaver_handle_" + side, dark, (sx * 0.957, 1.55, -0.5), (0.02, 0.1, 0.4)),
        rod_z("headlight_" + side, "car_headlight", (sx * 0.7, 1.0, 2.06), 0.1, 0.05),
        box("taillight_" + side, "car_taillight", (sx * 0.85, 0.86, -2.12), (0.12, 0.2, 0.04)),
        box("fender_front_" + side, dark, (sx * 0.9, 1.05, 1.5), (0.36, 0.05, 1.0)),
    ])
    visual = node("visual", children=visual_children)

    def armour():
        pieces = ram(2.19, 0.95, 0.52, 0.5, 2.0)
        # Spikes along the bumper: the butcher's knives.
        pieces += [box("knife_%d" % i, "car_metal", (x, 0.8, 2.3), (0.04, 0.08, 0.4))
                   for i, x in enumerate((-0.7, -0.35, 0, 0.35, 0.7))]
        pieces += side_plates("armor_side", 0.975, 0.84, 0.1, 0.3, 2.6, (-1.0, -0.3, 0.4, 1.1))
        pieces.append(box("armor_grille", "car_armor", (0, 0.95, 2.09), (1.44, 0.38, 0.03)))
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 2.14, -0.5), "tanks": [(0.55, 2.26, -1.05, -1.95), (-0.55, 2.26, -1.05, -1.95)],
            "armour": armour, "lamps": [(0.7, 1.0, 2.06), (-0.7, 1.0, 2.06)],
            "decals": [("l", (-0.962, 1.05, 1.4)), ("r", (0.962, 1.05, 1.4))], "decal_scale": (0.7, 0.3, 1),
            "fx": ((0.6, 0.55, -2.2), (0, 1.35, 1.9), (0, 0.8, 2.3)), "label": 2.8,
            "paint": (body, "#8E1B1BFF", "#841919FF")}


# --- Justice: a black and white pursuit car with a light bar and two guns -------------------

def justice(radius):
    body, white, dark = "car_justice_body", "car_justice_white", "car_frame"

    def push_bar(tier):
        # The bull bar on the nose, heavier with better tyres.
        rows = {"low": 1, "middle": 2, "top": 3}[tier]
        parts = [box("bar_post_%s" % side, "car_armor", (sx * 0.5, 0, 0), (0.08, 0.5, 0.08))
                 for side, sx in (("r", 1), ("l", -1))]
        parts += [box("bar_rail_%d" % i, "car_gun_dark", (0, 0.2 - 0.18 * i, 0.02), (1.3, 0.06, 0.06))
                  for i in range(rows)]
        return node("push_bar_" + tier, (0, 0.85, 2.28), children=parts, layer=WHEEL_LAYER)

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.28}, {"width": 0.3}, TIER_RIMS_VETERAN, push_bar,
                                          front_z=1.4, rear_z=-1.4)
    colliders = node("colliders", children=[
        collider("collider_body", (0, 0.82, 0), (1.9, 0.56, 4.4)),
        collider("collider_cabin", (0, 1.35, -0.3), (1.7, 0.5, 1.9)),
    ])
    visual_children = [
        box("floor", "car_frame", (0, 0.56, 0), (1.4, 0.12, 4.3)),
        box("body", body, (0, 0.82, 0), (1.9, 0.52, 4.4)),
        box("hood", body, (0, 1.1, 1.45), (1.86, 0.06, 1.4)),
        box("trunk", body, (0, 1.1, -1.75), (1.86, 0.06, 0.9)),
        box("cabin", white, (0, 1.35, -0.3), (1.7, 0.46, 1.5)),
        box("roof", white, (0, 1.6, -0.3), (1.72, 0.05, 1.5)),
        box("windscreen", "car_window", (0, 1.34, 0.62), (1.6, 0.06, 0.6), (-40, 0, 0)),
        box("back_window", "car_window", (0, 1.34, -1.2), (1.5, 0.06, 0.5), (35, 0, 0)),
        box("grille", dark, (0, 0.85, 2.21), (1.2, 0.22, 0.03)),
        box("bumper_front", dark, (0, 0.6, 2.22), (1.95, 0.14, 0.12)),
        box("bumper_rear", dark, (0, 0.6, -2.22), (1.95, 0.14, 0.12)),
        box("light_bar", dark, (0, 1.655, -0.1), (1.3, 0.06, 0.26)),
        box("siren_red", "car_justice_siren_red", (0.35, 1.72, -0.1), (0.56, 0.1, 0.22)),
        box("siren_blue", "car_justice_siren_blue", (-0.35, 1.72, -0.1), (0.56, 0.1, 0.22)),
        box("antenna", dark, (-0.6, 1.45, -1.9), (0.02, 0.6, 0.02)),
    ]
    visual_children += mirrored(lambda side, sx: [
        box("door_white_" + side, white, (sx * 0.955, 0.86, -0.2), (0.02, 0.42, 1.8)),
        box("side_window_" + side, "car_window", (sx * 0.855, 1.38, -0.3), (0.02, 0.3, 1.2)),
        box("pillar_" + side, dark, (sx * 0.86, 1.38, -0.3), (0.03, 0.32, 0.06)),
        box("door_line_" + side, dark, (sx * 0.957, 0.86, -0.3), (0.015, 0.42, 0.03)),
        box("arch_front_" + side, dark, (sx * 0.96, 1.0, 1.4), (0.04, 0.06, 1.0)),
        box("arch_rear_" + side, dark, (sx * 0.96, 1.0, -1.4), (0.04, 0.06, 1.0)),
        box("spotlight_" + side, "car_metal", (sx * 0.9, 1.45, 0.45), (0.1, 0.1, 0.16)),
        box("headlight_" + side, "car_headlight", (sx * 0.7, 0.92, 2.21), (0.3, 0.12, 0.04)),
        box("taillight_" + side, "car_taillight", (sx * 0.7, 0.92, -2.21), (0.36, 0.12, 0.04)),
    ])
    visual = node("visual", children=visual_children)

    def armour():
        pieces = ram(2.32, 0.74, 0.44, 0.44, 1.9)
        pieces += side_plates("armor_side", 0.975, 0.8, 0.0, 0.3, 2.2, (-0.8, -0.3, 0.2, 0.7))
        pieces += [box("screen_bar_%d" % i, "car_armor", (x, 1.36, 0.66), (0.04, 0.06, 0.62), (-40, 0, 0))
                   for i, x in enumerate((-0.5, 0, 0.5))]
        pieces.append(box("armor_trunk", "car_armor", (0, 1.14, -1.75), (1.7, 0.04, 0.8)))
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0.35, 1.63, -0.65), "gun_2": (-0.35, 1.63, -0.65),
            "tanks": [(0.55, 1.25, -1.35, -2.05), (-0.55, 1.25, -1.35, -2.05)],
            "armour": armour, "lamps": [(0.7, 0.92, 2.21), (-0.7, 0.92, 2.21)],
            "decals": [("l", (-0.962, 0.82, 1.3)), ("r", (0.962, 0.82, 1.3))], "decal_scale": (0.7, 0.3, 1),
            "fx": ((0.5, 0.55, -2.3), (0, 1.25, 1.5), (0, 0.75, 2.4)), "label": 2.3,
            "paint": (body, "#1E2226FF", "#1B1F22FF")}


# --- Halloween: a purple hearse with a pumpkin on the roof ----------------------------------

def halloween(radius):
    body, trim, dark, curtain = "car_halloween_body", "car_halloween_trim", "car_halloween_dark", \
        "car_halloween_curtain"

    def candles(tier):
        # Candles along the coffin deck; more flames on better tyres.
        count = {"low": 1, "middle": 2, "top": 3}[tier]
        parts = []
        for i in range(count):
            z = -0.35 * i
            parts += [piece("candle_%d" % i, "cylinder", "car_butcher_box", (0, 0.08, z), (0.07, 0.16, 0.07)),
                      piece("candle_flame_%d" % i, "sphere", "car_pilot_flame", (0, 0.2, z), (0.05, 0.08, 0.05))]
        return node("candles_" + tier, (0.7, 1.87, -0.2), children=parts, layer=WHEEL_LAYER)

    wheel_groups, wheel_refs = wheel_sets(radius, {"width": 0.26}, {"width": 0.28}, TIER_RIMS_HALLOWEEN, candles,
                                          front_z=1.5, rear_z=-1.45)
    colliders = node("colliders", children=[
        collider("collider_body", (0, 0.82, 0), (1.9, 0.56, 4.6)),
        collider("collider_cabin", (0, 1.45, -0.55), (1.8, 0.7, 3.0)),
    ])
    visual_children = [
        box("floor", "car_frame", (0, 0.56, 0), (1.4, 0.12, 4.5)),
        box("body", body, (0, 0.82, 0), (1.9, 0.52, 4.6)),
        box("hood", body, (0, 1.1, 1.65), (1.86, 0.06, 1.3)),
        box("cabin", body, (0, 1.45, -0.55), (1.8, 0.7, 3.0)),
        box("roof", dark, (0, 1.83, -0.55), (1.84, 0.06, 3.04)),
        box("roof_trim", trim, (0, 1.87, -0.55), (1.6, 0.02, 2.8)),
        box("windscreen", "car_window", (0, 1.45, 1.0), (1.6, 0.06, 0.76), (-55, 0, 0)),
        box("grille", dark, (0, 0.86, 2.31), (1.3, 0.3, 0.03)),
        box("grille_trim", trim, (0, 1.03, 2.31), (1.34, 0.04, 0.04)),
        box("bumper_front", trim, (0, 0.6, 2.32), (1.95, 0.12, 0.1)),
        box("bumper_rear", trim, (0, 0.6, -2.32), (1.95, 0.12, 0.1)),
        box("back_door", dark, (0, 1.3, -2.06), (1.6, 0.9, 0.03)),
        piece("pumpkin", "sphere", trim, (0, 2.05, -1.55), (0.56, 0.44, 0.56)),
        box("pumpkin_stem", "car_pumpkin_stem", (0, 2.3, -1.55), (0.06, 0.12, 0.06), (0, 0, 12)),
        box("pumpkin_eye_r", "car_pilot_flame", (0.12, 2.1, -1.28), (0.1, 0.08, 0.02)),
        box("pumpkin_eye_l", "car_pilot_flame", (-0.12, 2.1, -1.28), (0.1, 0.08, 0.02)),
        box("pumpkin_mouth", "car_pilot_flame", (0, 1.98, -1.28), (0.26, 0.05, 0.02)),
    ]
    visual_children += mirrored(lambda side, sx: [
        box("door_window_" + side, "car_window", (sx * 0.905, 1.5, 0.35), (0.02, 0.38, 0.8)),
        # The long hearse windows with drawn curtains.
        box("rear_window_" + side, "car_window", (sx * 0.905, 1.5, -1.05), (0.02, 0.38, 1.6)),
        box("curtain_a_" + side, curtain, (sx * 0.91, 1.5, -0.45), (0.02, 0.4, 0.3)),
        box("curtain_b_" + side, curtain, (sx * 0.91, 1.5, -1.65), (0.02, 0.4, 0.3)),
        box("landau_bar_" + side, trim, (sx * 0.91, 1.48, -1.95), (0.03, 0.06, 0.5), (-25, 0, 0)),
        box("side_trim_" + side, trim, (sx * 0.955, 0.86, 0.0), (0.02, 0.05, 4.2)),
        box("arch_front_" + side, dark, (sx * 0.96, 1.0, 1.5), (0.04, 0.06, 1.0)),
        box("arch_rear_" + side, dark, (sx * 0.96, 1.0, -1.45), (0.04, 0.06, 1.0)),
        rod_z("headlight_" + side, "car_headlight", (sx * 0.7, 0.92, 2.31), 0.1, 0.04),
        box("taillight_" + side, "car_taillight", (sx * 0.8, 0.9, -2.31), (0.16, 0.2, 0.04)),
    ])
    visual = node("visual", children=visual_children)

    def armour():
        pieces = ram(2.37, 0.8, 0.45, 0.42, 1.9)
        pieces += side_plates("armor_side", 0.975, 0.8, 0.0, 0.3, 2.4, (-0.9, -0.3, 0.3, 0.9))
        # Bone-like bars over the hearse windows.
        pieces += mirrored(lambda side, sx: [box("window_bar_%s_%d" % (side, i), "car_armor", (sx * 0.92, 1.5, z),
                                                 (0.03, 0.42, 0.05)) for i, z in enumerate((0.35, -0.75, -1.35))])
        return pieces

    return {"base": [colliders, visual] + wheel_groups, "wheels": wheel_refs, "visual": visual["id"],
            "gun": (0, 1.86, 0.1), "tanks": [(1.02, 0.62, 0.8, -0.7), (-1.02, 0.62, 0.8, -0.7)],
            "armour": armour, "lamps": [(0.7, 0.92, 2.31), (-0.7, 0.92, 2.31)],
            "decals": [("l", (-0.962, 0.82, 0.3)), ("r", (0.962, 0.82, 0.3))], "decal_scale": (0.7, 0.3, 1),
            "fx": ((0.5, 0.55, -2.4), (0, 1.25, 1.7), (0, 0.75, 2.5)), "label": 2.5,
            "paint": (body, "#2D2140FF", "#2A1F3BFF")}


# --- effects --------------------------------------------------------------------------------

def effect_root(name, components, children=()):
    o = {"name": name, "id": ids.new(), "active": True,
         "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
         "components": list(components)}
    if children:
        o["children"] = list(children)
    return o


def explosion(name, duration, speed, size, rate, light_range):
    ids.next = 1
    root_id = ids.new()
    root = effect_root(name, [particles(False, False, duration, duration, speed, size, "#FF8A1EFF", rate)], [
        node("flash", (0, 0.5, 0), active=False, layer=0,
             components=[point_light("#FFB040FF", 3, light_range)]),
        node("sparks", layer=0,
             components=[particles(False, False, duration, duration * 0.8, speed * 1.6, size * 0.15, "#FFE27AFF",
                                   rate * 0.5)]),
        node("smoke", (0, 0.3, 0), layer=0,
             components=[particles(False, False, duration, duration * 2, speed * 0.3, size * 1.3, "#3C3836B0",
                                   rate * 0.4)]),
    ])
    root["id"] = root_id
    return root


def simple_effect(name, duration, lifetime, speed, size, color, rate, loop=False, children=()):
    ids.next = 1
    root_id = ids.new()
    root = effect_root(name, [particles(False, loop, duration, lifetime, speed, size, color, rate)], children)
    root["id"] = root_id
    return root


def child_particles(name, duration, lifetime, speed, size, color, rate):
    return node(name, layer=0, components=[particles(False, False, duration, lifetime, speed, size, color, rate)])


def effect_templates():
    out = [
        explosion("fx_expl_big", 1.0, 6, 1.6, 120, 8),
        explosion("fx_expl_very_small_fast", 0.3, 3, 0.4, 80, 2.5),
        explosion("fx_expl_very_big_fast", 0.5, 9, 2.4, 200, 10),
        explosion("fx_expl_plus_small", 0.6, 4, 0.8, 90, 4),
        explosion("fx_expl_plus_big", 0.8, 7, 1.8, 150, 7),
        simple_effect("fx_wheels_dust", 1, 0.8, 1.2, 0.45, "#C29E6BFF", 20, loop=True),
        simple_effect("fx_bullet_impact_ground", 0.3, 0.5, 2.5, 0.25, "#9C7B55FF", 80,
                      children=[child_particles("chips", 0.3, 0.4, 4, 0.06, "#5E4A33FF", 60)]),
        simple_effect("fx_water_splash", 0.5, 0.8, 4, 0.3, "#A8D8F0CC", 120,
                      children=[child_particles("foam", 0.5, 1.0, 1, 0.5, "#EAF6FFB0", 40)]),
        simple_effect("fx_wood_box_smoke", 0.6, 1.2, 1.5, 0.7, "#A89C8CB0", 60,
                      children=[child_particles("splinters", 0.4, 0.9, 5, 0.12, "#8B6B47FF", 50)]),
        simple_effect("fx_pumpkin_crush", 0.4, 0.9, 4, 0.22, "#E8761CFF", 90,
                      children=[child_particles("seeds", 0.4, 0.7, 3, 0.06, "#F3E3B0FF", 50)]),
        simple_effect("fx_blood_small", 0.3, 0.6, 2.5, 0.15, "#6B0F0FFF", 60),
        simple_effect("fx_blood_big", 0.5, 0.9, 4, 0.3, "#6B0F0FFF", 140,
                      children=[child_particles("drops", 0.5, 1.1, 6, 0.08, "#4E0A0AFF", 60)]),
    ]
    ids.next = 1
    root_id = ids.new()
    # The car shows and hides the whole flare per shot, its light with it.
    flare = effect_root("fx_gun_muzzleflare", [particles(False, False, 0.08, 0.06, 2, 0.35, "#FFD45AFF", 200)],
                        [node("flash", layer=0, components=[point_light("#FFC860FF", 2, 3)])])
    flare["id"] = root_id
    out.append(flare)

    ids.next = 1
    root_id = ids.new()
    # A short bright streak with a spark spray, flown along the shot by objDestructorTrail.
    trail = effect_root("fx_bullet_trail", [particles(False, False, 0.2, 0.12, 40, 0.06, "#FFF1B5FF", 100),
                                            {"$type": "objDestructorTrail", "$id": ids.new(), "timeToDestruct": 0.4}],
                        [piece("streak", "box", "fx_bullet_streak", (0, 0, 0), (0.04, 0.04, 0.9), layer=0)])
    trail["id"] = root_id
    out.append(trail)

    ids.next = 1
    root_id = ids.new()
    # The projector looks down from above the car; the blob lies flat on the ground under it.
    projector = effect_root("fx_projector", [{"$type": "Projector", "$id": ids.new(), "fieldOfView": 40,
                                              "aspectRatio": 1.9, "farClipPlane": 10}],
                            [node("blob_shadow", (0, 0, 1.95), scale=(2.0, 4.2, 1), layer=0,
                                  components=[renderer("quad", "fx_blob_shadow")])])
    projector["id"] = root_id
    projector["transform"]["rotation"] = [90, 0, 0]
    out.append(projector)

    ids.next = 1
    root_id = ids.new()
    sun = effect_root("fx_directional_light_shadows", [{"$type": "Light", "$id": ids.new(), "type": "Directional",
                                                        "color": "#FFF4E0FF", "intensity": 1, "shadows": True}])
    sun["id"] = root_id
    sun["transform"]["rotation"] = [50, -30, 0]
    out.append(sun)

    ids.next = 1
    root_id = ids.new()
    label = effect_root("fx_hp_damage", [{"$type": "TextMesh", "$id": ids.new(), "text": "-10", "characterSize": 0.08,
                                          "anchor": "MiddleCenter", "alignment": "Center", "color": "#E02020FF"}])
    label["id"] = root_id
    out.append(label)
    return out


# Every car by its template name, in roster order.
LOOKS = {"Veteran": veteran, "Peacemaker": peacemaker, "Slogger": slogger, "Snowstorm": snowstorm, "Speedy": speedy,
         "Electric": electric, "Butcher": butcher, "Justice": justice, "Halloween": halloween,
         "HarvesterVR1": harvester}


def as_text(data):
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"


def outputs():
    """Every file the tool makes, as {path under the content folder: text}."""
    files = {}
    for name, (shader, color, *more) in MATERIALS.items():
        files["materials/%s.json" % name] = as_text({"shader": shader, "color": color, **(more[0] if more else {})})
    files["materials/%s.json" % DECAL_MATERIAL] = as_text(
        {"shader": "transparent", "color": "#FFFFFFFF", "mainTexture": DECAL_TEXTURES[0]})
    for c in (assemble(name, look) for name, look in LOOKS.items()):
        files["templates/%s.json" % c["name"]] = as_text(c)
    for e in effect_templates():
        files["templates/%s.json" % e["name"]] = as_text(e)
    return files


def main(argv=None):
    args = parse_args("The player cars, their materials and the effect templates.", argv, CONTENT)
    files = outputs()
    code = write_or_check(files, args.content, args.check, "gen_cars", "the car tables",
                          "tools/content/gen_cars.py")
    if code != 0 or args.check:
        return code
    templates = sum(1 for relative in files if relative.startswith("templates/"))
    print("wrote %d cars, %d effects, %d materials" % (len(LOOKS), templates - len(LOOKS), len(files) - templates))
    return 0


if __name__ == "__main__":
    sys.exit(main())
