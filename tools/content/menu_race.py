"""The race's own windows in the loader scene: the race interface (w_gameplay) with its controls,
bars, counter, distance and speedometer, the pause window and the help window with its pages.

    windows, fields = race_windows(kit)

The race controls are `Button` records of Menu (collider, transform, the image that scales).
"""

BOLD = "DejaVuSans-Bold"


def race_windows(kit):
    ids, obj, text, renderer = kit.ids, kit.obj, kit.text, kit.renderer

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


    # The sound, music and vibration switches in a row under the buttons, each a round button with
    # a red cross shown while it is off (the menu moves them when vibration is not offered).
    SWITCH = (0.9, 0.9, 1)

    def pause_switch(name, icon, x, cross_field):
        cross_id = ids.new()
        PAUSE_CROSSES[cross_field] = cross_id
        return race_button(name, (x, -2.62, 0), SWITCH, extra=[
            pause_switch_icon("icon", icon),
            obj("cross", [renderer("quad", "icon_cross_red", ids.new())], position=(0, 0, -0.15),
                scale=(0.6 / SWITCH[0], 0.6 / SWITCH[1], 1), active=False, oid=cross_id)])

    def pause_switch_icon(name, material):
        return obj(name, [renderer("quad", material, ids.new())], position=(0, 0, -0.1),
                   scale=(0.55 / SWITCH[0], 0.55 / SWITCH[1], 1))

    PAUSE_CROSSES = {}
    pause_switches = [pause_switch("main_sound", "icon_sound", -1.47, "pause_cross_sound"),
                      pause_switch("main_music", "icon_music", 0, "pause_cross_music"),
                      pause_switch("pause_vibro", "icon_vibration", 1.47, "pause_cross_vibration")]
    w_pause = obj("w_pause", [{"$type": "WindowGUI", "$id": ids.new(), "isAnimation": True}], [
        quad("panel", "ui_panel", (0, -0.45, 0.3), (6.0, 5.8, 1)),
        obj("title", [bold_text("", 0.48), {"$type": "TranslateTextMesh", "translate_key": "PAUSE"}], position=(0, 2.02, 0)),
        race_button("pause_cancel", (0, 0.7, 0), PAUSE_BUTTON, extra=[pause_icon("icon_play", -1.6), pause_label("RESUME")]),
        race_button("pause_to_garage", (0, -0.45, 0), PAUSE_BUTTON,
                    extra=[pause_icon("icon_home", -1.6), pause_label("EXIT_TO_GARAGE")]),
        race_button("help", (0, -1.6, 0), PAUSE_BUTTON, extra=[pause_icon("icon_help", -1.6), pause_label("HELP")]),
    ] + pause_switches, active=False, oid=w_pause_id)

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
    fields = {
        "hints_instance": [{"ref": i} for i in hint_ids],
        "w_pause": {"ref": w_pause_id},
        "pause_sound": BUTTONS["main_sound"]["trans"], "pause_music": BUTTONS["main_music"]["trans"],
        "pause_vibration": BUTTONS["pause_vibro"]["trans"],
        "pause_cross_sound": {"ref": PAUSE_CROSSES["pause_cross_sound"]},
        "pause_cross_music": {"ref": PAUSE_CROSSES["pause_cross_music"]},
        "pause_cross_vibration": {"ref": PAUSE_CROSSES["pause_cross_vibration"]},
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
    return [w_gameplay, w_pause, w_help], fields
