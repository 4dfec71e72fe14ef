#!/usr/bin/env python3
"""Writes the winter and halloween props and the transport road's falling canister: their templates
(content/templates/prop_*.json), materials (content/materials/prop_*.json) and clips
(content/anim/*.json).

    python3 tools/content/gen_props.py                  write every file into content/
    python3 tools/content/gen_props.py --content DIR    read and write another content folder
    python3 tools/content/gen_props.py --check          exit 1 naming each committed file that is stale

The tags and layers are the ones the car's hit logic reads ("ice_crystal", "snow_man", "bat" on
the Triggers and Props layers). Run after changing the tables and commit what it writes; a test
runs --check.
"""
import os
import sys

from gen_set_pieces import Builder, ref, text
from generated_files import parse_args, write_or_check

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
L_DEFAULT, L_PROPS, L_TRIGGERS, L_BACKGROUND = 0, 13, 14, 17

MATERIALS = {
    "prop_ice": ("transparent", "#A8DDF2C8"),
    "prop_ice_deep": ("transparent", "#6FB6DDD0"),
    "prop_snow": ("lit", "#F1F4F7FF"),
    "prop_snow_shade": ("lit", "#CBD5DEFF"),
    "prop_coal": ("lit", "#25262AFF"),
    "prop_carrot": ("lit", "#E0782AFF"),
    "prop_scarf": ("lit", "#B83A3AFF"),
    "prop_witch_cloak": ("unlit", "#1C1426FF"),
    "prop_witch_broom": ("unlit", "#5A3B20FF"),
    "prop_canister_red": ("lit", "#B8322AFF"),
    "prop_canister_cap": ("lit", "#3C4146FF"),
    "prop_debris_wood": ("lit", "#7A5430FF"),
}

STEAM = "#E8F2F8B0"
SNOW_PUFF = "#F4F7FAD0"


def ice_crystal():
    """A cluster of ice shards: solid to the car (Triggers layer, "ice_crystal"), melted by the flame."""
    b = Builder()
    shards, angles = [], []
    for i, (x, z, h, tilt) in enumerate(((0, 0, 2.6, 0), (0.5, 0.6, 1.8, 18), (-0.4, -0.5, 2.0, -15),
                                         (0.2, -0.8, 1.3, 25))):
        shard = b.node("shard_%d" % (i + 1), (x, h / 2, z), rot=(tilt, 45 * i, tilt / 2), scale=(0.5, h, 0.5),
                       comps=[b.comp("MeshRenderer", mesh="box", material="prop_ice" if i % 2 else "prop_ice_deep")],
                       layer=L_PROPS)
        shards.append(shard)
        angles.append(4 + 3 * i)
    smoke = b.particles("steam", (0, 1, 0), STEAM, 14, 1.6, 1.2, 1.2, rot=(0, 0, 0))
    crystal = b.comp("IceCrystal", parts=[ref(s) for s in shards], angles=angles, smoke=ref(smoke))
    crystal["$enabled"] = False
    col = b.comp("BoxCollider", size=[1.6, 2.6, 1.6], center=[0, 1.3, 0])
    return b.node("prop_ice_crystal", comps=[col, crystal], children=shards + [smoke], layer=L_TRIGGERS,
                  tag="ice_crystal")


def snowman():
    """Three balls of snow, a hat and a carrot nose; smashed or melted, the balls fly apart."""
    b = Builder()
    pieces = []
    for i, (y, r) in enumerate(((0.55, 1.1), (1.45, 0.8), (2.1, 0.55))):
        comps = [b.comp("MeshRenderer", mesh="sphere", material="prop_snow" if i != 1 else "prop_snow_shade"),
                 b.comp("SphereCollider", radius=0.5),
                 b.comp("Rigidbody", mass=4, isKinematic=False, useGravity=True)]
        pieces.append(b.node("ball_%d" % (i + 1), (0, y, 0), scale=(r, r, r), comps=comps, layer=L_PROPS))
    pieces[2]["children"] = [
        b.mesh("nose", "cylinder", "prop_carrot", (0.55, 0, 0), (0.12, 0.5, 0.12), rot=(0, 0, 90)),
        b.mesh("eye_1", "sphere", "prop_coal", (0.42, 0.15, 0.16), (0.12, 0.12, 0.12)),
        b.mesh("eye_2", "sphere", "prop_coal", (0.42, 0.15, -0.16), (0.12, 0.12, 0.12)),
        b.mesh("hat", "cylinder", "prop_coal", (0, 0.55, 0), (0.7, 0.5, 0.7)),
    ]
    pieces[1]["children"] = [b.mesh("scarf", "cylinder", "prop_scarf", (0, 0.42, 0), (0.95, 0.12, 0.95))]
    smoke = b.particles("snow_puff", (0, 1.3, 0), SNOW_PUFF, 0, 1.2, 2.5, 1, loop=False, burst=30)
    col = b.comp("BoxCollider", isTrigger=True, size=[1.4, 2.6, 1.4], center=[0, 1.3, 0])
    sm = b.comp("SnowMan", trans=[ref(p) for p in pieces], start_scale=[[1, 1, 1]] * 3, smoke=ref(smoke),
                col=ref(col), rigs=[ref(p["components"][2]) for p in pieces])
    sm["$enabled"] = False
    return b.node("prop_snowman", comps=[col, sm], children=pieces + [smoke], layer=L_TRIGGERS, tag="snow_man")


def bat_hanging():
    """A bat hanging upside down from a branch: it flutters once seen and drops away when hit."""
    b = Builder()
    wings = [b.node("wing_%s" % side, (x * 0.08, 0.05, 0), children=[
        b.mesh("skin", "box", "prop_witch_cloak", (x * 0.2, 0, 0), (0.4, 0.18, 0.02), rot=(0, 0, x * 10))])
        for side, x in (("l", -1), ("r", 1))]
    anim = b.comp("Animation", clips=["bat_idle", "bat_fly"], clip="bat_idle", playAutomatically=False)
    anim["$enabled"] = False
    col = b.comp("BoxCollider", isTrigger=True, size=[0.8, 0.6, 0.8], center=[0, 0, 0])
    col["$enabled"] = False
    # On the body's own mesh: being seen is told to the object that is drawn.
    rest = b.comp("TheBatOnVisible", anim=ref(anim), col=ref(col))
    body = b.node("bat_body", rot=(180, 90, 0), children=[
        b.mesh("body", "sphere", "prop_witch_cloak", (0, 0, 0), (0.16, 0.22, 0.16), comps=[rest]),
        b.mesh("head", "sphere", "prop_witch_cloak", (0, 0.13, 0.04), (0.11, 0.11, 0.11)),
    ] + wings)
    flight = b.comp("TheBat", anim=ref(anim))
    flight["$enabled"] = False
    hanger = b.node("bat", (0, 3.2, 0), rot=(180, 0, 0), comps=[anim, col, flight], children=[body],
                    layer=L_TRIGGERS, tag="bat")
    branch = b.mesh("branch", "cylinder", "prop_debris_wood", (0, 3.45, 0), (0.12, 1.6, 0.12), rot=(0, 0, 90),
                    layer=L_BACKGROUND)
    return b.node("prop_bat_hanging", children=[branch, hanger], layer=L_DEFAULT)


def moon_witch():
    """The moon far behind the road with the witch that crosses it (its positions local to the moon)."""
    b = Builder()
    witch_body = b.node("figure", children=[
        b.mesh("broom", "box", "prop_witch_broom", (0, 0, 0), (0.5, 0.02, 0.03)),
        b.mesh("cloak", "box", "prop_witch_cloak", (0.02, 0.05, 0), (0.1, 0.1, 0.05), rot=(0, 0, 20)),
        b.mesh("hat", "box", "prop_witch_cloak", (0.03, 0.13, 0), (0.05, 0.08, 0.04), rot=(0, 0, -15)),
    ])
    witch = b.node("witch", (-0.43, 0.97, 0.5), rot=(0, 180, 0), comps=[b.comp("MoonWitch")], children=[witch_body])
    moon = b.node("moon", (0, 0, 0), rot=(0, 90, 0), scale=(40, 40, 40), children=[
        b.mesh("disc", "sphere", "prop_snow", (-0.2, 1.05, 0.6), (0.4, 0.4, 0.05)),
        witch,
    ])
    return b.node("prop_moon_witch", children=[moon], layer=L_BACKGROUND)


def fuel_canister():
    """A red canister dropped onto the transport road: it bursts where it meets the road."""
    b = Builder()
    parts = [
        b.mesh("can", "box", "prop_canister_red", (0, 0, 0), (0.4, 0.6, 0.28)),
        b.mesh("cap", "cylinder", "prop_canister_cap", (0.1, 0.36, 0), (0.1, 0.08, 0.1)),
        b.mesh("handle", "box", "prop_canister_cap", (-0.06, 0.34, 0), (0.18, 0.05, 0.05)),
    ]
    comps = [b.comp("BoxCollider", size=[0.4, 0.7, 0.3]), b.comp("Rigidbody", mass=6),
             b.comp("FuelCanisterObstacle")]
    return b.node("prop_fuel_canister_falling", comps=comps, children=parts, layer=L_PROPS, tag="Canister")


def floating_debris():
    """Planks and a crate bobbing on water (a water tile lists them to put them back on recycling)."""
    b = Builder()
    parts = []
    for i, (x, z, s) in enumerate(((-14, 0, (2.4, 0.2, 0.5)), (-20, 6, (1, 1, 1)), (-11, 12, (3, 0.2, 0.6)))):
        parts.append(b.node("debris_%d" % (i + 1), (x, 0.1, z), rot=(0, 30 * i, 0), scale=s,
                            comps=[b.comp("MeshRenderer", mesh="box", material="prop_debris_wood"),
                                   b.comp("FloatingObject")], layer=L_BACKGROUND))
    return b.node("prop_floating_debris", children=parts, layer=L_BACKGROUND)


def clips():
    wing = lambda path, sign, lo, hi, t: {"path": path, "property": "localRotation",
                                          "keys": [[0, 0, 0, sign * lo], [t / 2, 0, 0, sign * hi], [t, 0, 0, sign * lo]]}
    return {
        "bat_idle": {"length": 1.2, "wrap": "loop", "curves": [
            wing("bat_body/wing_l", 1, 60, 80, 1.2), wing("bat_body/wing_r", -1, 60, 80, 1.2),
            {"path": "bat_body", "property": "localPosition", "keys": [[0, 0, 0, 0], [0.6, 0, -0.03, 0],
                                                                       [1.2, 0, 0, 0]]}]},
    }


def templates():
    return {
        "prop_ice_crystal": ice_crystal(),
        "prop_snowman": snowman(),
        "prop_bat_hanging": bat_hanging(),
        "prop_moon_witch": moon_witch(),
        "prop_fuel_canister_falling": fuel_canister(),
        "prop_floating_debris": floating_debris(),
    }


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
    args = parse_args("Winter, halloween and transport prop templates, materials and clips.", argv, CONTENT)
    return write_or_check(files(), args.content, args.check, "gen_props", "the prop tables",
                          "tools/content/gen_props.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
