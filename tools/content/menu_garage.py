"""The garage (w_garage) over the 3D showroom, its photo mode (w_take_photo), the user panel and
the shared pieces every window uses (the dark background, the garage dimmer, the spinner and the
input blocker).

    windows, shared, fields = garage_windows(kit)

The car stands in the middle of the screen: its name and condition above it, the arrows beside
it, the purchase below it; the shop panel (upgrades or paint) hangs from the right edge, back
and GO from the bottom corners.
"""
from menu_kit import DIMMER_Z, SMALL_SIZE, TEXT_SIZE, TITLE_SIZE, header_y, widget

# name, name key, description key, prices, paint, paint id, icon, the camera's view after a
# purchase that changes the car's look (1 forward, 2 back, 3 wheels, 4 doors; 0 none)
SHOP = [
    ("fuel", "FUEL", "FUEL_DESC", [250, 500, 900, 1500], False, 0, "icon_fuel", 2),
    ("gun", "GUN", "GUN_DESC", [300, 600, 1000], False, 0, "icon_ammo", 1),
    ("nit", "NITRO", "NITRO_DESC", [350, 700, 1200], False, 0, "icon_nitro", 2),
    ("arm", "ARMOR", "ARMOR_DESC", [400], False, 0, "icon_shield", 4),
    ("wh", "WHEELS", "WHEELS_DESC", [300, 800], False, 0, "icon_wheel", 3),
] + [("d_%d" % i, "PAINT", "PAINT_DESC", [200], True, i, "paint_swatch_%d" % i, 4) for i in range(4)]
SHOP_W, SHOP_H = 4.7, 6.9
ROW = (4.2, 0.8, 1)
# From the screen's side to an arrow's centre: the shop panel, a gap and half an arrow.
CAR_ARROW_MARGIN = SHOP_W + 0.25 + 0.85
FUEL_BAR_FULL = 230
DIM_SIZE = (44, 22, 1)  # covers the widest screen at the largest interface camera


def shop_row(kit, name, key, icon, y, extra=()):
    return kit.button(name, key, (0, y, -0.01), ROW, icon=icon, size=0.28, icon_size=0.52, extra=list(extra))


# The level bar of a shop row: its frame gets a separator between levels at -0.45..0.45 of its
# width, and the fill grows from the frame's left end to PROGRESS_FULL.
BAR_X, BAR_Y, BAR_W, BAR_H = 0.2, -0.2, 3.2, 0.12
PROGRESS_FULL = 0.9
ROW_Z = -0.07  # in front of the row's button plate and icon


def item_row(kit, name, key, icon, prices, is_decal, decal_id, y):
    """One shop item: its button (icon, no word of its own), its name, its price with a coin, its
    level bar and, for paint, the mark of the paint on the car. Returns (row, ShopItem)."""
    extra = []
    if is_decal:
        extra.append(kit.label("number", "%d" % (decal_id + 1), SMALL_SIZE,
                               ((-ROW[0] / 2 + 0.46) / ROW[0], 0, -0.08), scale=(1 / ROW[0], 1 / ROW[1], 1)))
    button = kit.button(name, None, (0, 0, -0.01), ROW, icon=icon, icon_size=0.52, extra=extra)
    # A button without a word centres its icon: the shop's icons stand at the row's left.
    icon_obj = next(c for c in button["children"] if c["name"] == "icon")
    icon_obj["transform"]["position"][0] = (-ROW[0] / 2 + 0.46) / ROW[0]
    icon_id = icon_obj["components"][0]["$id"]
    price_id, fill_id, progress_id, frame_id = kit.ids.new(), kit.ids.new(), kit.ids.new(), kit.ids.new()
    children = [
        button,
        kit.caption("name", key, 0.27, (-1.25, 0.13, ROW_Z), anchor="MiddleLeft"),
        kit.obj("price", [kit.styled("", 0.26, price_id, "MiddleRight")], position=(1.55, 0.13, ROW_Z)),
        kit.quad("coin", "icon_coin", (1.75, 0.13, ROW_Z), (0.26, 0.26, 1)),
        kit.obj("progress_frame", [], [
            kit.quad("track", "bar_track", (0, 0, 0.01), (PROGRESS_FULL + 0.02, 1.3, 1)),
            kit.obj("progress", [], [kit.obj("fill", [kit.renderer("quad", "bar_shop_level", fill_id)],
                                             position=(0.5, 0, 0))],
                    position=(-PROGRESS_FULL / 2, 0, 0), scale=(0, 1, 1), oid=progress_id),
        ], position=(BAR_X, BAR_Y, ROW_Z), scale=(BAR_W, BAR_H, 1), oid=frame_id),
    ]
    item = {"$type": "ShopItem", "$id": kit.ids.new(), "buy_button": {"ref": button["id"]},
            "translate_name_key": key, "translate_desc_key": key + "_DESC", "price": prices,
            "analytics_item_type": "paint" if is_decal else "upgrade", "price_text": {"ref": price_id},
            "progress": {"ref": progress_id}, "progress_renderer": {"ref": fill_id},
            "progress_frame": {"ref": frame_id}, "progress_scale": PROGRESS_FULL, "ren": {"ref": icon_id}}
    if is_decal:
        mark = kit.quad("is_selected", "icon_ok", (-1.98, 0.27, ROW_Z - 0.01), (0.3, 0.3, 1), active=False)
        children.append(mark)
        item.update({"is_decal": True, "decal_id": decal_id, "is_need_respawn_car": True,
                     "is_selected": {"ref": mark["id"]}})
    return kit.obj("item_" + name, [item], children, position=(0, y, 0)), item


def garage_windows(kit):
    b = kit.button
    shop_item_ids = []
    upgrades, decals = [], []
    for n, (name, key, desc, prices, is_decal, decal_id, icon, view) in enumerate(SHOP):
        row_index = decal_id if is_decal else n
        row, item = item_row(kit, name, key, icon, prices, is_decal, decal_id, 1.75 - 0.92 * row_index)
        item["translate_desc_key"] = desc
        if view:
            item.update({"is_need_respawn_car": True, "view_cam": view})
        shop_item_ids.append(item["$id"])
        (decals if is_decal else upgrades).append(row)
    decals.append(kit.obj("item_d_empty", [], [shop_row(kit, "d_empty", "NO_PAINT", "icon_cross", 0)],
                          position=(0, 1.75 - 0.92 * 4, 0)))
    top = header_y(SHOP_H)
    # The switch's first picture is the icon the menu swaps (paint while upgrades show).
    switch = b("butt_paint_or_upgrades", None, (-SHOP_W / 2 + 0.5, top, -0.02), (0.62, 0.62, 1),
               material="button_race", field="upgrades_decals_switch_button")
    switch["children"].insert(0, kit.obj("icon", [kit.renderer("quad", "icon_paint_switch", kit.ids.new())],
                                         position=(0, 0, -0.05), scale=(0.7, 0.7, 1)))
    shop = kit.node("upgrades_panel_main", [kit.poser("middle_right", -SHOP_W / 2 - 0.25, 0.35)], [
        kit.quad("panel", "ui_panel", (0, 0, 0.05), (SHOP_W, SHOP_H, 1)),
        switch,
        kit.node("upgrades_panel", [], [kit.caption("title", "UPGRADES", TEXT_SIZE, (0.3, top, -0.01))] + upgrades,
                 field="upgrades_panel"),
        # The separator each level bar is split with, copied into the bars by the game.
        kit.quad("upgrades_progress_split", "ui_panel", (0, 0, 0), (0.012, 1.6, 1), active=False,
                 field="upgrades_progress_split_prefab"),
        kit.node("decals_panel", [], [kit.caption("title", "PAINT", TEXT_SIZE, (0.3, top, -0.01))] + decals,
                 active=False, field="decals_panel"),
    ], field="upgrades_panel_main")

    # The car's name and condition over it.
    hp_bar = 2.4
    header = kit.node("car_header", [kit.poser("upper_center", 0, 0.95)], [
        kit.label("car_label", "", TITLE_SIZE, (0, 0, 0), field="car_label"),
        kit.node("car_hp_block", [], [
            kit.quad("icon", "icon_hp", (-1.65, 0, -0.01), (0.42, 0.42, 1)),
            kit.quad("track", "bar_track", (0, 0, 0), (hp_bar + 0.16, 0.36, 1)),
            kit.node("car_hp_progress", [], [kit.quad("fill", "bar_hp", (0.5, 0, 0), (1, 1, 1))],
                     position=(-hp_bar / 2, 0, -0.01), scale=(hp_bar, 0.24, 1), field="car_hp_progress"),
            kit.label("car_hp_value", "100%", SMALL_SIZE, (1.55, 0, -0.01), field="car_hp_value",
                      anchor="MiddleLeft"),
            kit.icon_button("hp_info_button", "icon_info", (2.85, 0, -0.01), 0.55),
        ], position=(0, -0.72, 0), field="car_hp_block"),
    ])
    # The arrows keep as far from the car as the shop panel lets them, on every screen.
    arrows = kit.node("car_arrows", [], [
        kit.node("car_prev_block", [kit.poser("middle_left", CAR_ARROW_MARGIN, 0.2)], [
            kit.icon_button("car_prev", "icon_arrow_left", (0, 0, 0), 1.0, field="arrow_car_prev")]),
        kit.node("car_next_block", [kit.poser("middle_right", -CAR_ARROW_MARGIN, 0.2)], [
            kit.icon_button("car_next", "icon_arrow_right", (0, 0, 0), 1.0, field="arrow_car_next")]),
    ])
    buy_w = 4.2
    buy = b("car_buy", "BUY", (0, 0, 0), (buy_w, 0.85, 1), material="button_accent", size=0.34, text_x=-0.95,
            field="car_buy", extra=[
                kit.quad("coin", "icon_coin", (0.15 / buy_w, 0, -0.05), (0.5 / buy_w, 0.5 / 0.85, 1)),
                kit.label("car_create_price", "", 0.34, (0.5 / buy_w, 0, -0.05), field="car_create_price",
                          anchor="MiddleLeft", scale=(1 / buy_w, 1 / 0.85, 1))])
    # A car not owned shows the lock plate: its words when the car is locked, the purchase over it
    # when the car is for sale.
    bottom = kit.node("car_bottom", [kit.poser("bottom_center", 0, -1.6)], [
        buy,
        kit.node("car_locked_block", [], [
            kit.quad("plate", "ui_row", (0, 0, 0.01), (6.2, 0.75, 1)),
            kit.quad("lock", "icon_lock", (-2.75, 0, -0.01), (0.45, 0.45, 1)),
            kit.label("car_locked_label", "", SMALL_SIZE, (0.2, 0, -0.01), field="car_locked_label", bold=False),
        ], position=(0, 0, 0.03), active=False, field="car_locked_block"),
    ])
    go = kit.node("butt_go_block", [kit.poser("bottom_right", -2.0, -0.85)], [
        b("butt_go", "GO", (0, 0, 0), (3.3, 1.05, 1), icon="icon_play", material="button_accent", size=0.44,
          icon_size=0.6, field="butt_go"),
        kit.quad("butt_go_attention", "icon_attention", (1.45, 0.45, -0.1), (0.5, 0.5, 1), active=False,
                 field="butt_go_attention"),
    ])
    back = kit.node("butt_back_block", [kit.poser("bottom_left", 1.75, -0.7)], [
        b("butt_back", "BACK", (0, 0, 0), (3.0, 0.72, 1), icon="icon_back", icon_size=0.42)])
    photo = kit.node("take_photo_block", [kit.poser("bottom_left", 0.75, -1.75)], [
        kit.icon_button("take_photo", "icon_camera", (0, 0, 0), 0.95)], field="car_take_photo_garage")
    fuel_bar = 2.3
    fuel_panel = kit.node("fuel_panel", [kit.poser("upper_right", -1.9, 0.7)], [
        kit.quad("plate", "ui_row", (0, -0.05, 0.02), (3.5, 1.1, 1)),
        kit.quad("fuel_icon", "icon_fuel", (-1.35, 0, 0), (0.55, 0.55, 1)),
        kit.label("fuel_count", "", TEXT_SIZE, (-0.95, 0.2, -0.01), field="fuel_count_label", anchor="MiddleLeft"),
        kit.label("fuel_decrease", "", SMALL_SIZE, (1.55, 0.2, -0.01), field="fuel_decrease_label",
                  anchor="MiddleRight"),
        # The fuel component fills the bar to an x scale of FUEL_BAR_FULL; its frame brings that to
        # the plate's width.
        kit.node("fuel_bar_frame", [], [
            kit.node("fuel_bar", [], [kit.quad("fill", "bar_fuel", (0.5, 0, 0), (1, 1, 1))],
                     scale=(FUEL_BAR_FULL, 0.18, 1), field="fuel_progress_bar")],
            position=(-0.95, -0.22, -0.01), scale=(fuel_bar / FUEL_BAR_FULL, 1, 1)),
        kit.label("fuel_timer", "", SMALL_SIZE, (0.2, -0.75, -0.01), field="fuel_timer_label", bold=False),
    ], field="fuel_panel")
    w_garage = kit.window("w_garage", [header, arrows, shop, bottom, go, back, photo, fuel_panel],
                          user_panel=True, back="w_map")

    w_take_photo = kit.window("w_take_photo", [
        kit.node("photo_back_block", [kit.poser("bottom_left", 1.75, -0.7)], [
            b("photo_back", "BACK", (0, 0, 0), (3.0, 0.72, 1), icon="icon_back", icon_size=0.42)]),
        kit.node("photo_action_block", [kit.poser("bottom_center", 0, -1.0)], [
            kit.icon_button("take_photo_action", "icon_camera", (0, 0, 0), 1.3, material="button_accent_round")]),
    ], back="w_garage")

    # --- the user panel: coins with the coins window's button, the nickname, the map's total ---
    coins = kit.label("coins_label", "0", TEXT_SIZE, (-0.9, 0, -0.01), field="coins_label", anchor="MiddleLeft")
    coins["components"].append({"$type": "CoinsGUI", "type": "add"})
    spent = kit.label("coins_additional_label", "", SMALL_SIZE, (-0.3, -0.55, -0.01), field="coins_additional_label",
                      anchor="MiddleLeft")
    spent["components"].append({"$type": "CoinsGUI", "type": "decrease"})
    user_panel = kit.node("user_panel", [kit.poser("upper_left", 2.05, 0.62)], [
        kit.quad("coins_plate", "ui_row", (0, 0, 0.02), (3.6, 0.8, 1)),
        kit.quad("coins_icon", "icon_coin", (-1.35, 0, 0), (0.6, 0.6, 1)),
        coins,
        spent,
        kit.icon_button("donate_button", "icon_plus", (1.35, 0, -0.01), 0.62, material="button_accent_round",
                        field="donate_button", extra=[
                            kit.quad("attention", "icon_attention", (0.42, 0.42, -0.1), (0.55, 0.55, 1),
                                     active=False, field="donate_button_attention")]),
        kit.label("user_nickname", "", SMALL_SIZE, (-1.7, -0.72, -0.01), field="user_nickname_label",
                  anchor="MiddleLeft", bold=False),
        kit.node("total_points", [], [
            kit.quad("total_points_icon", "icon_cup", (-1.35, 0, 0), (0.5, 0.5, 1), field="total_points_icon"),
            kit.label("total_points_label", "0", SMALL_SIZE, (-0.95, 0, -0.01), field="total_points_label",
                      anchor="MiddleLeft"),
        ], position=(0, -1.35, 0)),
    ], active=False, position=(0, 0, -0.5), field="user_panel")
    # The tips bar a gamepad player sees at the bottom: what confirm, back and start do. Each tip
    # hangs from its corner of the screen; the bar slides them in from below.
    def tip(name, pos, margin, icon, key, label_field=None, translated=True):
        icon_obj = kit.quad(name + "_icon", icon, (-0.35, 0, 0), (0.5, 0.5, 1))
        lid = kit.ids.new()
        components = [kit.styled("", SMALL_SIZE, lid, "MiddleLeft")]
        if translated:
            components.append(dict(kit.translated(key), **{"$id": kit.ids.new()}))
        label = kit.obj(name + "_label", components, position=(0, 0, 0))
        poser = kit.poser(pos, margin, -0.55)
        poser["$id"] = kit.ids.new()
        node = kit.node(name, [poser], [icon_obj, label])
        return node, icon_obj, lid, components[-1].get("$id", lid), poser["$id"]

    select, select_icon, select_label, _, p1 = tip("tip_select", "bottom_left", 1.0, "icon_ok", "SELECT")
    back_tip, back_icon, back_label, _, p2 = tip("tip_back", "bottom_center", -0.6, "icon_back", "BACK",
                                                 translated=False)
    start, start_icon, _, start_tr, p3 = tip("tip_start", "bottom_right", -3.2, "icon_play", "START_RACE")
    tips = kit.node("console_tips_bottom", widget(
        "ConsoleTipsBottom", selectIcon={"ref": select_icon["id"]}, selectLabel={"ref": select_label},
        backIcon={"ref": back_icon["id"]}, backLabel={"ref": back_label}, startRaceIcon={"ref": start_icon["id"]},
        startRaceLabel={"ref": start_tr}, screenPosers=[{"ref": p} for p in (p1, p2, p3)]),
        [select, back_tip, start], position=(0, 0, -2.5), active=False, field="console_tips_bottom")
    shared = [
        tips,
        user_panel,
        kit.quad("w_background", "ui_dim", (0, 0, 1.5), DIM_SIZE, active=False, field="w_background"),
        kit.quad("garage_block_bg", "ui_dim", (0, 0, DIMMER_Z), DIM_SIZE, active=False, field="garage_block_bg"),
        kit.quad("block_screen_bg", "ui_blocker", (0, 0, -3), DIM_SIZE, active=False, field="block_screen_bg"),
        kit.node("loading_circle", [], [kit.quad("spinner", "ui_spinner_mat", (0, 0, 0), (1.1, 1.1, 1))],
                 position=(0, 0, -3.2), active=False, field="loading_circle"),
        kit.node("bridge_loading", [kit.poser("bottom_right", -0.6, -0.6)], [
            kit.quad("spinner", "ui_spinner_mat", (0, 0, 0), (0.6, 0.6, 1))], active=False, field="bridge_loading"),
    ]
    fields = {name: kit.ref(name) for name in [
        "w_garage", "w_take_photo", "car_label", "arrow_car_prev", "arrow_car_next", "car_locked_block",
        "car_locked_label", "car_buy", "car_create_price", "butt_go", "butt_go_attention", "upgrades_panel_main",
        "upgrades_panel", "decals_panel", "upgrades_decals_switch_button", "car_hp_block", "car_hp_value",
        "car_hp_progress", "user_panel", "coins_label", "donate_button", "user_nickname_label", "total_points_label",
        "total_points_icon", "w_background", "garage_block_bg", "block_screen_bg", "loading_circle",
        "bridge_loading", "console_tips_bottom", "upgrades_progress_split_prefab", "coins_additional_label", "car_take_photo_garage",
        "donate_button_attention"]}
    fields.update({"shop_items": [{"ref": i} for i in shop_item_ids], "car_hp_progress_scale": hp_bar,
                   "upgrades_texture": "ui_icon_wrench", "decals_texture": "ui_icon_paint"})
    fuel = {"$type": "Fuel"}
    for field in ["fuel_panel", "fuel_timer_label", "fuel_count_label", "fuel_decrease_label", "fuel_progress_bar"]:
        fuel[field] = kit.ref(field)
    return [w_garage, w_take_photo], shared, fields, fuel
