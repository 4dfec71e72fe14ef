"""The replay block of the map's level panel: a column beside the panel listing other players'
replays of the chosen level, the line template the game fills, the spinner and the error texts.

    fields = attach_replays(kit, map_group)

It finds the level panel (lvl_panel), its replay tabs (map_right_bottom) and its ghost GO in the
map window, adds its objects there, and returns the ReplayController's fields. The ghost GO's
child ghost_ready shows while the chosen replay's path is in. A line is pressed by its
name, replay_line_gui; the template itself is named replay_line_template and kept inactive.
"""
from menu_kit import BUTTON_LAYER, HEADER_SHARE, SMALL_SIZE

LIST_W = 5.0
# Ten lines fit this background: (6.6 - 0.6) / 0.565 is 10.6.
LIST_H = 6.6
LINE_SIZE = 0.24
PANEL_W, PANEL_H = 5.2, 8.6  # the level panel beside it


def find(node, name):
    if isinstance(node, dict):
        if node.get("name") == name:
            return node
        for child in node.get("children", []):
            hit = find(child, name)
            if hit is not None:
                return hit
    elif isinstance(node, list):
        for item in node:
            hit = find(item, name)
            if hit is not None:
                return hit
    return None


def line_template(kit):
    ids = kit.ids
    pos_id, time_id, points_id, selected_id = ids.new(), ids.new(), ids.new(), ids.new()
    selected = kit.obj("r_selected", [kit.renderer("quad", "ui_row", ids.new())], position=(0, 0, 0.01),
                       scale=(LIST_W - 0.3, 0.5, 1), active=False, oid=selected_id)
    line = kit.obj("replay_line_template", [
        {"$type": "BoxCollider", "$id": ids.new(), "size": [LIST_W - 0.3, 0.5, 0.1]},
        {"$type": "ReplayGUI", "r_pos_name": {"ref": pos_id}, "r_time": {"ref": time_id},
         "r_points": {"ref": points_id}, "r_selected": {"ref": selected_id}},
    ], [
        selected,
        kit.obj("r_pos_name", [kit.styled("", LINE_SIZE, pos_id, "MiddleLeft", bold=False)],
                position=(-LIST_W / 2 + 0.3, 0, -0.01)),
        kit.obj("r_time", [kit.styled("", LINE_SIZE, time_id, "MiddleRight")], position=(1.25, 0, -0.01)),
        kit.obj("r_points", [kit.styled("", LINE_SIZE, points_id, "MiddleRight", bold=False)],
                position=(LIST_W / 2 - 0.3, 0, -0.01)),
    ], active=False)
    line["layer"] = BUTTON_LAYER
    return line


def attach_replays(kit, map_group):
    panel = find(map_group, "lvl_panel")
    tabs = find(map_group, "map_right_bottom")
    if panel is None or tabs is None:
        raise ValueError("the map window has no lvl_panel with map_right_bottom")
    ids = kit.ids
    top = PANEL_H / 2
    bg_id, container_id, template_id, error1_id, error2_id = (ids.new() for _ in range(5))
    loading_id, column_id, tab_bg_id, title_text_id = ids.new(), ids.new(), ids.new(), ids.new()
    template = line_template(kit)
    template_id = template["id"]
    column = kit.obj("replay_panel", [], [
        kit.obj("lvl_panel_replay_bg", [kit.renderer("quad", "ui_panel", ids.new())],
                position=(0, top - LIST_H / 2, 0.05), scale=(LIST_W, LIST_H, 1), oid=bg_id),
        # The tab shown, in the background's title band; the lines start below the band.
        kit.obj("replay_list_title", [kit.styled("", SMALL_SIZE, title_text_id)],
                position=(0, top - LIST_H * HEADER_SHARE / 2, -0.01)),
        kit.obj("replay_lines_container", [], [template], position=(0, top - LIST_H * HEADER_SHARE + 0.56, -0.01),
                oid=container_id),
        # The timed duel against the chosen replay, in the level's own car, straight from here.
        kit.button("map_go_duel", "DUEL", (0, top - LIST_H - 0.85, -0.01), (3.4, 0.7, 1), icon="icon_ghost",
                   size=0.28, icon_size=0.45),
    ], position=(-(PANEL_W + LIST_W) / 2 - 0.1, 0, 0), active=False, oid=column_id)
    # Texts and the spinner stay outside the list, which shows only once a list arrived.
    panel.setdefault("children", []).extend([
        column,
        kit.obj("replay_error_label_1", [kit.styled("", SMALL_SIZE, error1_id, bold=False)],
                position=(0, -2.05, -0.01)),
        kit.obj("replay_error_label_2", [kit.styled("", SMALL_SIZE, error2_id, bold=False)],
                position=(-(PANEL_W + LIST_W) / 2 - 0.1, top - LIST_H - 0.35, -0.01)),
        kit.obj("replay_loading", [kit.renderer("quad", "ui_spinner_mat", ids.new())],
                position=(PANEL_W / 2 - 0.5, -1.45, -0.05), scale=(0.5, 0.5, 1), active=False, oid=loading_id),
    ])
    # The all-players tab stands out while it is the one shown.
    tabs.setdefault("children", []).insert(0, kit.obj(
        "replay_tab_all_bg", [kit.renderer("quad", "ui_row", ids.new())], position=(-1.2, 0, 0.02),
        scale=(2.45, 0.72, 1), oid=tab_bg_id))
    # The ghost GO glows once the chosen replay's path is in: it can start the race.
    ghost_go = find(map_group, "map_go_with_ghost")
    if ghost_go is None:
        raise ValueError("the level panel has no map_go_with_ghost")
    ghost_go.setdefault("children", []).append(kit.obj(
        "ghost_ready", [kit.renderer("quad", "ui_row", ids.new())], position=(0, 0, 0.02),
        scale=(1.04, 1.2, 1), active=False))
    title_id = kit.refs.get("replay_title_label")
    return {
        "replay_panel": {"ref": column_id},
        "replay_title": {"ref": find(map_group, "replay_title")["id"]} if title_id is not None else None,
        "replay_error_label_1": {"ref": error1_id},
        "replay_error_label_2": {"ref": error2_id},
        "replay_loading": {"ref": loading_id},
        "lvl_panel_replay_bg": {"ref": bg_id},
        "replay_lines_container": {"ref": container_id},
        "replay_line_gui": {"ref": template_id},
        "replay_tab_all_bg": {"ref": tab_bg_id},
        "replay_list_title": {"ref": title_text_id},
    }
