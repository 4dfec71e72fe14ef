"""The race-end windows of the loader scene: the results (w_complete), the revive offer
(w_revive) and the two intro windows, with the Menu fields that point into them.

gen_menu.py calls race_end_windows() with its own builders, so ids stay unique in the scene:

    windows, fields = race_end_windows(ids, obj, text, renderer)

A pressable object sits on layer 8 with a box collider and is named by its command. Fixed
texts carry a TranslateTextMesh with their key; the labels the race fills in stay plain.
"""

BUTTON_LAYER = 8
# Text sizes in world units per em: the longest word of any language fits a 1.6-wide button, and
# the intro texts (broken by hand, wrapped by width should a line still be too long) their 7-wide panel.
BUTTON_TEXT_SIZE = 0.17
INTRO_TEXT_SIZE = 0.18
INTRO_TEXT_WIDTH = 6.4


def race_end_windows(ids, obj, text, renderer):
    refs = {}

    def ref(name):
        return {"ref": refs[name]}

    def node(name, components=(), children=(), position=(0, 0, 0), scale=None, active=True, field=None):
        oid = ids.new()
        if field:
            refs[field] = oid
        return obj(name, list(components), list(children), position=position, scale=scale, active=active, oid=oid)

    def label(name, value, size, position, field=None, anchor="MiddleCenter", active=True):
        cid = ids.new()
        if field:
            refs[field] = cid
        return obj(name, [text(value, size, cid, anchor)], position=position, active=active)

    def translated(key, wrap=False, width=0.0):
        c = {"$type": "TranslateTextMesh", "translate_key": key}
        if wrap:
            c["is_wrap"] = True
        if width:
            c["max_size_text"] = width
        return c

    def caption(name, key, size, position, anchor="MiddleCenter", wrap=False, width=0.0, scale=None):
        """A fixed text in the current language; scale undoes a stretched parent."""
        return obj(name, [text("", size, None, anchor), translated(key, wrap, width)], position=position, scale=scale)

    def quad(name, material, position, scale, active=True, field=None, children=()):
        return node(name, [renderer("quad", material, ids.new())], children, position=position, scale=scale,
                    active=active, field=field)

    def stamp(name, material, key, size, position, scale, field):
        """A coloured stamp with its words on it, hidden until the results show it."""
        words = caption(name + "_text", key, size, (0, 0, -0.01), wrap=True, scale=(1 / scale[0], 1 / scale[1], 1))
        return quad(name, material, position, scale, active=False, field=field, children=[words])

    def button(name, symbol, position, scale=(1.6, 0.7, 1), field=None, key=None):
        """A command button: its collider on the button layer, a warm face and its word (or a symbol) on it."""
        unscale = (1 / scale[0], 1 / scale[1], 1)
        face = (caption(name + "_text", key, BUTTON_TEXT_SIZE, (0, 0, -0.05), scale=unscale) if key else
                obj(name + "_symbol", [text(symbol, 0.12)], position=(0, 0, -0.05), scale=unscale))
        o = node(name, [{"$type": "BoxCollider", "$id": ids.new(), "size": [1, 1, 0.1]}], [
            obj("img", [renderer("quad", "ui_button", ids.new())]),
            face,
        ], position=position, scale=scale, field=field)
        o["layer"] = BUTTON_LAYER
        return o

    def icon_row(icon, material, field, y):
        return [quad(icon, material, (-2.4, y, -0.01), (0.4, 0.4, 1)),
                label(field, "0", 0.08, (-1.9, y, -0.01), field=field, anchor="MiddleLeft")]

    # --- the results ---
    mode_icons = [quad("complete_icon_time", "icon_cup", (-2.4, -0.9, -0.01), (0.4, 0.4, 1), field="complete_icon_time"),
                  quad("complete_icon_distance", "icon_wheel", (-2.4, -0.9, -0.01), (0.4, 0.4, 1), active=False,
                       field="complete_icon_distance"),
                  quad("complete_icon_pumpkin", "prop_pumpkin", (-2.4, -0.9, -0.01), (0.4, 0.4, 1), active=False,
                       field="complete_icon_pumpkin"),
                  quad("complete_icon_canister", "icon_canister", (-2.4, -0.9, -0.01), (0.4, 0.4, 1), active=False,
                       field="complete_icon_canister")]
    rows = (icon_row("complete_points_icon", "icon_cup", "complete_points_label", 1.2)
            + icon_row("complete_coins_icon", "prop_coin", "complete_coins_label", 0.5)
            + icon_row("complete_zombies_icon", "task_icon", "complete_zombies_label", -0.2)
            + mode_icons + [label("complete_time_label", "- - -", 0.08, (-1.9, -0.9, -0.01),
                                  field="complete_time_label", anchor="MiddleLeft")])
    # The bar grows to the right from its pivot at the left end of the track.
    distance = node("complete_distance", [], [
        quad("track", "bar_progress", (0, 0, 0), (6, 0.12, 1)),
        node("complete_distance_bar", [], [quad("fill", "bar_fuel", (0.5, 0, -0.01), (1, 0.16, 1))],
             position=(-3, 0, 0), scale=(0, 1, 1), field="complete_distance_bar"),
        quad("complete_distance_last_marker", "map_point", (-3, 0, -0.02), (0.18, 0.3, 1), active=False,
             field="complete_distance_last_marker"),
        label("complete_distance_label", "- - -", 0.07, (0, 0.35, -0.01), field="complete_distance_label"),
    ], position=(0, -1.8, -0.01))
    stars = node("complete_stars_block", [], [
        label("complete_star_%d" % (n + 1), "\u2605", 0.2, (-0.6 + 0.6 * n, 0, -0.01), field="complete_star_%d" % n)
        for n in range(3)], position=(2.2, 1.3, 0), active=False, field="complete_stars_block")
    hp = node("complete_hp_block", [], [
        node("complete_hp_pop", [], [
            quad("bar", "bar_hp", (0, 0, 0), (1.2, 0.3, 1)),
            label("complete_hp_label", "100%", 0.07, (0, 0, -0.02), field="complete_hp_label"),
        ], active=False, field="complete_hp_pop"),
    ], position=(2.2, 0.3, -0.01), field="complete_hp_block")
    stamps = [stamp("mission_complete_stamp", "stamp_complete", "MISSION_COMPLETE", 0.13, (2.2, -0.6, -0.02),
                    (1.6, 0.6, 1), field="mission_complete_stamp"),
              stamp("mission_failed_stamp", "stamp_failed", "MISSION_FAILED", 0.13, (2.2, -0.6, -0.02),
                    (1.6, 0.6, 1), field="mission_failed_stamp"),
              stamp("new_record_stamp", "stamp_record", "NEW_RECORD", 0.17, (3.6, 2.4, -0.03), (0.9, 0.9, 1),
                    field="new_record_stamp")]
    default_block = node("complete_default_block", [], rows + [distance, hp, stars] + stamps,
                         field="complete_default_block")
    recommended = node("complete_recommended_car_block", [], [
        caption("caption", "RECOMMENDED_CAR", 0.12, (-1.2, 0, -0.01), anchor="MiddleRight"),
        quad("car_icon", "icon_wheel", (-0.9, 0, -0.01), (0.35, 0.35, 1)),
        label("complete_recommended_car_label", "", 0.12, (-0.6, 0, -0.01), field="complete_recommended_car_label",
              anchor="MiddleLeft"),
    ], position=(-1.0, -2.45, 0), active=False, field="complete_recommended_car_block")
    coins_offer = [
        label("coins_rewarded_label", "", 0.07, (2.2, -2.45, -0.01), field="coins_rewarded_label", active=False),
        button("coins_rewarded_button", "\u25B6", (4.2, -2.45, -0.01), (0.7, 0.5, 1), field="coins_rewarded_button"),
    ]
    coins_offer[1]["active"] = False
    main_block = node("complete_main_block", [], [
        label("complete_title_label", "", 0.16, (0, 2.75, -0.01), field="complete_title_label"),
        label("complete_delta_time_label", "", 0.08, (0, 2.25, -0.01), field="complete_delta_time_label",
              active=False),
        node("complete_ghost_block", [], [label("complete_ghost_label", "", 0.06, (0, 0, -0.01),
                                                field="complete_ghost_label")],
             position=(0, 1.9, 0), active=False, field="complete_ghost_block"),
        default_block,
        node("complete_leaderboard_block", [], [], active=False, field="complete_leaderboard_block"),
        node("complete_duel_block", [], [], active=False, field="complete_duel_block"),
        recommended,
    ] + coins_offer + [
        button("restart_with_fuel", "\u21BB", (-1.2, -3.2, -0.01), field="complete_restart_button", key="RESTART"),
        button("complete_to_garage", "\u2302", (1.2, -3.2, -0.01), key="TO_GARAGE"),
    ], field="complete_main_block")
    w_complete = node("w_complete", [{"$type": "WindowGUI", "$id": ids.new()}], [
        quad("bg", "ui_panel", (0, 0, 0.05), (10.5, 7.0, 1)),
        main_block,
        node("complete_video_share_button", [], [], active=False, field="complete_video_share_button"),
        node("complete_screenshot_block", [], [], active=False, field="complete_screenshot_block"),
    ], active=False, field="w_complete")

    # --- the revive offer: a countdown, revive by video, or decline ---
    w_revive = node("w_revive", [{"$type": "WindowGUI", "$id": ids.new()}], [
        quad("bg", "ui_panel", (0, 0, 0.05), (5, 3.6, 1)),
        quad("heart", "stamp_failed", (0, 0.9, 0), (0.6, 0.6, 1)),
        label("revive_timer_label", "", 0.2, (0, 0.1, -0.01), field="revive_timer_label"),
        button("rewarded_revive", "\u2665", (-1.0, -1.0, -0.01), key="REVIVE"),
        button("revive_cancel", "\u2715", (1.0, -1.0, -0.01), key="NO_THANKS"),
    ], active=False, field="w_revive")

    # --- the intro windows: after the tutorial level, and at the first level's start ---
    w_intro_1 = node("w_intro_1", [{"$type": "WindowGUI", "$id": ids.new()}], [
        quad("bg", "ui_panel", (0, 0, 0.05), (7, 4.5, 1)),
        quad("picture", "icon_cup", (0, 0.6, 0), (1.2, 1.2, 1)),
        caption("intro_1_text", "INTRO_1_TEXT", INTRO_TEXT_SIZE, (0, -0.45, -0.01), wrap=True, width=INTRO_TEXT_WIDTH),
        button("intro_1_go", "\u25B6", (0, -1.4, -0.01), key="TO_GARAGE"),
    ], active=False, field="w_intro_1")
    w_intro_2 = node("w_intro_2", [{"$type": "WindowGUI", "$id": ids.new()}], [
        quad("bg", "ui_panel", (0, 0, 0.05), (7, 4.5, 1)),
        quad("picture", "icon_fuel", (0, 0.6, 0), (1.2, 1.2, 1)),
        caption("intro_2_text", "INTRO_2_TEXT", INTRO_TEXT_SIZE, (0, -0.45, -0.01), wrap=True, width=INTRO_TEXT_WIDTH),
        button("intro_2_go", "\u25B6", (0, -1.4, -0.01), key="LETS_GO"),
    ], active=False, field="w_intro_2")

    fields = {name: ref(name) for name in [
        "w_complete", "w_revive", "w_intro_1", "w_intro_2", "revive_timer_label",
        "complete_title_label", "complete_delta_time_label", "complete_ghost_label", "complete_ghost_block",
        "complete_distance_bar", "complete_distance_last_marker", "complete_hp_block", "complete_hp_pop",
        "complete_hp_label", "complete_points_label", "complete_coins_label", "complete_distance_label",
        "complete_zombies_label", "complete_time_label", "complete_icon_time", "complete_icon_distance",
        "complete_icon_pumpkin", "complete_icon_canister", "complete_default_block", "complete_leaderboard_block",
        "complete_duel_block", "complete_stars_block", "mission_complete_stamp", "mission_failed_stamp",
        "new_record_stamp", "complete_recommended_car_block", "complete_recommended_car_label",
        "complete_restart_button", "complete_main_block", "complete_video_share_button",
        "complete_screenshot_block", "coins_rewarded_label", "coins_rewarded_button"]}
    fields["results_stars"] = [ref("complete_star_%d" % n) for n in range(3)]
    fields.update({"complete_distance_progress_scale": 6, "complete_distance_last_progress_start_pos": -3,
                   "complete_distance_last_progress_end_pos": 3, "complete_hp_block_start_local_scale_x": 1})
    return [w_complete, w_revive, w_intro_1, w_intro_2], fields
