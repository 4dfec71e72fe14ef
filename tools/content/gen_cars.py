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

Run after changing the tables:  python3 tools/content/gen_cars.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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
# Dearer cars are heavier, stronger and faster; the Slogger trades top speed for pull.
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
    "Speedy": {"mass": 165, "torque": 740, "max_speed": 150, "radius": 0.4, "travel": 0.2, "springs": 8100,
               "dampers": 850, "wheel_weight": 7, "nitro_power": 9, "max_nitro": 7500, "fuel": (1300, 3600),
               "max_ammo": 45},
    "Electric": {"mass": 200, "torque": 880, "max_speed": 156, "radius": 0.45, "travel": 0.25, "springs": 7900,
                 "dampers": 920, "wheel_weight": 9, "nitro_power": 9, "max_nitro": 8000, "fuel": (1400, 3800),
                 "max_ammo": 50},
    "Butcher": {"mass": 230, "torque": 1010, "max_speed": 162, "radius": 0.48, "travel": 0.27, "springs": 8400,
                "dampers": 1030, "wheel_weight": 11, "nitro_power": 9.5, "max_nitro": 8000, "fuel": (1400, 4000),
                "max_ammo": 50},
    "Justice": {"mass": 210, "torque": 990, "max_speed": 172, "radius": 0.46, "travel": 0.25, "springs": 8300,
                "dampers": 960, "wheel_weight": 10, "nitro_power": 10, "max_nitro": 8500, "fuel": (1500, 4200),
                "max_ammo": 50},
}


class Ids:
    def __init__(self):
        self.next = 1

    def new(self):
        self.next += 1
        return self.next - 1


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


def write(relative, data):
    with open(os.path.join(ROOT, relative), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# Every car by its template name, in roster order.
LOOKS = {"Veteran": veteran, "HarvesterVR1": harvester}


def main():
    for name, (shader, color, *more) in MATERIALS.items():
        write("content/materials/%s.json" % name, {"shader": shader, "color": color, **(more[0] if more else {})})
    write("content/materials/%s.json" % DECAL_MATERIAL,
          {"shader": "transparent", "color": "#FFFFFFFF", "mainTexture": DECAL_TEXTURES[0]})
    cars = [assemble(name, look) for name, look in LOOKS.items()]
    for c in cars:
        write("content/templates/%s.json" % c["name"], c)
    fx = effect_templates()
    for e in fx:
        write("content/templates/%s.json" % e["name"], e)
    print("wrote %d cars, %d effects, %d materials" % (len(cars), len(fx), len(MATERIALS) + 1))


if __name__ == "__main__":
    main()
