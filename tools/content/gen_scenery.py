#!/usr/bin/env python3
"""Writes the scrolling scenery of every landscape: for desert, city, forest, winter and halloween a
ground strip tile, a mountain strip tile and a sky tile (content/templates/bg_<landscape>_*.json,
each a MoveBackground) with their materials (content/materials/bg_*.json).

    python3 tools/content/gen_scenery.py                  write every file into content/
    python3 tools/content/gen_scenery.py --content DIR    read and write another content folder
    python3 tools/content/gen_scenery.py --check          exit 1 naming each committed file that is stale

A level places each tile once, at z -28 (the first place of its strip when the car stands at 0) and
on the far side of the road; the first tile clones the rest of its strip. Every tile is centred on its
own position along z, so a strip of n tiles of length L covers n x L metres around the car. Ground
tiles stand still (speed 0, three of 280 m); mountains follow half the car's movement (seven of 160 m: the race camera looks far ahead);
the sky follows it whole. Run after changing the tables and commit what it writes; a test runs --check.
"""
import os
import random
import sys

from gen_set_pieces import Builder, text
from generated_files import parse_args, write_or_check

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
L_BACKGROUND = 17
GROUND_LENGTH, GROUND_PARTS = 280, 3
MOUNTAIN_LENGTH, MOUNTAIN_PARTS, MOUNTAIN_SPEED = 160, 7, 0.5
# The ridge is seen far wider than the ground: it starts a tile further back and is recycled later.
MOUNTAIN_START, MOUNTAIN_RECYCLE = -188, 120

# landscape: ground, ground detail, far ground, mountain, mountain shade, peak, sky, props shape, props colour, landmark
LANDSCAPES = {
    "desert": {"ground": "#D8B878", "detail": "#C49A5C", "far": "#CDA66B", "mountain": "#B07A3A",
               "shade": "#8E5F2E", "peak": "#C98F4C", "sky": "#9DB9CC", "prop": ("cylinder", "#5E7A3A"),
               "landmark": "#8A6A48"},
    "city": {"ground": "#55585C", "detail": "#3E4144", "far": "#6A6C6E", "mountain": "#8A4A3A",
             "shade": "#5E3A30", "peak": "#F0A040", "sky": "#9A9A8C", "prop": ("box", "#7A7C80"),
             "landmark": "#C8A050"},
    "forest": {"ground": "#4F6B34", "detail": "#6A4A30", "far": "#40582C", "mountain": "#2F4A2A",
               "shade": "#253C22", "peak": "#51704A", "sky": "#A9B8B0", "prop": ("sphere", "#2F4A2A"),
               "landmark": "#6A4A30"},
    "winter": {"ground": "#F1F4F7", "detail": "#CBD5DE", "far": "#E2E8EE", "mountain": "#7A7E84",
               "shade": "#5E6268", "peak": "#F6F8FA", "sky": "#C8D8E8", "prop": ("box", "#A8D0E0"),
               "landmark": "#7A7E84"},
    "halloween": {"ground": "#3A3444", "detail": "#2A2532", "far": "#443C52", "mountain": "#2E2540",
                  "shade": "#221B30", "peak": "#4A3E60", "sky": "#2E2540", "prop": ("sphere", "#E07A20"),
                  "landmark": "#F2E8C0"},
}


def materials():
    out = {}
    for name, p in LANDSCAPES.items():
        for key in ("ground", "detail", "far", "mountain", "shade", "peak", "landmark"):
            out["bg_%s_%s" % (name, key)] = ("lit", p[key] + "FF")
        out["bg_%s_sky" % name] = ("unlit", p["sky"] + "FF")
        out["bg_%s_prop" % name] = ("lit", p["prop"][1] + "FF")
    return out


def ground(name):
    """A band of ground behind the road, 280 m long, with scattered details and a landmark."""
    b = Builder()
    rnd = random.Random("ground-" + name)
    shape = LANDSCAPES[name]["prop"][0]
    parts = [
        b.mesh("band", "box", "bg_%s_ground" % name, (-33, -0.55, 0), (54, 1, GROUND_LENGTH), layer=L_BACKGROUND),
        b.mesh("front_band", "box", "bg_%s_detail" % name, (30, -1.2, 0), (48, 1, GROUND_LENGTH), layer=L_BACKGROUND),
    ]
    for i in range(10):
        z = -GROUND_LENGTH / 2 + 14 + i * 26 + rnd.uniform(-6, 6)
        x = rnd.uniform(-40, -12)
        s = rnd.uniform(1.2, 2.6)
        parts.append(b.mesh("detail_%d" % (i + 1), shape, "bg_%s_prop" % name, (round(x, 2), s / 2, round(z, 2)),
                            (round(s * 0.8, 2), round(s, 2), round(s * 0.8, 2)), layer=L_BACKGROUND))
    landmark = b.node("landmark", (-34, 0, 20), children=[
        b.mesh("base", "box", "bg_%s_landmark" % name, (0, 4, 0), (6, 8, 6), layer=L_BACKGROUND),
        b.mesh("top", "box", "bg_%s_landmark" % name, (0, 9, 0), (3, 2, 3), rot=(0, 45, 0), layer=L_BACKGROUND),
    ], layer=L_BACKGROUND)
    parts.append(landmark)
    tile = b.comp("MoveBackground", type="ground", speed=0, is_constructor=True, length=GROUND_LENGTH,
                  max_parts=GROUND_PARTS, additional_object={"ref": landmark["id"]})
    return b.node("bg_%s_ground" % name, comps=[tile], children=parts, layer=L_BACKGROUND)


def mountain(name):
    """A ridge of peaks far behind the road, 160 m of it per tile; it follows half the car's way."""
    b = Builder()
    rnd = random.Random("mountain-" + name)
    parts = [b.mesh("foot", "box", "bg_%s_shade" % name, (0, 3, 0), (60, 8, MOUNTAIN_LENGTH), layer=L_BACKGROUND)]
    for i in range(5):
        z = -MOUNTAIN_LENGTH / 2 + 16 + i * 32 + rnd.uniform(-5, 5)
        h = rnd.uniform(22, 46)
        w = rnd.uniform(26, 40)
        parts.append(b.mesh("peak_%d" % (i + 1), "box", "bg_%s_mountain" % name if i % 2 else "bg_%s_shade" % name,
                            (round(rnd.uniform(-10, 10), 2), round(h * 0.35, 2), round(z, 2)),
                            (round(w, 2), round(h, 2), round(w, 2)), rot=(45, 0, 0), layer=L_BACKGROUND))
        parts.append(b.mesh("cap_%d" % (i + 1), "box", "bg_%s_peak" % name,
                            (round(rnd.uniform(-10, 10), 2), round(h * 0.35 + h * 0.55, 2), round(z, 2)),
                            (round(w * 0.3, 2), round(h * 0.2, 2), round(w * 0.3, 2)), rot=(45, 0, 0),
                            layer=L_BACKGROUND))
    tile = b.comp("MoveBackground", type="mountain", speed=MOUNTAIN_SPEED, is_constructor=True, length=MOUNTAIN_LENGTH,
                  max_parts=MOUNTAIN_PARTS, start_offset_z=MOUNTAIN_START,
                  move_offset_for_wide_aspect=MOUNTAIN_RECYCLE)
    return b.node("bg_%s_mountain" % name, comps=[tile], children=parts, layer=L_BACKGROUND)


def sky(name):
    """The backdrop: a wall of sky far behind everything that moves with the car."""
    b = Builder()
    parts = [b.mesh("backdrop", "box", "bg_%s_sky" % name, (0, 120, 0), (2, 500, 1400), layer=L_BACKGROUND)]
    if name == "halloween":
        parts.append(b.mesh("moon", "sphere", "bg_halloween_landmark", (10, 150, 60), (60, 60, 60), layer=L_BACKGROUND))
    tile = b.comp("MoveBackground", type="skybox", speed=1)
    return b.node("bg_%s_sky" % name, comps=[tile], children=parts, layer=L_BACKGROUND)


def files():
    out = {}
    for name, (shader, colour) in sorted(materials().items()):
        out["materials/%s.json" % name] = text({"shader": shader, "color": colour})
    for name in sorted(LANDSCAPES):
        out["templates/bg_%s_ground.json" % name] = text(ground(name))
        out["templates/bg_%s_mountain.json" % name] = text(mountain(name))
        out["templates/bg_%s_sky.json" % name] = text(sky(name))
    return out


def main(argv=None):
    args = parse_args("Scrolling scenery templates and materials of every landscape.", argv, CONTENT)
    return write_or_check(files(), args.content, args.check, "gen_scenery", "the scenery tables",
                          "tools/content/gen_scenery.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
