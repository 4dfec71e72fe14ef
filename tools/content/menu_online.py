"""The online windows of the loader scene: the cloud-save choice with its confirmation, the
leaderboards, and the bridge's status light beside the player's name.

    windows, fields = online_windows(kit)

The leaderboard draws eleven rows at a time into three text columns whose lines are ROW_STEP
apart (the step the game places each row's flag by), with a flag column between the positions
and the names.
"""
from menu_kit import BUTTON_LAYER, SMALL_SIZE, TEXT_SIZE

WIDE = (3.7, 0.8, 1)
# A row of the leaderboard: the game moves each flag down by this much per row, so the columns'
# line height must be the same: DejaVu's line is 1.164 em.
ROW_STEP = 0.405
ROW_SIZE = 0.3
ROW_SPACING = round(ROW_STEP / (ROW_SIZE * 1.1641), 4)
RATING_W, RATING_H = 11.0, 8.6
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
    rows = [("SAVES_ZOMBIES", "icon_zombie", "zombies_kill"), ("SAVES_COINS", "icon_coin", "coins"),
            ("SAVES_POINTS", "icon_cup", "grand_total")]
    body = [kit.caption("text", "SAVES_TEXT", TEXT_SIZE, (0, 1.75, -0.01), wrap=True, width=8.6, bold=False)]
    for n, (key, icon, field) in enumerate(rows):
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
    gap = 0.15
    tab_w = (RATING_W - 0.8 - gap * (len(TABS) - 1)) / len(TABS)
    tabs = []
    for n, key in enumerate(TABS):
        x = -RATING_W / 2 + 0.4 + (tab_w + gap) * n + tab_w / 2
        tab = kit.node("tab_%d" % n, [{"$type": "TabItem", "$id": kit.ids.new(), "id": n}], [
            kit.quad("bg", "ui_flag", (0, -0.4, -0.01), (tab_w - 0.2, 0.08, 1)),
            b("rating_tab", key, (0, 0, 0), (tab_w, 0.62, 1), size=SMALL_SIZE)], position=(x, 2.75, -0.01))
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
