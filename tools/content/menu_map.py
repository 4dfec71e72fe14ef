"""The level map (w_map) with every level of content/data/level_catalogue.json, its level panel,
and the loading screen (w_loader) with its hint and the chosen level's tasks.

    windows, fields = map_windows(kit, levels)

Each level is an object named level_<id> carrying its Level; its point is the pressable child
lvl_1 (every point has that name: the command reads the Level from the point's parent), so a script
taps level_3/lvl_1. The level's other children (name, stars, cursor, road) show as it opens.
"""
import math

from menu_kit import BUTTON_LAYER, SMALL_SIZE, TEXT_SIZE, header_y, widget

# The map is drawn smaller than its own units so the story road fits the narrowest screen; the
# map's drag (a later part of the map) moves and scales this node.
MAP_SCALE = 0.75
MAP_SHIFT_X = 0.0
MAP_PICTURE = (36, 18, 1)
REGION_SIZE = 3.6
REGION_MATERIALS = {"LVL_DESERT": "map_region_desert", "LVL_CITY": "map_region_city",
                    "LVL_FOREST": "map_region_forest", "LVL_WINTER": "map_region_winter",
                    "LVL_HALLOWEEN": "map_region_halloween"}  # covers the tallest and the widest screen at MAP_SCALE
NAME_SIZE = 0.34  # in map units: 0.26 on the screen
PANEL_W, PANEL_H = 5.2, 8.6


def level_object(kit, entry, positions, level_ids):
    ids, obj = kit.ids, kit.obj
    level_id = entry["id"]
    extra = entry.get("fields", {})
    unlocked_after = entry.get("unlocked_after")
    x, y = positions[level_id]
    star_ids = [ids.new() for _ in range(3)]
    point_id, cursor_ren_id, cursor_id, name_id, ghost_id = (ids.new() for _ in range(5))
    point = obj("lvl_1", [{"$type": "BoxCollider", "$id": ids.new(), "size": [1, 1, 0.1]}], [
        obj("point", [kit.renderer("quad", "map_point", point_id)]),
    ], scale=(0.62, 0.62, 1))
    point["layer"] = BUTTON_LAYER
    children = [
        point,
        obj("cursor", [kit.renderer("quad", "map_cursor", cursor_ren_id)], position=(0, 0, 0.01),
            scale=(0.9, 0.9, 1), oid=cursor_id),
        obj("name", [kit.styled("", NAME_SIZE, name_id)], position=(0, -0.62, -0.01)),
        obj("ghost", [kit.renderer("quad", "map_ghost", ids.new())], position=(0.45, 0.42, -0.02),
            scale=(0.36, 0.36, 1), active=False, oid=ghost_id),
    ]
    for n, sid in enumerate(star_ids):
        children.append(obj("star_%d" % (n + 1), [kit.renderer("quad", "map_star", sid)],
                            position=(-0.36 + 0.36 * n, 0.52, -0.01), scale=(0.32, 0.32, 1)))
    level = {"$type": "Level", "id": level_id, "scene_id": entry["scene"], "lvl_setting": entry["setting"],
             "tasks": [{"type": t["type"], "count": t["count"]} for t in entry["tasks"]],
             "stars": [{"ref": s} for s in star_ids],
             "cursor_trans": {"ref": cursor_id}, "cursor_ren": {"ref": cursor_ren_id},
             "point_ren": {"ref": point_id}, "name_label": {"ref": name_id},
             "ghost_trans": {"ref": ghost_id}}
    level.update(extra)
    if extra.get("is_random_lvl"):
        time_id = ids.new()
        children.append(obj("time", [kit.styled("", 0.3, time_id)], position=(0, -1.0, -0.01)))
        level["time_label"] = {"ref": time_id}
    if unlocked_after is not None:
        level["unlocked_after_lvl"] = {"ref": level_ids[unlocked_after]}
    # The road on the map leads from the level that opens this one. Level 0 has none:
    # nothing finishes before it, so a road reveal of it would never end.
    source = unlocked_after if unlocked_after is not None else (level_id - 1 if 1 <= level_id <= 8 else None)
    if source is not None:
        sx, sy = positions[source]
        length = math.hypot(x - sx, y - sy)
        angle = math.degrees(math.atan2(y - sy, x - sx))
        road_id = ids.new()
        children.append(obj("road", [kit.renderer("quad", "map_road", road_id)],
                            position=((sx - x) / 2, (sy - y) / 2, 0.02), rotation=(0, 0, angle),
                            scale=(length, 0.14, 1)))
        level["road_renderer"] = {"ref": road_id}
    return obj("level_%d" % level_id, [level], children, position=(x, y, 0), oid=level_ids[level_id])


def task_rows(kit, prefix, top):
    """Three stars over three task rows (icon and text), as the level fills them in."""
    stars, icons, labels, star_objs, task_objs = [], [], [], [], []
    for n in range(3):
        sid, iid, lid = kit.ids.new(), kit.ids.new(), kit.ids.new()
        stars.append({"ref": sid})
        icons.append({"ref": iid})
        labels.append({"ref": lid})
        star_objs.append(kit.obj("%s_star_%d" % (prefix, n + 1), [kit.renderer("quad", "map_star", sid)],
                                position=(-0.7 + 0.7 * n, top, -0.01), scale=(0.6, 0.6, 1)))
        y = top - 0.85 - 0.6 * n
        task_objs.append(kit.obj("%s_task_icon_%d" % (prefix, n + 1), [kit.renderer("quad", "task_icon", iid)],
                                position=(-1.9, y, -0.01), scale=(0.48, 0.48, 1)))
        task_objs.append(kit.obj("%s_task_label_%d" % (prefix, n + 1),
                                [kit.styled("", SMALL_SIZE, lid, "MiddleLeft")], position=(-1.5, y, -0.01)))
    children = [kit.node(prefix + "_stars_block", [], star_objs, field=prefix + "_stars_block"),
                kit.node(prefix + "_tasks_block", [], task_objs, field=prefix + "_tasks_block")]
    return children, stars, icons, labels


def map_windows(kit, levels):
    positions = {e["id"]: tuple(e["map"]) for e in levels}
    level_ids = {e["id"]: kit.ids.new() for e in levels}
    level_objects = [level_object(kit, e, positions, level_ids) for e in levels]
    # The land under each point in its landscape's colour, so the families read as regions.
    def region_material(e):
        return "map_region_halloween" if 21 <= e["id"] <= 29 else REGION_MATERIALS[e["setting"]]

    regions = [kit.quad("region_%d" % e["id"], region_material(e),
                        (positions[e["id"]][0], positions[e["id"]][1], 0), (REGION_SIZE, REGION_SIZE * 0.8, 1),
                        rotation=(0, 0, (e["id"] * 47) % 360))
               for e in levels if e["setting"] in REGION_MATERIALS]
    b = kit.button

    rows, stars, icons, labels = task_rows(kit, "map_panel", 2.35)
    top = header_y(PANEL_H)
    ghost = kit.node("map_right_bottom", [], [
        b("replay_tab_all", "REPLAY_ALL", (-1.2, 0, 0), (2.3, 0.6, 1), size=0.26),
        b("replay_tab_friends", "REPLAY_FRIENDS", (1.2, 0, 0), (2.3, 0.6, 1), size=0.26),
        kit.label("replay_title", "", SMALL_SIZE, (0, -0.62, 0), field="replay_title_label", bold=False),
    ], position=(0, -1.45, -0.01), field="map_right_bottom")
    panel = kit.node("lvl_panel", [kit.poser("middle_right", -PANEL_W / 2 - 0.2, 0)], [
        kit.quad("panel", "ui_panel", (0, 0, 0.05), (PANEL_W, PANEL_H, 1)),
        kit.label("lvl_name", "", TEXT_SIZE, (0, top, -0.01), field="lvl_name"),
        # The level's best: its points and, on the ghost levels, its best race time.
        kit.quad("lvl_points_icon", "icon_cup", (-1.95, -0.3, -0.01), (0.42, 0.42, 1), field="lvl_points_icon"),
        kit.label("lvl_points", "", SMALL_SIZE, (-1.6, -0.3, -0.01), field="lvl_points", anchor="MiddleLeft"),
        kit.label("lvl_points_small", "", SMALL_SIZE, (-2.2, -0.3, -0.01), field="lvl_points_small",
                  anchor="MiddleLeft", bold=False),
        kit.quad("lvl_time_icon", "icon_stopwatch", (0.35, -0.3, -0.01), (0.42, 0.42, 1), field="lvl_time_icon"),
        kit.label("lvl_time", "", SMALL_SIZE, (0.7, -0.3, -0.01), field="lvl_time", anchor="MiddleLeft"),
        # What the level's mode asks of the player (the tutorial, extreme, survival, halloween and
        # transport levels), where the random level lists its draw.
        kit.label("lvl_mode_desc", "", SMALL_SIZE, (0, -0.95, -0.01), field="lvl_mode_desc", bold=False),
        kit.icon_button("panel_hide", "icon_cross", (PANEL_W / 2 - 0.45, top, -0.02), 0.55, icon_scale=0.6),
    ] + rows + [
        kit.label("random_lvl_car_label", "", SMALL_SIZE, (-2.2, -0.75, -0.01), field="random_lvl_car_label",
                  anchor="MiddleLeft", bold=False),
        kit.label("random_lvl_setting_label", "", SMALL_SIZE, (-2.2, -1.15, -0.01),
                  field="random_lvl_setting_label", anchor="MiddleLeft", bold=False),
        kit.label("random_lvl_time_label", "", SMALL_SIZE, (-2.2, -1.55, -0.01), field="random_lvl_time_label",
                  anchor="MiddleLeft", bold=False),
        ghost,
        b("map_go", "GO", (0, -2.75, -0.01), (4.4, 0.85, 1), icon="icon_play", material="button_accent",
          size=0.4, icon_size=0.5, field="map_go"),
        # Before the first race the tutorial's GO is pointed at.
        kit.quad("map_go_panel_arrow", "tutorial_arrow", (2.0, -2.05, -0.05), (0.5, 0.5, 1), rotation=(0, 0, -45),
                 active=False, field="map_go_panel_arrow"),
        b("map_go_with_ghost", "GO_WITH_GHOST", (0, -3.65, -0.01), (4.4, 0.7, 1), icon="icon_ghost", size=0.28,
          field="map_go_with_ghost",
          icon_size=0.45),
    ], position=(5, 0, -1))
    arrow_id = kit.ids.new()
    kit.refs["map_tutorial_arrow"] = arrow_id
    # The picture a player drags the map by; its corners are the map's borders.
    picture = kit.quad("map_picture", "map_background", (0, 0, 0.2), MAP_PICTURE)
    w_map = kit.window("w_map", [
        kit.node("map", [{"$type": "MapController", "map_trans": {"ref": picture["id"]}}], [
            picture,
            kit.node("regions", [], regions, position=(0, 0, 0.1)),
            kit.node("levels", [], level_objects, position=(0, 0, -0.05)),
            kit.obj("map_tutorial_arrow", [kit.renderer("quad", "tutorial_arrow", kit.ids.new())]
                    + widget("TutorialArrowAnim"),
                    position=(-9.0, 1.2, -0.1), scale=(0.6, 0.6, 1), active=False, oid=arrow_id),
        ], position=(MAP_SHIFT_X, 0, 0.5), scale=(MAP_SCALE, MAP_SCALE, 1)),
        panel,
        kit.node("map_back_block", [kit.poser("bottom_left", 1.75, -0.7)], [
            b("map_back", "BACK", (0, 0, 0), (3.0, 0.72, 1), icon="icon_back", icon_size=0.42, field="map_back")]),
    ], user_panel=True, back="w_main_menu")

    # --- the loading screen: the game's logo, a hint, and the chosen level's tasks ---
    lrows, lstars, licons, llabels = task_rows(kit, "loader_panel", 1.2)
    hint_bg = kit.node("hint_bg", [], [kit.quad("plate", "ui_row", (0, 0, 0), (11.6, 0.1, 1))],
                       position=(0, 0, 0.02), scale=(1, 10, 1), field="hint_bg")
    # The hint component draws a hint and writes its translation here itself.
    hint = kit.label("hint", "", SMALL_SIZE, (0, 0, -0.01), field="hint_label", bold=False)
    w_loader = kit.window("w_loader", [
        kit.quad("bg", "ui_loader_bg", (0, 0, 0.6), (40, 20, 1)),
        kit.node("loader_logo", [kit.poser("upper_center", 0, 1.3)], [
            kit.quad("logo", "ui_logo", (0, 0, 0), (6.0, 2.0, 1))]),
        kit.node("loader_tasks", [], [kit.quad("panel", "ui_panel", (0, 0.2, 0.05), (5.2, 3.3, 1))] + lrows,
                 position=(0, 0.3, 0), field="loader_panel_tasks_block"),
        kit.node("loader_hint", [kit.poser("bottom_center", 0, -1.7)] + widget(
            "HintsInLoading", label=kit.ref("hint_label"), bg_container={"ref": hint_bg["id"]}),
            [hint_bg, hint]),
        kit.node("loader_caption", [kit.poser("bottom_center", 0, -0.6)], [
            kit.caption("loading", "LOADING", TEXT_SIZE, (0, 0, -0.01))]),
    ])

    fields = {name: kit.ref(name) for name in ["w_map", "w_loader", "random_lvl_car_label",
                                               "random_lvl_setting_label", "random_lvl_time_label", "map_go",
                                               "map_tutorial_arrow", "map_back", "map_right_bottom",
                                               "replay_title_label", "lvl_name", "lvl_points", "lvl_points_icon",
                                               "lvl_time", "lvl_time_icon", "map_go_with_ghost", "lvl_mode_desc",
                                               "lvl_points_small", "map_go_panel_arrow", "map_panel_stars_block",
                                               "map_panel_tasks_block", "loader_panel_tasks_block"]}
    fields["map_level_panel"] = {"ref": panel["id"]}
    fields.update({
        "levels": [{"ref": level_ids[e["id"]]} for e in levels],
        "map_panel_stars": stars, "map_panel_task_icons": icons, "map_panel_task_labels": labels,
        "loader_panel_stars": lstars, "loader_panel_task_icons": licons, "loader_panel_task_labels": llabels,
        "task_icon_textures": ["task_zombie", "task_flip", "task_bird", "task_pumpkin", "task_canister"],
    })
    return [w_map, w_loader], fields
