"""The online windows of the loader scene: the cloud-save choice with its confirmation, the
leaderboards, and the bridge's status light beside the player's name.

    windows, fields = online_windows(kit)

The leaderboard draws eleven rows at a time into three text columns whose lines are ROW_STEP
apart (the step the game places each row's flag by), with a flag column between the positions
and the names.
"""
from menu_kit import BUTTON_LAYER, SMALL_SIZE, TEXT_SIZE, header_y

WIDE = (3.7, 0.8, 1)
# A row of the leaderboard: the game moves each flag down by this much per row, so the columns'
# line height must be the same: DejaVu's line is 1.164 em.
ROW_STEP = 0.405
ROW_SIZE = 0.3
ROW_SPACING = round(ROW_STEP / (ROW_SIZE * 1.1641), 4)
RATING_W, RATING_H = 11.6, 8.6
TAB_SIZE = 0.24
TABS = ["RATING_SCORES", "RATING_ZOMBIES", "RATING_BIRDS", "RATING_FLIPS", "RATING_SURVIVAL"]


def _renderer_id(button):
    """The plate renderer of a kit button, for the Menu fields that tint it."""
    img = next(c for c in button["children"] if c["name"] == "img")
    return img["components"][0]["$id"]


def _column(kit, name, x, top, anchor):
    cid = kit.ids.new()
    kit.refs[name] = cid
    text = kit.styled("", ROW_SIZE, cid, anchor, bold=False)
    text["lineSpacing"] = ROW_SPACING
    text["alignment"] = "Left" if anchor.endswith("Left") else "Right"
    return kit.obj(name, [text], position=(x, top, -0.01)), cid


def saves_windows(kit):
    b = kit.button
    # Two columns, the device's and the server's: zombies killed, coins, story points; the
    # server's copy with the time it was saved. The button of the copy with more zombies lights.
    rows = [("icon_zombie", "zombies_kill"), ("icon_coin", "coins"), ("icon_cup", "grand_total")]
    body = [kit.caption("text", "SAVES_TEXT", TEXT_SIZE, (0, 1.75, -0.01), wrap=True, width=8.6, bold=False)]
    for n, (icon, field) in enumerate(rows):
        y = 0.85 - 0.62 * n
        body.append(kit.quad("icon_" + field, icon, (-0.0, y, -0.01), (0.42, 0.42, 1)))
        body.append(kit.label("local_" + field, "0", TEXT_SIZE, (-1.0, y, -0.01), field="local_" + field,
                              anchor="MiddleRight"))
        body.append(kit.label("server_" + field, "0", TEXT_SIZE, (1.0, y, -0.01), field="server_" + field,
                              anchor="MiddleLeft"))
    body.append(kit.label("server_save_time", "", SMALL_SIZE, (2.2, -1.15, -0.01), field="server_save_time",
                          bold=False))
    local = b("save_local", "SAVE_DEVICE", (-2.2, -2.05, -0.01), WIDE, icon="icon_phone", icon_size=0.45)
    server = b("save_server", "SAVE_SERVER", (2.2, -2.05, -0.01), WIDE, icon="icon_cloud", icon_size=0.45)
    kit.refs["local_button"] = _renderer_id(local)
    kit.refs["server_button"] = _renderer_id(server)
    w_saves = kit.dialog("w_saves", 9.9, 6.2, "SAVES_TITLE", body, [local, server], animation=True,
                         background=True)
    # The question is the chosen copy's, written by the game when a button is pressed.
    confirm_text = kit.label("text", "", TEXT_SIZE, (0, 0.45, -0.01), field="save_confirm_label", bold=False)
    w_confirm = kit.dialog("w_saves_confirm", 8.4, 5.0, "SAVES_TITLE", [confirm_text], [
        b("saves_confirm_ok", "OK", (-2.0, -1.45, -0.01), WIDE, icon="icon_ok", icon_size=0.45,
          material="button_accent"),
        b("saves_confirm_cancel", "CANCEL", (2.0, -1.45, -0.01), WIDE, icon="icon_cross", icon_size=0.42)],
        animation=True, child=True)
    return [w_saves, w_confirm]


def rating_window(kit):
    b = kit.button
    # The longest tab words ("Sopravvivenza") need about 2.0 units at the smallest readable size.
    gap = 0.1
    tab_w = (RATING_W - 0.4 - gap * (len(TABS) - 1)) / len(TABS)
    tabs = []
    for n, key in enumerate(TABS):
        x = -RATING_W / 2 + 0.2 + (tab_w + gap) * n + tab_w / 2
        tab = kit.node("tab_%d" % n, [{"$type": "TabItem", "$id": kit.ids.new(), "id": n}], [
            kit.quad("bg", "ui_flag", (0, -0.4, -0.01), (tab_w - 0.2, 0.08, 1)),
            b("rating_tab", key, (0, 0, 0), (tab_w, 0.62, 1), size=TAB_SIZE)], position=(x, 2.75, -0.01))
        tabs.append(tab)
    top = 2.2
    pos, pos_id = _column(kit, "r_pos", -4.35, top, "UpperRight")
    name, name_id = _column(kit, "r_name", -3.55, top, "UpperLeft")
    points, points_id = _column(kit, "r_points", 4.9, top, "UpperRight")
    first_row = top - ROW_STEP / 2 - 0.02
    flag_prefab = kit.quad("flag_prefab", "ui_flag", (-3.95, first_row, -0.02), (0.32, 0.22, 1), active=False)
    flag_container = kit.node("flag_container", [])
    # The list's area answers a drag or the wheel: a collider on the button layer behind the rows.
    area = kit.node("rating_list_area", [{"$type": "BoxCollider", "$id": kit.ids.new(), "size": [1, 1, 0.1]}],
                    position=(0, top - 11 * ROW_STEP / 2, 0.02), scale=(RATING_W - 0.6, 11 * ROW_STEP, 1))
    area["layer"] = BUTTON_LAYER
    bands = [kit.quad("row_band_%d" % k, "ui_row", (0.2, first_row - ROW_STEP * k, 0.03),
                      (RATING_W - 0.8, ROW_STEP - 0.04, 1)) for k in range(0, 11, 2)]
    scroll_top = top - 0.3
    scroll_bottom = top - 11 * ROW_STEP + 0.3
    scroll_point = kit.quad("scroll_point", "ui_flag", (RATING_W / 2 - 0.22, scroll_top, -0.02), (0.12, 0.6, 1),
                            active=False)
    spinner = kit.quad("loading", "ui_spinner_mat", (0, 0, -0.05), (0.8, 0.8, 1), active=False,
                       field="rating_surv_loading")
    error = kit.label("error_label", "", TEXT_SIZE, (0, 0, -0.04), bold=False)
    error_id = error["components"][0]["$id"]
    local_filter = b("rating_filter_local", "RATING_LOCAL", (-3.5, -3.45, -0.01), (3.2, 0.65, 1), icon="icon_pin",
                     size=SMALL_SIZE, icon_size=0.4, text_x=0.0)
    world_filter = b("rating_filter_world", "RATING_WORLD", (0, -3.45, -0.01), (3.2, 0.65, 1), icon="icon_globe",
                     size=SMALL_SIZE, icon_size=0.4)
    # The country's code at the button's right end, in the button's stretched space.
    country = kit.label("country", "??", SMALL_SIZE, (1.28 / 3.2, 0, -0.06), bold=True, scale=(1 / 3.2, 1 / 0.65, 1))
    local_filter["children"].append(country)
    back = b("rating_back", "BACK", (3.5, -3.45, -0.01), (3.2, 0.65, 1), icon="icon_back", size=SMALL_SIZE,
             icon_size=0.4)
    controller = {"$type": "RatingController", "$id": kit.ids.new(),
                  "r_pos": {"ref": pos_id}, "r_name": {"ref": name_id}, "r_points": {"ref": points_id},
                  "tab_items": [{"ref": t["components"][0]["$id"]} for t in tabs],
                  "segment_renderers": [{"ref": _renderer_id(world_filter)}, {"ref": _renderer_id(local_filter)}],
                  "local_segment_textmesh": {"ref": country["components"][0]["$id"]},
                  "loading_go": {"ref": spinner["id"]}, "error_label": {"ref": error_id},
                  "flag_prefab": {"ref": flag_prefab["id"]}, "flag_container": {"ref": flag_container["id"]},
                  "scroll_point": {"ref": scroll_point["id"]}, "scroll_top_pos": scroll_top,
                  "scroll_bottom_pos": scroll_bottom}
    w_rating = kit.dialog("w_rating", RATING_W, RATING_H, "LEADERBOARDS",
                          tabs + bands + [area, pos, name, points, flag_prefab, flag_container, scroll_point, spinner,
                                          error],
                          [local_filter, world_filter, back], animation=True, background=True, back="w_main_menu")
    w_rating["components"].append(controller)
    return w_rating


def bridge_status(kit):
    """The light beside the player's name: grey at sign-in, green after a request that went well,
    red after one that failed."""
    light = kit.quad("server_status_light", "ui_status_light", (0, 0, 0), (0.26, 0.26, 1))
    renderer_id = light["components"][0]["$id"]
    return kit.node("bridge_status", [kit.poser("upper_left", 0.2, 1.34),
                                      {"$type": "BridgeStatusView", "$id": kit.ids.new(),
                                       "server_status_renderer": {"ref": renderer_id}}],
                    [light], position=(0, 0, -0.5))


def online_windows(kit):
    windows = saves_windows(kit) + [rating_window(kit)]
    fields = {w["name"]: kit.ref(w["name"]) for w in windows}
    for name in ["local_zombies_kill", "local_coins", "local_grand_total", "server_zombies_kill", "server_coins",
                 "server_grand_total", "server_save_time", "local_button", "server_button", "save_confirm_label",
                 "rating_surv_loading"]:
        fields[name] = kit.ref(name)
    return windows + [bridge_status(kit)], fields


# --- the survival and halloween lists ---
LIST_SIZE = 0.27
HALLOWEEN_W, HALLOWEEN_H = 5.6, 4.7  # (4.7 - 0.6) / 0.4 rounds to ten rows on the map panel


def _find(node, name):
    if isinstance(node, dict):
        if node.get("name") == name:
            return node
        for child in node.get("children", []):
            hit = _find(child, name)
            if hit is not None:
                return hit
    elif isinstance(node, list):
        for item in node:
            hit = _find(item, name)
            if hit is not None:
                return hit
    return None


def _list_column(kit, name, x, top, anchor, step):
    cid = kit.ids.new()
    kit.refs[name] = cid
    text = kit.styled("", LIST_SIZE, cid, anchor, bold=False)
    text["lineSpacing"] = round(step / (LIST_SIZE * 1.1641), 4)
    text["alignment"] = "Left" if anchor.endswith("Left") else "Right"
    return kit.obj(name, [text], position=(x, top, -0.01))


def attach_result_lists(kit, map_group, race_end):
    """The survival list in the results' leaderboard block, and the halloween list in a column
    left of the map's level panel. Returns the Menu fields."""
    block = _find(race_end, "complete_leaderboard_block")
    panel = _find(map_group, "lvl_panel")
    if block is None or panel is None:
        raise ValueError("the results have no complete_leaderboard_block or the map no lvl_panel")
    top = 1.95
    marker = kit.quad("rating_surv_marker", "icon_arrow_right", (0, 0, -0.02), (0.3, 0.3, 1), active=False,
                      field="rating_surv_marker")
    # The names end left of the positions (the name column is moved there by the width of the
    # positions, less 0.9), and the row marker sits in that gap pointing at this race's position.
    block.setdefault("children", []).extend([
        _list_column(kit, "rating_surv_pos", -0.2, top, "UpperLeft", ROW_STEP),
        _list_column(kit, "rating_surv_name", -1.4, top, "UpperRight", ROW_STEP),
        _list_column(kit, "rating_surv_points", 3.9, top, "UpperRight", ROW_STEP),
        kit.label("rating_surv_error_label", "", TEXT_SIZE, (0, 0, -0.02), field="rating_surv_error_label",
                  bold=False),
        marker,
    ])
    # The halloween column: the level's best by pumpkins, then points.
    h_top = HALLOWEEN_H / 2 - 0.25
    step = 0.395
    bg_id = kit.ids.new()
    kit.refs["lvl_panel_halloween_rating_bg"] = bg_id
    flag = kit.quad("rating_surv_flag_prefab", "ui_flag", (0, 0, -0.02), (0.26, 0.18, 1), active=False,
                    field="rating_surv_flag_prefab")
    check = kit.label("rating_halloween_name_check", "", LIST_SIZE, (0, 0, 0), field="rating_halloween_name_check",
                      bold=False, active=False, anchor="MiddleLeft")
    column = kit.node("rating_halloween_block", [], [
        kit.obj("lvl_panel_halloween_rating_bg", [kit.renderer("quad", "ui_panel", bg_id)], position=(0, 0, 0.05),
                scale=(HALLOWEEN_W, HALLOWEEN_H, 1)),
        kit.quad("pumpkin_icon", "icon_pumpkin", (1.05, h_top - 0.05, -0.01), (0.32, 0.32, 1)),
        kit.quad("points_icon", "icon_cup", (2.2, h_top - 0.05, -0.01), (0.3, 0.3, 1)),
        _list_column(kit, "rating_halloween_pos", -2.45, h_top - 0.3, "UpperLeft", step),
        _list_column(kit, "rating_halloween_name", -1.6, h_top - 0.3, "UpperLeft", step),
        _list_column(kit, "rating_halloween_pumpkins", 1.25, h_top - 0.3, "UpperRight", step),
        _list_column(kit, "rating_halloween_points", 2.45, h_top - 0.3, "UpperRight", step),
        kit.label("halloween_error_label_1", "", SMALL_SIZE, (0, 0, -0.02), field="halloween_error_label_1",
                  bold=False),
        flag,
        check,
    ], position=(-(5.2 + HALLOWEEN_W) / 2 - 0.1, 4.3 - HALLOWEEN_H / 2, 0), active=False,
        field="rating_halloween_block")
    panel.setdefault("children", []).append(column)
    names = ["rating_surv_pos", "rating_surv_name", "rating_surv_points", "rating_surv_error_label",
             "rating_surv_flag_prefab", "rating_surv_marker", "rating_halloween_block", "rating_halloween_pos",
             "rating_halloween_name", "rating_halloween_pumpkins", "rating_halloween_points",
             "rating_halloween_name_check", "halloween_error_label_1", "lvl_panel_halloween_rating_bg"]
    return {name: kit.ref(name) for name in names}


def attach_rate_me_box(kit, dialogs):
    """The star prompt's main button and its review text box, which takes the stars' place once
    fewer than five are chosen."""
    w = _find(dialogs, "w_rate_me")
    if w is None:
        raise ValueError("the dialogs have no w_rate_me")
    children = w["children"]
    stars = [c for c in children if c.get("name", "").startswith("star_rating_")]
    for star in stars:
        children.remove(star)
    children.append(kit.node("rate_me_stars_block", [], stars))
    # Taller than the plain prompt: the text box goes between the stars and the buttons.
    height = 6.6
    next(c for c in children if c.get("name") == "panel")["transform"]["scale"][1] = height
    next(c for c in children if c.get("name") == "title")["transform"]["position"][1] = header_y(height)
    for c in children:
        if c.get("name") == "text":
            c["transform"]["position"][1] = 1.55
    later = next(c for c in children if c.get("name") == "rate_me_later")
    later["transform"]["position"] = [2.0, -2.5, -0.01]
    children.append(kit.button("rate_me_now", "RATE_ME_NOW", (-2.0, -2.5, -0.01), WIDE, icon="icon_star",
                               icon_size=0.42, material="button_accent"))
    label_id, placeholder_id = kit.ids.new(), kit.ids.new()
    text = kit.styled("", TEXT_SIZE, label_id, "UpperLeft", bold=False)
    text["alignment"] = "Left"
    placeholder = kit.styled("", TEXT_SIZE, placeholder_id, "UpperLeft", bold=False)
    placeholder["alignment"] = "Left"
    placeholder["color"] = "#FFFFFF73"
    box = kit.node("rate_me_input_field", [
        {"$type": "BoxCollider", "$id": kit.ids.new(), "size": [7.0, 1.2, 0.1]},
        {"$type": "RateMeTextBox", "$id": kit.ids.new(), "label": {"ref": label_id},
         "placeholder": {"ref": placeholder_id}, "wrap_width": 6.6}], [
        kit.quad("field", "ui_input", (0, 0, 0.01), (7.0, 1.2, 1)),
        kit.obj("text", [text], position=(-3.3, 0.45, -0.01)),
        kit.obj("rate_me_input_placeholder", [placeholder, kit.translated("ENTER_TEXT")],
                position=(-3.3, 0.45, -0.01)),
    ], position=(0, -1.3, -0.01), active=False)
    box["layer"] = BUTTON_LAYER
    children.append(box)
