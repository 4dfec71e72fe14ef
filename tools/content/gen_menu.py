#!/usr/bin/env python3
"""Writes content/scenes/loader.json: the loader scene with the persistent Menu tree
(services, windows, the level map with every level, the shop items).

The levels of the map (scenes, settings, tasks, unlock links, map positions) are data, in
content/data/level_catalogue.json. Generated output is committed; never edit it by hand.

    python3 tools/content/gen_menu.py                 write content/scenes/loader.json
    python3 tools/content/gen_menu.py --content DIR   read and write another content folder
    python3 tools/content/gen_menu.py --check         exit 1 when the written scene is stale
"""
import argparse
import json
import math
import os
import sys

from menu_race_end import race_end_windows

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
SCENE = os.path.join("scenes", "loader.json")
CATALOGUE = os.path.join("data", "level_catalogue.json")


class MenuError(Exception):
    pass


class Ids:
    def __init__(self):
        self.next = 1

    def new(self):
        self.next += 1
        return self.next - 1


def load_catalogue(content):
    """The levels in id order; a level at index j has id j (the profile's cloud snapshot counts on it)."""
    path = os.path.join(content, CATALOGUE)
    try:
        with open(path, encoding="utf-8") as f:
            levels = json.load(f)["levels"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        raise MenuError("%s: %s" % (path, e))
    for j, entry in enumerate(levels):
        for key in ("id", "scene", "setting", "tasks", "map"):
            if key not in entry:
                raise MenuError("%s: level %d has no '%s'" % (path, j, key))
        if entry["id"] != j:
            raise MenuError("%s: level %d has id %r" % (path, j, entry["id"]))
        after = entry.get("unlocked_after")
        if after is not None and not (isinstance(after, int) and 0 <= after < len(levels)):
            raise MenuError("%s: level %d is unlocked after an unknown level %r" % (path, j, after))
    return levels


def build(content):
    """The loader scene as a JSON value."""
    ids = Ids()
    LEVELS = load_catalogue(content)
    positions = {e["id"]: tuple(e["map"]) for e in LEVELS}

    def obj(name, components=(), children=(), position=(0, 0, 0), rotation=None, scale=None, active=True, oid=None):
        o = {"id": oid if oid is not None else ids.new(), "name": name,
             "transform": {"position": list(position)}}
        if rotation is not None:
            o["transform"]["rotation"] = list(rotation)
        if scale is not None:
            o["transform"]["scale"] = list(scale)
        if not active:
            o["active"] = False
        if components:
            o["components"] = list(components)
        if children:
            o["children"] = list(children)
        return o


    def renderer(mesh, material, cid):
        return {"$type": "MeshRenderer", "$id": cid, "mesh": mesh, "material": material}


    def text(value, size=0.05, cid=None, anchor="MiddleCenter"):
        c = {"$type": "TextMesh", "text": value, "characterSize": size, "anchor": anchor}
        if cid is not None:
            c["$id"] = cid
        return c


    level_object_ids = {}
    for entry in LEVELS:
        level_object_ids[entry["id"]] = ids.new()


    def level_object(entry):
        level_id, scene, setting, tasks, unlocked_after, extra = (
            entry["id"], entry["scene"], entry["setting"], [(t["type"], t["count"]) for t in entry["tasks"]],
            entry.get("unlocked_after"), entry.get("fields", {}))
        x, y = positions[level_id]
        star_ids = [ids.new() for _ in range(3)]
        point_id, cursor_ren_id, cursor_id, name_id = ids.new(), ids.new(), ids.new(), ids.new()
        ghost_id = ids.new()
        children = [
            obj("point", [renderer("quad", "map_point", point_id)], scale=(0.45, 0.45, 1)),
            obj("cursor", [renderer("quad", "map_cursor", cursor_ren_id)], position=(0, 0, -0.01),
                scale=(0.7, 0.7, 1), oid=cursor_id),
            obj("name", [text("", 0.045, name_id)], position=(0, -0.45, -0.01)),
            obj("ghost", [renderer("quad", "map_ghost", ids.new())], position=(0.35, 0.35, -0.02),
                scale=(0.3, 0.3, 1), active=False, oid=ghost_id),
        ]
        for n, sid in enumerate(star_ids):
            children.append(obj("star_%d" % (n + 1), [renderer("quad", "map_star", sid)],
                                position=(-0.3 + 0.3 * n, 0.4, -0.01), scale=(0.22, 0.22, 1)))
        level = {"$type": "Level", "id": level_id, "scene_id": scene, "lvl_setting": setting,
                 "tasks": [{"type": t, "count": c} for t, c in tasks],
                 "stars": [{"ref": s} for s in star_ids],
                 "cursor_trans": {"ref": cursor_id}, "cursor_ren": {"ref": cursor_ren_id},
                 "point_ren": {"ref": point_id}, "name_label": {"ref": name_id},
                 "ghost_trans": {"ref": ghost_id}}
        level.update(extra)
        if extra.get("is_random_lvl"):
            time_id = ids.new()
            children.append(obj("time", [text("", 0.04, time_id)], position=(0, -0.62, -0.01)))
            level["time_label"] = {"ref": time_id}
        if unlocked_after is not None:
            level["unlocked_after_lvl"] = {"ref": level_object_ids[unlocked_after]}
        # The road on the map leads from the level that opens this one. Level 0 has none:
        # nothing finishes before it, so a road reveal of it would never end.
        source = unlocked_after if unlocked_after is not None else (level_id - 1 if 1 <= level_id <= 8 else None)
        if source is not None:
            sx, sy = positions[source]
            length = math.hypot(x - sx, y - sy)
            angle = math.degrees(math.atan2(y - sy, x - sx))
            road_id = ids.new()
            children.append(obj("road", [renderer("quad", "map_road", road_id)],
                                position=((sx - x) / 2, (sy - y) / 2, 0.01), rotation=(0, 0, angle),
                                scale=(length, 0.12, 1)))
            level["road_renderer"] = {"ref": road_id}
        name = "lvl_%d" % level_id
        return obj(name, [level], children, position=(x, y, 0), oid=level_object_ids[level_id])


    levels = [level_object(e) for e in LEVELS]


    def panel_rows(prefix, with_labels=True):
        star_ids = [ids.new() for _ in range(3)]
        icon_ids = [ids.new() for _ in range(3)]
        label_ids = [ids.new() for _ in range(3)]
        children = []
        for n in range(3):
            children.append(obj("%s_star_%d" % (prefix, n + 1), [renderer("quad", "map_star", star_ids[n])],
                                position=(-0.5 + 0.5 * n, 1.6, 0), scale=(0.4, 0.4, 1)))
            children.append(obj("%s_task_icon_%d" % (prefix, n + 1), [renderer("quad", "task_icon", icon_ids[n])],
                                position=(-0.6, 0.8 - 0.5 * n, 0), scale=(0.35, 0.35, 1)))
            if with_labels:
                children.append(obj("%s_task_label_%d" % (prefix, n + 1), [text("---", 0.06, label_ids[n], "MiddleLeft")],
                                    position=(-0.3, 0.8 - 0.5 * n, 0)))
        return children, star_ids, icon_ids, label_ids


    map_rows, map_stars, map_icons, map_labels = panel_rows("map_panel")
    loader_rows, loader_stars, loader_icons, loader_labels = panel_rows("loader_panel")
    random_car_id, random_setting_id, random_time_id = ids.new(), ids.new(), ids.new()
    map_go_id, arrow_id = ids.new(), ids.new()
    level_panel = obj("lvl_panel", [], map_rows + [
        obj("random_lvl_car_label", [text("", 0.06, random_car_id, "MiddleLeft")], position=(-0.6, -0.9, 0)),
        obj("random_lvl_setting_label", [text("", 0.06, random_setting_id, "MiddleLeft")], position=(-0.6, -1.2, 0)),
        obj("random_lvl_time_label", [text("", 0.06, random_time_id, "MiddleLeft")], position=(-0.6, -1.5, 0)),
        obj("map_go", [renderer("quad", "button_go", ids.new())], position=(0, -2.4, 0), scale=(1.4, 0.6, 1),
            oid=map_go_id),
    ], position=(-6, 0, -9))

    w_map_id, w_main_id, w_garage_id, w_loader_id = ids.new(), ids.new(), ids.new(), ids.new()
    w_map = obj("w_map", [{"$type": "WindowGUI", "$id": ids.new()}], [
        obj("map", [renderer("quad", "map_background", ids.new())], [
            obj("levels", [], levels, position=(0, 0, -0.05)),
            obj("map_tutorial_arrow", [renderer("quad", "tutorial_arrow", ids.new())],
                position=(-9.0, 0.9, -0.1), scale=(0.5, 0.5, 1), active=False, oid=arrow_id),
        ], scale=(1, 1, 1)),
        level_panel,
    ], active=False, oid=w_map_id)

    SHOP = [
        ("fuel", "FUEL", "FUEL_DESC", [250, 500, 900, 1500], False, 0),
        ("gun", "GUN", "GUN_DESC", [300, 600, 1000], False, 0),
        ("nit", "NITRO", "NITRO_DESC", [350, 700, 1200], False, 0),
        ("arm", "ARMOR", "ARMOR_DESC", [400], False, 0),
        ("wh", "WHEELS", "WHEELS_DESC", [300, 800], False, 0),
    ] + [("d_%d" % i, "PAINT", "PAINT_DESC", [200], True, i) for i in range(4)]
    shop_item_ids = []
    shop_objects = []
    for n, (name, key, desc, prices, is_decal, decal_id) in enumerate(SHOP):
        item_id, button_id = ids.new(), ids.new()
        shop_item_ids.append(item_id)
        item = {"$type": "ShopItem", "$id": item_id, "buy_button": {"ref": button_id}, "translate_name_key": key,
                "translate_desc_key": desc, "price": prices, "analytics_item_type": "upgrade" if not is_decal else "paint"}
        if is_decal:
            item.update({"is_decal": True, "decal_id": decal_id, "is_need_respawn_car": True})
        if name == "wh":
            item["is_need_respawn_car"] = True
        shop_objects.append(obj("item_" + name, [item], [
            obj(name, [renderer("quad", "button_buy", ids.new())], scale=(0.8, 0.4, 1), oid=button_id)],
            position=(4.0, 2.5 - 0.7 * n, 0)))

    fuel_panel_id, fuel_timer_id, fuel_count_id, fuel_decrease_id, fuel_bar_id = (ids.new() for _ in range(5))
    fuel_panel = obj("fuel_panel", [], [
        obj("fuel_icon", [renderer("quad", "icon_fuel", ids.new())], position=(-1.2, 0, 0), scale=(0.4, 0.4, 1)),
        obj("fuel_count", [text("24/24", 0.07, fuel_count_id)], position=(-0.4, 0, 0)),
        obj("fuel_timer", [text("", 0.05, fuel_timer_id)], position=(0.6, -0.3, 0)),
        obj("fuel_decrease", [text("", 0.06, fuel_decrease_id)], position=(0.6, 0.3, 0)),
        obj("fuel_bar", [renderer("quad", "bar_fuel", ids.new())], position=(0.6, 0, 0), scale=(230, 0.12, 1), oid=fuel_bar_id),
    ], position=(-5.0, 3.0, 0), oid=fuel_panel_id)
    w_garage = obj("w_garage", [{"$type": "WindowGUI", "$id": ids.new()}], [
        obj("shop", [], shop_objects),
        fuel_panel,
    ], active=False, oid=w_garage_id)
    w_main_menu = obj("w_main_menu", [{"$type": "WindowGUI", "$id": ids.new()}], [
        obj("title", [text("ROTTEN ROAD", 0.2)], position=(0, 2.5, 0)),
    ], active=False, oid=w_main_id)
    w_loader = obj("w_loader", [{"$type": "WindowGUI", "$id": ids.new()}], loader_rows, active=False, oid=w_loader_id)

    # --- the race interface (drawn by the interface camera) ---
    BUTTONS = {}


    def race_button(name, position, scale, poser=None, extra=(), material=None, img_scale=None, collider=None):
        """A race control: the tap collider on the button layer and the image that scales.
        Without a material of its own a button is a plain plate, a wide one for a wide button."""
        obj_id, col_id, img_id = ids.new(), ids.new(), ids.new()
        if material is None:
            material = "button_wide" if scale[0] > 1.8 * scale[1] else "button_race"
        box = {"$type": "BoxCollider", "$id": col_id, "size": [1, 1, 0.1]}
        box.update(collider or {})
        components = [box]
        if poser:
            components.append(dict({"$type": "ScreenPoser"}, **poser))
        o = obj(name, components, [
            obj("img", [renderer("quad", material, ids.new())], scale=img_scale, oid=img_id)] + list(extra),
            position=position, scale=scale, oid=obj_id)
        o["layer"] = 8
        BUTTONS[name] = {"col": {"ref": col_id}, "trans": {"ref": obj_id}, "trans_img_for_scale": {"ref": img_id}}
        return o


    def block(name, children=(), position=(0, 0, 0), oid=None):
        return obj(name, [], list(children), position=position, oid=oid)


    # --- tutorial arrows: each hangs from the control its pages teach, hidden until a page shows ---
    ARROW_IDS = {k: ids.new() for k in ["accel", "fire", "nitro", "tilt", "fuel"]}


    # The arrow picture points along +x.
    DOWN, LEFT = (0, 0, -90), (0, 0, 180)


    def arrow(key, position, scale, rotation=None):
        return obj("help_arrow_" + key, [renderer("quad", "tutorial_arrow", ids.new())], position=position,
                   rotation=rotation, scale=scale, active=False, oid=ARROW_IDS[key])


    race_ids = {k: ids.new() for k in ["hp_block", "fuel_block", "nitro_block", "ammo_icon_go", "nitro_panel",
                                       "progress_dist_block", "header_cup_icon", "header_wheel_icon",
                                       "header_canister_icon", "speed_arrow", "fuel_bar", "nitro_bar",
                                       "progress_line", "progress_car"]}
    gun_ammo_label_id, race_counter_id, fuel_icon_id = ids.new(), ids.new(), ids.new()
    speed_label_id = ids.new()
    w_gameplay_id = ids.new()
    BOLD = "DejaVuSans-Bold"


    def bold_text(value, size, cid=None, anchor="MiddleCenter"):
        return dict(text(value, size, cid, anchor), font=BOLD)


    def quad(name, material, position=(0, 0, 0), scale=(1, 1, 1), oid=None):
        return obj(name, [renderer("quad", material, ids.new())], position=position, scale=scale, oid=oid)


    # The fire button's collider is re-sized by the car for the tilt input, in the button's own units
    # (0.23 wide): the button is scaled so that those units cover its plate.
    FIRE_SCALE = 6.5
    FIRE_PLATE = 1.5


    def bar_row(name, icon_material, bar_material, oid, icon_id=None, extra=()):
        """An icon and a rounded bar. The bar's pivot is its left end, so a shorter x scale
        empties it towards the left; at x scale 3.26 (in the rows' units) it is full."""
        return block(name, [
            obj(name.replace("_block", "_icon"), [renderer("quad", icon_material, icon_id or ids.new())],
                position=(0, 0, -0.01), scale=(0.75, 0.75, 1)),
            quad(name.replace("_block", "_track"), "bar_track", (0.55 + 1.7, 0, 0), (3.4, 0.42, 1)),
            obj(name.replace("_block", "_bar"), [], [quad("fill", bar_material, (0.5, 0, 0), (1, 1, 1))],
                position=(0.62, 0, -0.01), scale=(3.26, 0.3, 1), oid=race_ids.get(name.replace("_block", "_bar"))),
        ] + list(extra), (0, -1.93, 0), oid)


    w_gameplay = obj("w_gameplay", [{"$type": "WindowGUI", "$id": ids.new()}], [
        race_button("butt_accel", (5.2, -2.4, 0), (1.9, 1.9, 1), {"pos": "bottom_right", "margin_left": -1.3, "margin_top": -1.3},
                    [arrow("accel", (0, 0.75, -0.05), (0.34, 0.34, 1), DOWN)], material="race_accel"),
        race_button("butt_nitro", (3.4, -2.6, 0), (1.5, 1.5, 1), {"pos": "bottom_right", "margin_left": -3.35, "margin_top": -1.05},
                    [arrow("nitro", (0, 0.8, -0.05), (0.4, 0.4, 1), DOWN)], material="race_nitro"),
        race_button("butt_fire", (-5.2, -1.3, 0), (FIRE_SCALE, FIRE_SCALE, 1),
                    {"pos": "bottom_left", "margin_left": 1.25, "margin_top": -1.3},
                    [arrow("fire", (0, 1.17 / FIRE_SCALE, -0.05), (0.585 / FIRE_SCALE, 0.585 / FIRE_SCALE, 1), DOWN)],
                    material="race_fire", img_scale=(FIRE_PLATE / FIRE_SCALE, FIRE_PLATE / FIRE_SCALE, 1),
                    collider={"center": [0.01, 0, 0], "size": [0.23, 0.2, 0.1]}),
        race_button("butt_pause", (6.0, 3.0, 0), (1.0, 1.0, 1), {"pos": "upper_right", "margin_left": -0.7, "margin_top": 0.7},
                    material="race_pause"),
        # The tilt arrow points between the two tilt buttons.
        race_button("butt_tilt_left", (-5.6, -2.6, 0), (1.5, 1.5, 1), {"pos": "bottom_left", "margin_left": 1.05, "margin_top": -1.05},
                    [arrow("tilt", (0.6, 0.8, -0.05), (0.4, 0.4, 1), DOWN)], material="race_tilt_left"),
        race_button("butt_tilt_right", (-3.8, -2.6, 0), (1.5, 1.5, 1), {"pos": "bottom_left", "margin_left": 2.85, "margin_top": -1.05},
                    material="race_tilt_right"),
        # The bars hang from the top-left corner; the car's upgrades move the rows within it (the first
        # row at -1.93, then -2.59 and -2.65 or -3.3), so the corner's own offset lifts that row to the top.
        obj("bars", [{"$type": "ScreenPoser", "pos": "upper_left", "margin_left": 0.45, "margin_top": 0.58 - 1.93 * 0.8}], [
            bar_row("hp_block", "icon_hp", "bar_hp", race_ids["hp_block"]),
            bar_row("fuel_block", "icon_fuel", "bar_fuel", race_ids["fuel_block"], fuel_icon_id,
                    [arrow("fuel", (4.3, 0, -0.05), (1.4, 1.4, 1), LEFT)]),
            dict(bar_row("nitro_block", "icon_nitro", "bar_nitro", race_ids["nitro_block"]),
                 transform={"position": [0, -2.59, 0]}),
            block("ammo_icon_go", [
                quad("ammo_icon", "icon_ammo", (0, 0, -0.01), (0.75, 0.75, 1)),
                obj("gun_ammo_label", [bold_text("0", 0.5, gun_ammo_label_id, "MiddleLeft")], position=(0.45, 0, -0.01))],
                  (0, -3.3, 0), race_ids["ammo_icon_go"]),
        ], scale=(0.8, 0.8, 1)),
        block("nitro_panel", [], (3.4, -1.6, 0), race_ids["nitro_panel"]),
        # The race counter on its plate at the top centre, its icon on the left.
        obj("header", [{"$type": "ScreenPoser", "pos": "upper_center", "margin_left": 0, "margin_top": 0.62}], [
            quad("header_plate", "race_plate", (0, 0, 0.02), (2.7, 0.9, 1)),
            obj("race_counter", [bold_text("0", 0.55, race_counter_id, "MiddleLeft")], position=(-0.45, 0, -0.01)),
            block("header_cup_icon", [quad("cup", "icon_cup", (0, 0, 0), (0.6, 0.6, 1))],
                  (-0.85, 0, -0.01), race_ids["header_cup_icon"]),
            block("header_wheel_icon", [quad("wheel", "icon_wheel", (0, 0, 0), (0.55, 0.55, 1))],
                  (-0.85, 0, -0.01), race_ids["header_wheel_icon"]),
            block("header_canister_icon", [quad("canister", "icon_canister", (0, 0, 0), (0.55, 0.55, 1))],
                  (-0.85, 0, -0.01), race_ids["header_canister_icon"]),
        ], position=(0, 3.0, 0)),
        # The road to the finish: the line grows from the start marker, the car marker rides on it.
        obj("progress_dist_block", [{"$type": "ScreenPoser", "pos": "upper_center", "margin_left": 0, "margin_top": 1.4}], [
            quad("progress_bar", "bar_progress", (0, 0, 0), (6, 0.26, 1)),
            obj("progress_line", [], [quad("fill", "bar_distance", (0.5, 0, 0), (1, 1, 1))],
                position=(-2.94, 0, -0.01), scale=(0, 0.18, 1), oid=race_ids["progress_line"]),
            quad("progress_start", "race_dot", (-2.94, 0, -0.02), (0.3, 0.3, 1)),
            quad("progress_finish", "race_flag", (3.1, 0.22, -0.02), (0.6, 0.6, 1)),
            quad("progress_car", "race_marker", (-2.94, 0.3, -0.03), (0.5, 0.5, 1), oid=race_ids["progress_car"]),
        ], position=(0, 2.5, 0), oid=race_ids["progress_dist_block"]),
        # The speedometer at the bottom centre; its needle turns about the dial's centre.
        obj("speedometer", [{"$type": "ScreenPoser", "pos": "bottom_center", "margin_left": 0, "margin_top": -1.05}], [
            quad("dial", "race_speedometer", (0, 0, 0), (1.9, 1.9, 1)),
            obj("speed_arrow", [], [quad("needle", "race_needle", (0, 0.33, 0), (0.19, 0.76, 1))],
                position=(0, 0, -0.01), rotation=(0, 0, 120), oid=race_ids["speed_arrow"]),
            obj("speed_label", [bold_text("0", 0.2, speed_label_id)], position=(0, -0.45, -0.02)),
        ], position=(0, -2.6, 0)),
    ], active=False, oid=w_gameplay_id)
    HINTS = [("standart", 1.0, 0.34, (0, 1.5, -0.5)), ("big", 1.5, 0.36, (0, 0.3, -0.5)),
             ("big_top", 2.0, 0.36, (0, 2.2, -0.5)), ("blood", 0.5, 0.36, (0, -0.3, -0.5)),
             ("combo", 1.0, 0.38, (0, 0.9, -0.5)), ("out_of_cons", 1.2, 0.32, (0, -0.9, -0.5)),
             ("damage", 1.0, 0.07, (0, 0.2, 0))]
    hint_ids = []
    hint_objects = []
    for name, seconds, size, position in HINTS:
        hint_id, tm_id = ids.new(), ids.new()
        hint_ids.append(hint_id)
        hint_objects.append(obj("hint_" + name, [
            {"$type": "objDestructorHints", "$id": hint_id, "timeToDestruct": seconds, "type": name, "tm": {"ref": tm_id}},
            bold_text("", size, tm_id)], position=position, active=False))
    w_gameplay["children"].append(obj("hints", [], hint_objects))

    w_pause_id = ids.new()
    PAUSE_BUTTON = (4.4, 1.0, 1)


    def pause_icon(material, x=0.0):
        """An icon on a pause button, sized in the screen's units whatever the button's scale."""
        return obj("icon", [renderer("quad", material, ids.new())], position=(x / PAUSE_BUTTON[0], 0, -0.1),
                   scale=(0.8 / PAUSE_BUTTON[0], 0.8 / PAUSE_BUTTON[1], 1))


    def pause_label(key):
        """A pause button's word, right of its icon, in the screen's units."""
        return obj("label", [bold_text("", 0.3), {"$type": "TranslateTextMesh", "translate_key": key}],
                   position=(0.35 / PAUSE_BUTTON[0], 0, -0.1), scale=(1 / PAUSE_BUTTON[0], 1 / PAUSE_BUTTON[1], 1))


    w_pause = obj("w_pause", [{"$type": "WindowGUI", "$id": ids.new(), "isAnimation": True}], [
        quad("panel", "ui_panel", (0, -0.05, 0.3), (6.0, 5.0, 1)),
        obj("title", [bold_text("", 0.48), {"$type": "TranslateTextMesh", "translate_key": "PAUSE"}], position=(0, 2.02, 0)),
        race_button("pause_cancel", (0, 0.7, 0), PAUSE_BUTTON, extra=[pause_icon("icon_play", -1.6), pause_label("RESUME")]),
        race_button("pause_to_garage", (0, -0.45, 0), PAUSE_BUTTON,
                    extra=[pause_icon("icon_home", -1.6), pause_label("EXIT_TO_GARAGE")]),
        race_button("help", (0, -1.6, 0), PAUSE_BUTTON, extra=[pause_icon("icon_help", -1.6), pause_label("HELP")]),
    ], active=False, oid=w_pause_id)

    # --- the help window: eight pages, browsed from the pause window or shown by the race as tutorial pages ---
    # page, key stem, arrow, shown again once taught (the throttle page greets every tutorial race)
    HELP_PAGES = [("accel", "ACCEL", "accel", True), ("fire", "FIRE", "fire", False), ("nitro", "NITRO", "nitro", False),
                  ("tilt", "TILT", "tilt", False), ("fuel", "FUEL", "fuel", False), ("tramplin", "RAMP", "fire", False),
                  ("zombie_boss", "BOSS", "fire", False), ("plasma_crystal", "CRYSTAL", "fire", False)]
    # Input variants of a page and the text each one shows; the console pads share one text.
    HELP_VARIANTS = [("go_touch", "touch", "TOUCH"), ("go_tvos", "tvos", "PAD"), ("go_pc", "pc", "PC"),
                     ("go_gamepad", "gamepad", "PAD"), ("go_nintendo", "nintendo", "PAD"),
                     ("go_playstation", "playstation", "PAD")]
    HELP_TEXT_WIDTH = 6.0


    def tr_label(name, key, size, position, width=0.0, active=True, oid=None):
        components = [text("", size), {"$type": "TranslateTextMesh", "translate_key": key}]
        if width:
            components[1]["max_size_text"] = width
        return obj(name, components, position=position, active=active, oid=oid)


    help_items = []
    help_pages = []
    help_extra = {k: ids.new() for k in ["fuel_tap", "fuel_speed", "fuel_tap_pc", "fuel_tap_gamepad",
                                         "tilt_accelerometer", "tilt_buttons"]}
    for page, stem, arrow_key, repeatable in HELP_PAGES:
        page_id = ids.new()
        item = {"type": page, "go": {"ref": page_id}, "arrow_go": {"ref": ARROW_IDS[arrow_key]}}
        if repeatable:
            item["is_repeatability"] = True
        children = [tr_label("title", "HELP_%s_TITLE" % stem, 0.34, (0, 1.55, 0))]
        for field, name, suffix in HELP_VARIANTS:
            variant_id = ids.new()
            item[field] = {"ref": variant_id}
            variant_children = [tr_label("text", "HELP_%s_%s" % (stem, suffix), 0.27, (0, 0.75, 0), HELP_TEXT_WIDTH)]
            if page == "tilt" and name == "touch":
                variant_children += [
                    tr_label("accelerometer", "HELP_TILT_ACCELEROMETER", 0.26, (0, -0.15, 0), HELP_TEXT_WIDTH,
                             active=False, oid=help_extra["tilt_accelerometer"]),
                    tr_label("buttons", "HELP_TILT_BUTTONS", 0.26, (0, -0.15, 0), HELP_TEXT_WIDTH,
                             active=False, oid=help_extra["tilt_buttons"])]
            help_pages_variant = obj(name, [], variant_children, active=(name == "touch"), oid=variant_id)
            children.append(help_pages_variant)
        if page == "fuel":
            children += [
                tr_label("tap", "HELP_TAP_TO_CONTINUE", 0.26, (0, -0.15, 0), active=False, oid=help_extra["fuel_tap"]),
                tr_label("speed_fuel", "HELP_FUEL_SPEED", 0.26, (0, -0.15, 0), HELP_TEXT_WIDTH, active=False,
                         oid=help_extra["fuel_speed"]),
                tr_label("tap_pc", "HELP_PRESS_ANY_KEY", 0.26, (0, -0.15, 0), active=False, oid=help_extra["fuel_tap_pc"]),
                tr_label("tap_gamepad", "HELP_PRESS_ANY_KEY", 0.26, (0, -0.15, 0), active=False,
                         oid=help_extra["fuel_tap_gamepad"])]
        help_pages.append(obj("help_page_" + page, [], children, active=False, oid=page_id))
        help_items.append(item)

    w_help_id, help_timer_id, help_points_id = ids.new(), ids.new(), ids.new()
    help_point_big_id, help_point_small_id = ids.new(), ids.new()
    # The window stands in front of the race interface (nearer the camera) and leaves its corners,
    # where the race buttons and their arrows are, free.
    help_buttons = {"help_page_prev": ((-3.6, 0.5, -1), "<"), "help_page_next": ((3.6, 0.5, -1), ">")}
    help_button_objects = [race_button(name, position, (0.8, 0.8, 1), extra=[
        obj("label", [text(label, 0.3)], position=(0, 0, -0.1), scale=(1 / 0.8, 1 / 0.8, 1))])
        for name, (position, label) in help_buttons.items()]
    help_button_objects.append(race_button("help_close", (0, -1.5, -1), (2.0, 0.55, 1), extra=[
        obj("label", [text("", 0.3), {"$type": "TranslateTextMesh", "translate_key": "BACK"}], position=(0, 0, -0.1),
            scale=(1 / 2.0, 1 / 0.55, 1))]))
    w_help = obj("w_help", [{"$type": "WindowGUI", "$id": ids.new()}], [
        obj("panel", [renderer("quad", "ui_panel", ids.new())], position=(0, 0.5, -0.5), scale=(8.4, 4.8, 1)),
        tr_label("title", "HELP", 0.36, (0, 2.5, -1)),
        obj("pages", [], help_pages, position=(0, 0, -1)),
        obj("help_timer", [text("", 0.28, help_timer_id)], position=(0, -0.85, -1), active=False),
        obj("help_points", [], [], position=(0, -0.85, -1), oid=help_points_id),
        obj("help_point_big", [renderer("quad", "race_dot", ids.new())], scale=(0.25, 0.25, 1), active=False,
            oid=help_point_big_id),
        obj("help_point_small", [renderer("quad", "map_star", ids.new())], scale=(0.34, 0.34, 1), active=False,
            oid=help_point_small_id),
    ] + help_button_objects, active=False, oid=w_help_id)

    cam_menu_id = ids.new()
    cam_menu = obj("cam_menu", [{"$type": "Camera", "$id": cam_menu_id, "orthographic": True, "orthographicSize": 3.6,
                                 "depth": 10, "clearFlags": "Depth", "cullingMask": 4294967295, "nearClipPlane": 0.1,
                                 "farClipPlane": 30}], position=(0, 0, -10))

    LANGUAGES = [("English", "English", "gb"), ("German", "Deutsch", "de"), ("French", "Français", "fr"),
                 ("Spanish", "Español", "es"), ("Italian", "Italiano", "it"), ("Portuguese", "Português", "pt"),
                 ("Polish", "Polski", "pl"), ("Ukrainian", "Українська", "ua"), ("Russian", "Русский", "ru")]
    logs_id = ids.new()
    services = obj("services", [
        {"$type": "Translate", "languages": [{"system_name": s, "native_name": n, "flag": f} for s, n, f in LANGUAGES]},
        {"$type": "SoundScript"},
        {"$type": "Fuel", "fuel_panel": {"ref": fuel_panel_id}, "fuel_timer_label": {"ref": fuel_timer_id},
         "fuel_count_label": {"ref": fuel_count_id}, "fuel_decrease_label": {"ref": fuel_decrease_id},
         "fuel_progress_bar": {"ref": fuel_bar_id}},
        {"$type": "ReplayController"},
    ])
    menu = {
        "$type": "Menu",
        "w_main_menu": {"ref": w_main_id}, "w_map": {"ref": w_map_id}, "w_garage": {"ref": w_garage_id},
        "levels": [{"ref": level_object_ids[e["id"]]} for e in LEVELS],
        "map_panel_stars": [{"ref": i} for i in map_stars],
        "map_panel_task_icons": [{"ref": i} for i in map_icons],
        "map_panel_task_labels": [{"ref": i} for i in map_labels],
        "loader_panel_stars": [{"ref": i} for i in loader_stars],
        "loader_panel_task_icons": [{"ref": i} for i in loader_icons],
        "loader_panel_task_labels": [{"ref": i} for i in loader_labels],
        "task_icon_textures": ["task_zombie", "task_flip", "task_bird", "task_pumpkin", "task_canister"],
        "random_lvl_car_label": {"ref": random_car_id},
        "random_lvl_setting_label": {"ref": random_setting_id},
        "random_lvl_time_label": {"ref": random_time_id},
        "map_go": {"ref": map_go_id},
        "map_tutorial_arrow": {"ref": arrow_id},
        "shop_items": [{"ref": i} for i in shop_item_ids],
        "cam_menu": {"ref": cam_menu_id},
        "hints_instance": [{"ref": i} for i in hint_ids],
        "w_pause": {"ref": w_pause_id}, "w_loader": {"ref": w_loader_id},
        "w_gameplay": {"ref": w_gameplay_id},
        "butt_accel": BUTTONS["butt_accel"], "butt_fire": BUTTONS["butt_fire"], "butt_nitro": BUTTONS["butt_nitro"],
        "butt_pause": BUTTONS["butt_pause"], "butt_tilt_left": BUTTONS["butt_tilt_left"],
        "butt_tilt_right": BUTTONS["butt_tilt_right"],
        "hp_block": {"ref": race_ids["hp_block"]}, "fuel_block": {"ref": race_ids["fuel_block"]},
        "nitro_block": {"ref": race_ids["nitro_block"]}, "ammo_icon_go": {"ref": race_ids["ammo_icon_go"]},
        "nitro_panels_go": [{"ref": race_ids["nitro_panel"]}],
        "gun_ammo_label": {"ref": gun_ammo_label_id}, "race_counter_label": {"ref": race_counter_id},
        "fuel_icon": {"ref": fuel_icon_id}, "progress_dist_block": {"ref": race_ids["progress_dist_block"]},
        "speed_arrow": {"ref": race_ids["speed_arrow"]},
        "fuel_bar": {"ref": race_ids["fuel_bar"]}, "nitro_bar": {"ref": race_ids["nitro_bar"]},
        "speed_label": {"ref": speed_label_id},
        "progress_dist_line": {"ref": race_ids["progress_line"]}, "progress_dist_car": {"ref": race_ids["progress_car"]},
        "progress_dist_start_pos": -2.94, "progress_dist_length": 5.94, "progress_dist_scale": 5.94,
        "fuel_nitro_max_scale": 3.26,
        "header_cup_icon": {"ref": race_ids["header_cup_icon"]}, "header_wheel_icon": {"ref": race_ids["header_wheel_icon"]},
        "header_canister_icon": {"ref": race_ids["header_canister_icon"]},
        "logs_tm": {"ref": logs_id},
        "help_items": help_items,
        "help_item_arrows": [{"ref": i} for i in ARROW_IDS.values()],
        "w_help": {"ref": w_help_id},
        "help_points_container": {"ref": help_points_id},
        "help_point_big": {"ref": help_point_big_id}, "help_point_small": {"ref": help_point_small_id},
        "help_page_prev": BUTTONS["help_page_prev"]["trans"], "help_page_next": BUTTONS["help_page_next"]["trans"],
        "help_close": BUTTONS["help_close"]["trans"],
        "help_timer_label": {"ref": help_timer_id},
        "help_fuel_tap": {"ref": help_extra["fuel_tap"]}, "help_fuel_speed_block": {"ref": help_extra["fuel_speed"]},
        "help_fuel_tap_platforms": [{"ref": help_extra["fuel_tap_pc"]}, {"ref": help_extra["fuel_tap_gamepad"]}],
        "help_tilt_accelerometer": {"ref": help_extra["tilt_accelerometer"]},
        "help_tilt_buttons": {"ref": help_extra["tilt_buttons"]},
    }
    race_end, race_end_fields = race_end_windows(ids, obj, text, renderer)
    menu.update(race_end_fields)
    root = obj("Menu", [menu], [
        services,
        obj("interface", [], [cam_menu, w_main_menu, w_map, w_garage, w_loader, w_gameplay, w_pause, w_help] + race_end,
            position=(0, 1000, 0)),
        obj("logs", [text("", 0.03, logs_id, "UpperLeft")], position=(-6.2, 3.4, -1), active=True),
    ], oid=ids.new())
    root["layer"] = 5

    return {"objects": [root]}


def render(content):
    return json.dumps(build(content), indent=1, ensure_ascii=False) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description="The loader scene: the menu, its windows and the level map.")
    parser.add_argument("--content", default=CONTENT, help="content folder to read and write (default: content/)")
    parser.add_argument("--check", action="store_true", help="compare with the written scene, change nothing")
    args = parser.parse_args(argv)
    try:
        text = render(args.content)
    except MenuError as e:
        print("gen_menu: %s" % e, file=sys.stderr)
        return 2
    target = os.path.join(args.content, SCENE)
    if args.check:
        try:
            with open(target, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            print("gen_menu: %s is not what the menu tables make; run python3 tools/content/gen_menu.py" % target,
                  file=sys.stderr)
            return 1
        return 0
    try:
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    except OSError as e:
        print("gen_menu: %s" % e, file=sys.stderr)
        return 2
    print("wrote %s" % os.path.relpath(target))
    return 0


if __name__ == "__main__":
    sys.exit(main())
