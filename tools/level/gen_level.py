#!/usr/bin/env python3
"""Turns level descriptions (content/levels/<name>.json) into scene files
(content/scenes/<name>.json) in the shape the engine's scene loader reads.

    python3 tools/level/gen_level.py                 every description, into content/scenes/
    python3 tools/level/gen_level.py test_hills      only these
    python3 tools/level/gen_level.py --out DIR       write the scenes into DIR instead
    python3 tools/level/gen_level.py --check         exit 1 when a committed scene is stale

The format is described in tools/level/README.md. Generated scenes are committed; never edit
one by hand, change its description and run this again (a test compares the two).
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

SEGMENT_KINDS = ("flat", "slope", "climb", "jump", "gap")
PRIMITIVES = ("box", "quad", "cylinder", "sphere")
# What the finish set-piece does when the car reaches it (the race end drives the car by it).
FINISH_TYPES = ("tunnel", "bunker_standart", "forest_camp", "air_balloon", "plane_an_72", "tank", "barge", "mi6",
                "space_rocket", "tutorial", "forest_water", "transport_mode")
JITTER_KEYS = {"x", "y", "z", "scale", "turn", "seed"}
SEGMENT_KEYS = {"rise", "to", "pit", "pit_depth"}
# How far below the underside of the lowest road the level's floor lies.
FALL_PIT_DEPTH = 20
CAMERA_DEFAULT = {"position": [14, 2, 0], "rotation": [0, -90, 0]}
# A landscape's scrolling tiles (tools/content/gen_scenery.py): template suffix, x, and z of the
# first strip place with the car at 0 (the sky is a single tile that follows the car).
SCENERY_TILES = (("ground", 0, -28), ("mountain", -90, -28), ("sky", -700, 0))
SCENERY_LANDSCAPES = ("desert", "city", "forest", "winter", "halloween")
# Under the lowest road, so the bands that follow the road cover the tiles' ground where they meet.
SCENERY_DROP = 0.3
# What a landscape preset (<levels>/landscapes/<name>.json) may give a level that includes it.
PRESET_KEYS = {"about", "road", "sky", "light", "camera", "fog", "ambient", "ground", "kits", "objects", "scenery"}


class LevelError(Exception):
    pass


def number(value, where, positive=False):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise LevelError("%s: expected a number, got %r" % (where, value))
    if positive and value <= 0:
        raise LevelError("%s: must be greater than 0" % where)
    return value


def vector(value, size, where):
    if not isinstance(value, list) or len(value) != size:
        raise LevelError("%s: expected %d numbers" % (where, size))
    return [number(v, "%s[%d]" % (where, i)) for i, v in enumerate(value)]


def colour(value, where):
    """A colour as the loader reads it: "#RRGGBB", "#RRGGBBAA" or 3-4 numbers in 0..1."""
    if isinstance(value, str):
        digits = value[1:] if value.startswith("#") else ""
        if len(digits) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in digits):
            raise LevelError("%s: expected \"#RRGGBB\" or \"#RRGGBBAA\", got %r" % (where, value))
        return value.upper()
    if isinstance(value, list) and len(value) in (3, 4):
        return [number(v, "%s[%d]" % (where, i)) for i, v in enumerate(value)]
    raise LevelError("%s: expected a colour" % where)


def only_keys(record, allowed, where):
    if not isinstance(record, dict):
        raise LevelError("%s: expected an object" % where)
    unknown = sorted(set(record) - set(allowed))
    if unknown:
        raise LevelError("%s: unknown key '%s'" % (where, unknown[0]))


def tidy(x):
    """Stable, short numbers in the output: 4 decimals, integers without a point."""
    x = round(float(x), 4)
    if x == 0:
        return 0
    return int(x) if x == int(x) else x


def tidy_all(values):
    return [tidy(v) for v in values]


class Layers:
    """Layer and tag names from content/physics.json, so descriptions say "Ground", not 15."""

    def __init__(self, content):
        with open(os.path.join(content, "physics.json"), encoding="utf-8") as f:
            physics = json.load(f)
        self.layers = physics["layers"]
        self.tags = set(physics["tags"]) | {"Untagged"}

    def index(self, name, where):
        if isinstance(name, int) and not isinstance(name, bool) and 0 <= name <= 31:
            return name
        if isinstance(name, str) and name and name in self.layers:
            return self.layers.index(name)
        raise LevelError("%s: no layer %r in physics.json" % (where, name))

    def tag(self, name, where):
        if name not in self.tags:
            raise LevelError("%s: no tag %r in physics.json" % (where, name))
        return name


class Road:
    """The road's centre line as runs of (z, y) points; a gap ends one run and starts the next."""

    def __init__(self, desc):
        only_keys(desc, {"from", "height", "width", "thickness", "material", "layer", "step", "segments"}, "road")
        self.width = number(desc.get("width", 12), "road.width", positive=True)
        self.thickness = number(desc.get("thickness", 1), "road.thickness", positive=True)
        self.material = desc.get("material", "garage_floor")
        self.layer = desc.get("layer", "Ground")
        self.step = number(desc.get("step", 2), "road.step", positive=True)
        z = number(desc.get("from", -20), "road.from")
        y = number(desc.get("height", 0), "road.height")
        self.runs = [[(z, y)]]
        self.pits = []  # (z from, z to, top height) below each gap that asks for one
        segments = desc.get("segments")
        if not isinstance(segments, list) or not segments:
            raise LevelError("road.segments: expected a list of segments")
        for i, segment in enumerate(segments):
            self.add(segment, "road.segments[%d]" % i)
        if self.runs[-1] == [] or len(self.runs[-1]) < 2:
            raise LevelError("road.segments: the road must not end with a gap")

    def add(self, segment, where):
        if not isinstance(segment, dict):
            raise LevelError("%s: expected an object such as {\"flat\": 40}" % where)
        kinds = [k for k in segment if k in SEGMENT_KINDS]
        if len(kinds) != 1:
            raise LevelError("%s: needs exactly one of %s" % (where, ", ".join(SEGMENT_KINDS)))
        kind = kinds[0]
        only_keys(segment, SEGMENT_KEYS | {kind}, where)
        if kind != "gap" and ("pit" in segment or "pit_depth" in segment):
            raise LevelError("%s: only a gap has a pit" % where)
        length = number(segment[kind], "%s.%s" % (where, kind), positive=True)
        z0, y0 = self.runs[-1][-1]
        if "rise" in segment and "to" in segment:
            raise LevelError("%s: give either \"rise\" or \"to\", not both" % where)
        if kind == "flat" and ("rise" in segment or "to" in segment):
            raise LevelError("%s: a flat segment neither rises nor falls" % where)
        y1 = y0
        if "rise" in segment:
            y1 = y0 + number(segment["rise"], where + ".rise")
        elif "to" in segment:
            y1 = number(segment["to"], where + ".to")
        z1 = z0 + length
        if kind == "gap":
            if segment.get("pit", True) is not False:
                if segment.get("pit", True) is not True:
                    raise LevelError("%s.pit: expected true or false" % where)
                depth = number(segment.get("pit_depth", 3), where + ".pit_depth", positive=True)
                self.pits.append((z0, z1, min(y0, y1) - depth))
            self.runs.append([(z1, y1)])
            return
        run = self.runs[-1]
        if kind in ("flat", "slope"):
            run.append((z1, y1))
            return
        # Curved pieces are sampled every `step` metres (at least four pieces).
        n = max(4, int(math.ceil(length / self.step)))
        for k in range(1, n + 1):
            t = k / n
            if kind == "climb":
                shape = (1 - math.cos(math.pi * t)) / 2  # level foot, steepest mid-way, level top
            else:
                shape = t * t  # a kicker: steepening to its lip
            run.append((z0 + length * t, y0 + (y1 - y0) * shape))

    def end_z(self):
        return self.runs[-1][-1][0]

    def height_at(self, z):
        """Surface height at z; over a gap, the straight line between its edges."""
        points = [p for run in self.runs for p in run]
        if z <= points[0][0]:
            return points[0][1]
        for (za, ya), (zb, yb) in zip(points, points[1:]):
            if za <= z <= zb:
                return ya if zb == za else ya + (yb - ya) * (z - za) / (zb - za)
        return points[-1][1]

    def on_road(self, z):
        return any(run[0][0] <= z <= run[-1][0] for run in self.runs if len(run) > 1)

    def clear_of_gaps(self, z, margin):
        """Over the road and at least `margin` metres from every gap's edges."""
        if not self.on_road(z):
            return False
        runs = [run for run in self.runs if len(run) > 1]
        for before, after in zip(runs, runs[1:]):
            if before[-1][0] - margin < z < after[0][0] + margin:
                return False
        return True


class SceneWriter:
    def __init__(self, name, description, content, levels_dir=None):
        self.name = name
        self.levels_dir = levels_dir or os.path.join(content, "levels")
        self.d = description
        self.content = content
        self.layers = Layers(content)
        self.next_id = 1
        self.objects = []

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def obj(self, name, components=(), position=None, rotation=None, scale=None, tag=None, layer=None):
        o = {"id": self.new_id(), "name": name}
        if tag is not None:
            o["tag"] = tag
        if layer is not None:
            o["layer"] = layer
        transform = {}
        if position is not None:
            transform["position"] = tidy_all(position)
        if rotation is not None:
            transform["rotation"] = tidy_all(rotation)
        if scale is not None:
            transform["scale"] = tidy_all(scale)
        if transform:
            o["transform"] = transform
        if components:
            o["components"] = list(components)
        self.objects.append(o)
        return o

    def need_resource(self, folder, name, where):
        if not isinstance(name, str) or not name:
            raise LevelError("%s: expected a name" % where)
        if not os.path.isfile(os.path.join(self.content, folder, name + ".json")):
            raise LevelError("%s: no %s '%s' in content/%s" % (where, folder[:-1], name, folder))
        return name

    def build(self):
        only_keys(self.d, {"about", "include", "road", "start", "finish", "sky", "light", "camera", "fog", "ambient",
                           "ground", "kits", "objects", "scenery"}, self.name)
        if "include" in self.d:
            self.d = self.with_preset(self.d)
        if "road" not in self.d:
            raise LevelError("%s: a level needs a road" % self.name)
        road = Road(self.d["road"])
        self.need_resource("materials", road.material, "road.material")
        self.write_road(road)
        self.write_start(road)
        self.write_finish(road)
        self.write_camera()
        self.write_light()
        self.write_render_settings()
        self.write_ground(road)
        self.write_scenery(road)
        self.kits = self.read_kits()
        for i, placement in enumerate(self.d.get("objects", [])):
            self.write_placement(road, placement, "objects[%d]" % i)
        self.write_fall_pit(road)
        return {"objects": self.objects}

    def with_preset(self, d):
        """The description with its landscape preset under it: the level's own values win, its
        kits and the fields of its road, light, fog and camera are added to the preset's, and its
        ground bands and objects come after the preset's."""
        name = d["include"]
        if not isinstance(name, str) or not name or "/" in name or name.startswith("."):
            raise LevelError("include: expected the name of a landscape in %s/landscapes" % os.path.basename(
                self.levels_dir))
        path = os.path.join(self.levels_dir, "landscapes", name + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                preset = json.load(f)
        except OSError:
            raise LevelError("include: no landscape '%s' (%s)" % (name, path))
        except ValueError as e:
            raise LevelError("include: %s is not valid JSON: %s" % (path, e))
        only_keys(preset, PRESET_KEYS, "include '%s'" % name)
        merged = {k: v for k, v in preset.items() if k != "about"}
        for key, value in d.items():
            if key == "include":
                continue
            base = merged.get(key)
            if isinstance(base, dict) and isinstance(value, dict):
                merged[key] = dict(base, **value)
            elif isinstance(base, list) and isinstance(value, list):
                merged[key] = base + value
            else:
                merged[key] = value
        return merged

    def write_scenery(self, road):
        """The landscape's scrolling ground, mountain and sky tiles, each placed once: the first
        tile of a strip clones the rest of it as the race begins."""
        if "scenery" not in self.d:
            return
        desc = self.d["scenery"]
        if isinstance(desc, str):
            desc = {"landscape": desc}
        only_keys(desc, {"landscape", "y"}, "scenery")
        landscape = desc.get("landscape")
        if landscape not in SCENERY_LANDSCAPES:
            raise LevelError("scenery.landscape: expected one of %s, got %r" % (", ".join(SCENERY_LANDSCAPES),
                                                                                  landscape))
        lowest = min(y for run in road.runs for _, y in run)
        y = number(desc.get("y", lowest - SCENERY_DROP), "scenery.y")
        for suffix, x, z in SCENERY_TILES:
            template = self.need_resource("templates", "bg_%s_%s" % (landscape, suffix), "scenery.landscape")
            self.objects.append(self.instance(template, template, (x, y, z), None, None, None, None, None))

    def write_fall_pit(self, road):
        # The level's floor, well below its lowest road: a car that sinks under it has fallen past
        # every pit and road, and its race ends as in a pit. Written last, so the objects before it
        # keep their ids.
        lowest = min(y for run in road.runs for _, y in run)
        self.obj("fall_pit", [{"$type": "FallPit", "y": tidy(lowest - road.thickness - FALL_PIT_DEPTH)}])

    def write_road(self, road):
        layer = self.layers.index(road.layer, "road.layer")
        runs = [run for run in road.runs if len(run) > 1]
        for i, run in enumerate(runs):
            self.obj("road" if len(runs) == 1 else "road_%d" % (i + 1), [
                {"$type": "MeshFilter", "shape": "road", "road_points": [tidy_all(p) for p in run],
                 "road_width": tidy(road.width), "road_thickness": tidy(road.thickness)},
                {"$type": "MeshRenderer", "mesh": "none", "material": road.material},
                {"$type": "MeshCollider"},
            ], position=(0, 0, 0), layer=layer)
        triggers = self.layers.index("Triggers", "pit")
        for i, (za, zb, top) in enumerate(road.pits):
            self.obj("pit_%d" % (i + 1), [
                {"$type": "BoxCollider", "isTrigger": True, "size": tidy_all([road.width, 2, zb - za])},
            ], position=(0, top - 1, (za + zb) / 2), tag="yama", layer=triggers)

    def write_start(self, road):
        desc = self.d.get("start", {})
        only_keys(desc, {"z", "lift"}, "start")
        z = number(desc.get("z", 0), "start.z")
        if not road.on_road(z):
            raise LevelError("start.z: %g is not over the road" % z)
        lift = number(desc.get("lift", 0), "start.lift")
        self.obj("car_place", position=(0, road.height_at(z) + lift, z))

    def write_finish(self, road):
        desc = self.d.get("finish")
        if desc is None:
            raise LevelError("%s: a level needs a finish" % self.name)
        only_keys(desc, {"z", "height", "material", "stop", "type", "set_piece"}, "finish")
        z = number(desc.get("z"), "finish.z")
        if not road.on_road(z):
            raise LevelError("finish.z: %g is not over the road" % z)
        start_z = self.d.get("start", {}).get("z", 0)
        if z <= start_z:
            raise LevelError("finish.z: %g is not ahead of the start" % z)
        height = number(desc.get("height", 6), "finish.height", positive=True)
        material = self.need_resource("materials", desc.get("material", "garage_lamp"), "finish.material")
        y = road.height_at(z)
        triggers = self.layers.index("Triggers", "finish")
        # The car reads the race's length from this object's z and ends the race in its trigger.
        components = [{"$type": "BoxCollider", "isTrigger": True, "size": tidy_all([road.width, height, 1])}]
        finish_component = None
        if "type" in desc:
            if desc["type"] not in FINISH_TYPES:
                raise LevelError("finish.type: expected one of %s, got %r" % (", ".join(FINISH_TYPES), desc["type"]))
            finish_component = {"$type": "Finish", "type": desc["type"]}
            components.append(finish_component)
        if "set_piece" in desc and finish_component is None:
            raise LevelError("finish.set_piece: needs a finish.type")
        self.obj("finish", components, position=(0, y + height / 2 - 1, z), tag="Finish", layer=triggers)
        self.obj("finish_line", [{"$type": "MeshRenderer", "mesh": "box", "material": material}],
                 position=(0, y + 0.02, z), scale=(road.width, 0.02, 0.6))
        if "stop" in desc:
            stop = number(desc["stop"], "finish.stop", positive=True)
            if not road.on_road(z + stop):
                raise LevelError("finish.stop: %g m past the finish is not over the road" % stop)
            self.obj("finish_stop", [
                {"$type": "BoxCollider", "isTrigger": True, "size": tidy_all([road.width, height, 1])},
            ], position=(0, road.height_at(z + stop) + height / 2 - 1, z + stop), tag="finish_stop", layer=triggers)
        if "set_piece" in desc:
            self.write_set_piece(road, z, desc["set_piece"], finish_component)

    def write_set_piece(self, road, finish_z, desc, finish_component):
        """The finish's set-piece: a template on the road's surface, its parts tied to the Finish."""
        if not isinstance(desc, dict):
            raise LevelError("finish.set_piece: expected an object")
        only_keys(desc, {"template", "offset", "rotation", "obj_for_activate", "anim_1", "anim_2"}, "finish.set_piece")
        template = self.need_resource("templates", desc.get("template"), "finish.set_piece.template")
        offset = vector(desc.get("offset", [0, 0, 0]), 3, "finish.set_piece.offset")
        at = finish_z + offset[2]
        ground = road.height_at(at) if road.on_road(at) else road.height_at(finish_z)
        rotation = vector(desc["rotation"], 3, "finish.set_piece.rotation") if "rotation" in desc else None
        o = self.instance(template, template, (offset[0], ground + offset[1], at), rotation, None, None, None, None)
        with open(os.path.join(self.content, "templates", template + ".json"), encoding="utf-8") as f:
            root = json.load(f)
        overrides = []
        for field in ("obj_for_activate", "anim_1", "anim_2"):
            if field not in desc:
                continue
            path = desc[field]
            where = "finish.set_piece.%s" % field
            if not isinstance(path, str):
                raise LevelError("%s: expected a child path" % where)
            if path == "" and field == "obj_for_activate":
                finish_component[field] = {"ref": o["id"]}
                continue
            part = self.template_child(root, path, where)
            kinds = [c["$type"] for c in part.get("components", [])]
            kind = "Animator" if field != "obj_for_activate" else (kinds[0] if kinds else None)
            if kind not in kinds:
                raise LevelError("%s: '%s' in %s has no %s" % (where, path, template, kind or "component"))
            ref_id = self.new_id()
            overrides.append({"path": path, "$type": kind, "$id": ref_id})
            finish_component[field] = {"ref": ref_id}
        if overrides:
            o["overrides"] = overrides
        self.objects.append(o)

    @staticmethod
    def template_child(root, path, where):
        node = root
        for name in path.split("/"):
            found = [c for c in node.get("children", []) if c.get("name") == name]
            if not found:
                raise LevelError("%s: no child '%s' in the template" % (where, path))
            node = found[0]
        return node

    def write_camera(self):
        desc = dict(CAMERA_DEFAULT)
        desc.update(self.d.get("camera", {}))
        position = vector(desc.pop("position"), 3, "camera.position")
        rotation = vector(desc.pop("rotation"), 3, "camera.rotation")
        for key in ("isMain", "clearFlags", "backgroundColor"):
            if key in desc:
                raise LevelError("camera.%s: set by the tool (the sky colour sets the background)" % key)
        camera = {"$type": "Camera", "isMain": True}
        for key in sorted(desc):
            camera[key] = desc[key]
        if "sky" in self.d:
            camera["clearFlags"] = "SolidColor"
            camera["backgroundColor"] = colour(self.d["sky"], "sky")
        self.obj("Main Camera", [camera, {"$type": "AudioListener"}], position=position, rotation=rotation,
                 tag="MainCamera")

    def write_light(self):
        if "light" not in self.d:
            return
        desc = self.d["light"]
        only_keys(desc, {"color", "intensity", "rotation", "shadows"}, "light")
        light = {"$type": "Light", "type": "Directional"}
        if "color" in desc:
            light["color"] = colour(desc["color"], "light.color")
        if "intensity" in desc:
            light["intensity"] = tidy(number(desc["intensity"], "light.intensity"))
        if "shadows" in desc:
            if not isinstance(desc["shadows"], bool):
                raise LevelError("light.shadows: expected true or false")
            light["shadows"] = desc["shadows"]
        self.obj("sun", [light], rotation=vector(desc.get("rotation", [50, -30, 0]), 3, "light.rotation"))

    def write_render_settings(self):
        """The scene's fog and ambient light, on one object the renderer looks up."""
        if "fog" not in self.d and "ambient" not in self.d:
            return
        settings = {"$type": "RenderSettings"}
        if "fog" in self.d:
            desc = self.d["fog"]
            only_keys(desc, {"color", "start", "end"}, "fog")
            start = number(desc.get("start", 20), "fog.start")
            end = number(desc.get("end", 150), "fog.end")
            if end <= start:
                raise LevelError("fog.end: must be beyond fog.start")
            settings["fog"] = True
            settings["fogColor"] = colour(desc.get("color", self.d.get("sky", "#808080")), "fog.color")
            settings["fogStartDistance"] = tidy(start)
            settings["fogEndDistance"] = tidy(end)
        if "ambient" in self.d:
            settings["ambientLight"] = colour(self.d["ambient"], "ambient")
        self.obj("render_settings", [settings])

    def write_ground(self, road):
        """Bands of ground that follow the road's profile beside it (no collider: scenery)."""
        bands = self.d.get("ground", [])
        if not isinstance(bands, list):
            raise LevelError("ground: expected a list of bands")
        runs = [run for run in road.runs if len(run) > 1]
        for i, band in enumerate(bands):
            where = "ground[%d]" % i
            only_keys(band, {"name", "material", "x", "drop", "thickness", "extend", "layer"}, where)
            material = self.need_resource("materials", band.get("material"), where + ".material")
            x0, x1 = vector(band.get("x"), 2, where + ".x")
            if x0 == x1:
                raise LevelError("%s.x: the band needs a width" % where)
            drop = number(band.get("drop", 0.05), where + ".drop")
            thickness = number(band.get("thickness", 1), where + ".thickness", positive=True)
            extend = number(band.get("extend", 0), where + ".extend")
            if extend < 0:
                raise LevelError("%s.extend: must not be negative" % where)
            layer = self.layers.index(band.get("layer", "Background"), where + ".layer")
            name = band.get("name", "ground_%d" % (i + 1))
            for r, run in enumerate(runs):
                points = [(z, y - drop) for z, y in run]
                # Only the outer ends reach further: over a gap the band stops with the road.
                if extend and r == 0:
                    points.insert(0, (points[0][0] - extend, points[0][1]))
                if extend and r == len(runs) - 1:
                    points.append((points[-1][0] + extend, points[-1][1]))
                self.obj(name if len(runs) == 1 else "%s_%d" % (name, r + 1), [
                    {"$type": "MeshFilter", "shape": "road", "road_points": [tidy_all(q) for q in points],
                     "road_width": tidy(abs(x1 - x0)), "road_thickness": tidy(thickness)},
                    {"$type": "MeshRenderer", "mesh": "none", "material": material},
                ], position=((x0 + x1) / 2, 0, 0), layer=layer)

    def read_kits(self):
        """Named groups of parts (a tree: trunk and crown) placed like one object."""
        kits = self.d.get("kits", {})
        if not isinstance(kits, dict):
            raise LevelError("kits: expected an object of named part lists")
        for name, parts in kits.items():
            if not isinstance(parts, list) or not parts:
                raise LevelError("kits.%s: expected a list of parts" % name)
            for j, part in enumerate(parts):
                where = "kits.%s[%d]" % (name, j)
                only_keys(part, {"mesh", "template", "material", "name", "offset", "rotation", "scale"}, where)
                if ("template" in part) == ("mesh" in part):
                    raise LevelError("%s: needs either \"template\" or \"mesh\"" % where)
                if "mesh" in part:
                    self.primitive(part["mesh"], where + ".mesh")
                    self.materials(part.get("material"), where + ".material")
                else:
                    self.need_resource("templates", part["template"], where + ".template")
                for key, size in (("offset", 3), ("rotation", 3), ("scale", 3)):
                    if key in part:
                        vector(part[key], size, "%s.%s" % (where, key))
        return kits

    @staticmethod
    def primitive(mesh, where):
        if mesh not in PRIMITIVES:
            raise LevelError("%s: expected %s" % (where, ", ".join(PRIMITIVES)))
        return mesh

    def materials(self, value, where):
        """A material, or a list of them that repeated copies take in turn."""
        names = value if isinstance(value, list) else [value]
        if not names:
            raise LevelError("%s: expected a material or a list of them" % where)
        return [self.need_resource("materials", n, "%s[%d]" % (where, i) if isinstance(value, list) else where)
                for i, n in enumerate(names)]

    @staticmethod
    def jitter(desc, where):
        if desc is None:
            return None
        only_keys(desc, JITTER_KEYS, where)
        j = {k: number(desc.get(k, 0), "%s.%s" % (where, k)) for k in ("x", "y", "z", "scale", "turn")}
        if any(v < 0 for v in j.values()):
            raise LevelError("%s: spreads must not be negative" % where)
        if j["scale"] >= 1:
            raise LevelError("%s.scale: must be below 1 (a share of the size)" % where)
        j["seed"] = desc.get("seed", 1)
        return j

    def write_placement(self, road, p, where):
        only_keys(p, {"template", "mesh", "kit", "material", "name", "z", "offset", "rotation", "scale", "every",
                      "count", "to", "on_road", "tag", "layer", "overrides", "jitter", "gap_margin"}, where)
        if sum(k in p for k in ("template", "mesh", "kit")) != 1:
            raise LevelError("%s: needs one of \"template\", \"mesh\" or \"kit\"" % where)
        z0 = number(p.get("z"), where + ".z")
        offset = vector(p.get("offset", [0, 0, 0]), 3, where + ".offset")
        every = number(p.get("every", 0), where + ".every")
        if "to" in p:
            # A row up to a z (or the road's end) instead of a count.
            if "count" in p:
                raise LevelError("%s: give either \"count\" or \"to\", not both" % where)
            to = road.end_z() if p["to"] == "end" else number(p["to"], where + ".to")
            if every <= 0:
                raise LevelError("%s.every: a row up to \"to\" needs a spacing greater than 0" % where)
            if to < z0:
                raise LevelError("%s.to: %g is before z %g" % (where, to, z0))
            count = int(math.floor((to - z0) / every + 1e-9)) + 1
        else:
            count = p.get("count", 1)
        if isinstance(count, bool) or not isinstance(count, int) or count < 1:
            raise LevelError("%s.count: expected a whole number of at least 1" % where)
        if count > 1 and every <= 0:
            raise LevelError("%s.every: a repeated placement needs a spacing greater than 0" % where)
        on_road = p.get("on_road", True)
        if not isinstance(on_road, bool):
            raise LevelError("%s.on_road: expected true or false" % where)
        margin = None
        if "gap_margin" in p:
            margin = number(p["gap_margin"], where + ".gap_margin")
            if margin < 0:
                raise LevelError("%s.gap_margin: must not be negative" % where)
        materials = None
        templates = None
        if "template" in p:
            # One template, or a list of them that the copies take in turn.
            names = p["template"] if isinstance(p["template"], list) else [p["template"]]
            if not names:
                raise LevelError("%s.template: expected a template or a list of them" % where)
            templates = [self.need_resource("templates", n, "%s.template[%d]" % (where, i)
                                            if isinstance(p["template"], list) else where + ".template")
                         for i, n in enumerate(names)]
            base = templates[0]
        elif "mesh" in p:
            base = self.primitive(p["mesh"], where + ".mesh")
            materials = self.materials(p.get("material"), where + ".material")
        else:
            base = p["kit"]
            if base not in self.kits:
                raise LevelError("%s.kit: no kit %r in kits" % (where, base))
        if "overrides" in p and "template" not in p:
            raise LevelError("%s.overrides: only a template has overrides" % where)
        if "overrides" in p and not isinstance(p["overrides"], list):
            raise LevelError("%s.overrides: expected a list" % where)
        name = p.get("name", base)
        tag = self.layers.tag(p["tag"], where + ".tag") if "tag" in p else None
        layer = self.layers.index(p["layer"], where + ".layer") if "layer" in p else None
        rotation = vector(p["rotation"], 3, where + ".rotation") if "rotation" in p else None
        scale = vector(p["scale"], 3, where + ".scale") if "scale" in p else None
        jitter = self.jitter(p.get("jitter"), where + ".jitter")
        for k in range(count):
            z = z0 + k * every
            dx = dy = dz = turn = 0.0
            grow = 1.0
            if jitter:
                # Seeded by text, so the same description always makes the same scene.
                rng = random.Random("%s/%s/%d" % (name, jitter["seed"], k))
                dx, dy, dz = (rng.uniform(-jitter[a], jitter[a]) for a in ("x", "y", "z"))
                grow = 1 + rng.uniform(-jitter["scale"], jitter["scale"])
                turn = rng.uniform(-jitter["turn"], jitter["turn"])
            z_here = z + offset[2] + dz
            if margin is not None and not road.clear_of_gaps(z_here, margin):
                continue  # nothing to stand on there, or a jump's run-up
            y = (road.height_at(z_here) if on_road else 0) + offset[1] + dy
            position = (offset[0] + dx, y, z_here)
            rot = rotation
            if turn:
                rot = [(rotation or [0, 0, 0])[0], (rotation or [0, 0, 0])[1] + turn, (rotation or [0, 0, 0])[2]]
            scl = scale
            if grow != 1:
                scl = [v * grow for v in (scale or [1, 1, 1])]
            template = templates[k % len(templates)] if templates else None
            own = p.get("name", template or base)
            label = own if count == 1 else "%s (%d)" % (own, k + 1)
            if "template" in p:
                self.objects.append(self.instance(template, label, position, rot, scl, tag, layer,
                                                  p.get("overrides")))
            elif "mesh" in p:
                self.obj(label, [{"$type": "MeshRenderer", "mesh": base, "material": materials[k % len(materials)]}],
                         position=position, rotation=rot, scale=scl, tag=tag, layer=layer)
            else:
                group = self.obj(label, position=position, rotation=rot, scale=scl, tag=tag, layer=layer)
                group["children"] = [self.kit_part(part, j, k, layer) for j, part in enumerate(self.kits[base])]

    def instance(self, template, label, position, rotation, scale, tag, layer, overrides):
        o = {"template": template, "id": self.new_id(), "name": label}
        if tag is not None:
            o["tag"] = tag
        if layer is not None:
            o["layer"] = layer
        o["transform"] = {"position": tidy_all(position)}
        if rotation is not None:
            o["transform"]["rotation"] = tidy_all(rotation)
        if scale is not None:
            o["transform"]["scale"] = tidy_all(scale)
        if overrides is not None:
            o["overrides"] = overrides
        return o

    def kit_part(self, part, j, k, layer):
        """One child of a kit's copy k, placed in the group's own frame."""
        name = part.get("name", "%s_%d" % (part.get("mesh") or part["template"], j + 1))
        position = part.get("offset", [0, 0, 0])
        if "template" in part:
            return self.instance(part["template"], name, position, part.get("rotation"), part.get("scale"), None,
                                 layer, None)
        material = self.materials(part.get("material"), "material")
        o = {"id": self.new_id(), "name": name}
        if layer is not None:
            o["layer"] = layer
        transform = {"position": tidy_all(position)}
        if "rotation" in part:
            transform["rotation"] = tidy_all(part["rotation"])
        if "scale" in part:
            transform["scale"] = tidy_all(part["scale"])
        o["transform"] = transform
        o["components"] = [{"$type": "MeshRenderer", "mesh": part["mesh"], "material": material[k % len(material)]}]
        return o


def generate(name, levels_dir, content):
    """The scene text for one description (what gets written and committed)."""
    path = os.path.join(levels_dir, name + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            description = json.load(f)
    except ValueError as e:
        raise LevelError("%s: not valid JSON: %s" % (path, e))
    scene = SceneWriter(name, description, content, levels_dir).build()
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description="Level descriptions into scene files.")
    parser.add_argument("names", nargs="*", help="levels to make (default: every description)")
    parser.add_argument("--levels", default=os.path.join(CONTENT, "levels"), help="folder of descriptions")
    parser.add_argument("--content", default=CONTENT, help="content folder (physics.json, templates, materials)")
    parser.add_argument("--out", help="write the scenes here (default: <content>/scenes)")
    parser.add_argument("--check", action="store_true", help="compare with the written scenes, change nothing")
    args = parser.parse_args(argv)
    names = args.names or sorted(f[:-5] for f in os.listdir(args.levels) if f.endswith(".json"))
    out = args.out or os.path.join(args.content, "scenes")
    stale = []
    for name in names:
        try:
            text = generate(name, args.levels, args.content)
        except (LevelError, OSError) as e:
            print("gen_level: %s: %s" % (name, e), file=sys.stderr)
            return 2
        target = os.path.join(out, name + ".json")
        if args.check:
            try:
                with open(target, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(target)
            continue
        os.makedirs(out, exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote %s" % os.path.relpath(target))
    for target in stale:
        print("gen_level: %s is not what its description makes; run tools/level/gen_level.py" % target,
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
