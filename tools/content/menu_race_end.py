"""The race-end windows of the loader scene: the results (w_complete), the revive offer
(w_revive) and the two intro windows, with the Menu fields that point into them.

gen_menu.py calls race_end_windows() with its own builders, so ids stay unique in the scene:

    windows, fields = race_end_windows(ids, obj, text, renderer)

A pressable object sits on layer 8 with a box collider and is named by its command. Fixed
texts carry a TranslateTextMesh with their key; the labels the race fills in stay plain.
"""

from menu_kit import BOLD, BUTTON_LAYER, header_y
# Text sizes in world units per em. The interface camera shows 9 (21:9) to 12.8 (5:4 and
# narrower) units of height, so nothing here is below 0.26: still large on a phone held at arm's
# length. The panels fit the narrowest screen the interface lays out for, a 3:4 tablet (9.6 wide).
TITLE_SIZE = 0.42
VALUE_SIZE = 0.38
TEXT_SIZE = 0.28
BUTTON_TEXT_SIZE = 0.3
STAMP_TEXT_SIZE = 0.27
INTRO_TEXT_SIZE = 0.28
INTRO_TEXT_WIDTH = 7.2


def race_end_windows(ids, obj, text, renderer):
    refs = {}

    def ref(name):
        return {"ref": refs[name]}

    def node(name, components=(), children=(), position=(0, 0, 0), scale=None, active=True, field=None):
        oid = ids.new()
        if field:
            refs[field] = oid
        return obj(name, list(components), list(children), position=position, scale=scale, active=active, oid=oid)

    def styled(value, size, cid, anchor, bold):
        t = text(value, size, cid, anchor)
        if bold:
            t["font"] = BOLD
        return t

    def label(name, value, size, position, field=None, anchor="MiddleCenter", active=True, bold=False):
        cid = ids.new()
        if field:
            refs[field] = cid
        return obj(name, [styled(value, size, cid, anchor, bold)], position=position, active=active)

    def translated(key, wrap=False, width=0.0):
        c = {"$type": "TranslateTextMesh", "translate_key": key}
        if wrap:
            c["is_wrap"] = True
        if width:
            c["max_size_text"] = width
        return c

    def caption(name, key, size, position, anchor="MiddleCenter", wrap=False, width=0.0, scale=None, bold=False):
        """A fixed text in the current language; scale undoes a stretched parent."""
        return obj(name, [styled("", size, None, anchor, bold), translated(key, wrap, width)], position=position,
                   scale=scale)

    def quad(name, material, position, scale, active=True, field=None, children=()):
        return node(name, [renderer("quad", material, ids.new())], children, position=position, scale=scale,
                    active=active, field=field)

    def panel(width, height):
        return quad("panel", "ui_panel", (0, 0, 0.05), (width, height, 1))

    def stamp(name, material, key, position, scale, field):
        """A coloured stamp with its words on it, hidden until the results show it."""
        words = caption(name + "_text", key, STAMP_TEXT_SIZE, (0, 0, -0.01), wrap=True, width=scale[0] - 0.3,
                        scale=(1 / scale[0], 1 / scale[1], 1), bold=True)
        return quad(name, material, position, scale, active=False, field=field, children=[words])

    def button(name, symbol, position, scale=(3.2, 0.8, 1), field=None, key=None):
        """A command button: its collider on the button layer, a dark plate with a warm rim and its
        word (or a symbol) on it."""
        unscale = (1 / scale[0], 1 / scale[1], 1)
        face = (caption(name + "_text", key, BUTTON_TEXT_SIZE, (0, 0, -0.05), scale=unscale, bold=True) if key else
                obj(name + "_symbol", [styled(symbol, BUTTON_TEXT_SIZE, None, "MiddleCenter", True)],
                    position=(0, 0, -0.05), scale=unscale))
        o = node(name, [{"$type": "BoxCollider", "$id": ids.new(), "size": [1, 1, 0.1]}], [
            obj("img", [renderer("quad", "button_wide", ids.new())]),
            face,
        ], position=position, scale=scale, field=field)
        o["layer"] = BUTTON_LAYER
        return o

    # --- the results: a title band, the race's numbers on the left, its verdict on the right,
    # the distance across, and the two ways on at the bottom ---
    results_w, results_h = 9.2, 7.8
    icon_x, value_x, icon_size = -3.9, -3.35, 0.66
    row_y = [2.1, 1.44, 0.78, 0.12]
    verdict_x = 2.35

    def icon_row(icon, material, field, y):
        return [quad(icon, material, (icon_x, y, -0.01), (icon_size, icon_size, 1)),
                label(field, "0", VALUE_SIZE, (value_x, y, -0.01), field=field, anchor="MiddleLeft", bold=True)]

    def mode_icon(name, material, active=False):
        return quad(name, material, (icon_x, row_y[3], -0.01), (icon_size, icon_size, 1), active=active, field=name)

    mode_icons = [mode_icon("complete_icon_time", "icon_stopwatch", active=True),
                  mode_icon("complete_icon_distance", "icon_wheel"),
                  mode_icon("complete_icon_pumpkin", "icon_pumpkin"),
                  mode_icon("complete_icon_canister", "icon_canister")]
    rows = (icon_row("complete_points_icon", "icon_cup", "complete_points_label", row_y[0])
            + icon_row("complete_coins_icon", "icon_coin", "complete_coins_label", row_y[1])
            + icon_row("complete_zombies_icon", "icon_zombie", "complete_zombies_label", row_y[2])
            + mode_icons + [label("complete_time_label", "- - -", VALUE_SIZE, (value_x, row_y[3], -0.01),
                                  field="complete_time_label", anchor="MiddleLeft", bold=True)])
    # The bar grows to the right from its pivot at the left end of the track.
    bar = 8.0
    distance = node("complete_distance", [], [
        quad("track", "bar_progress", (0, 0, 0), (bar, 0.24, 1)),
        node("complete_distance_bar", [], [quad("fill", "bar_fuel", (0.5, 0, -0.01), (1, 0.16, 1))],
             position=(-bar / 2, 0, 0), scale=(0, 1, 1), field="complete_distance_bar"),
        quad("complete_distance_last_marker", "race_dot", (-bar / 2, 0, -0.02), (0.3, 0.3, 1), active=False,
             field="complete_distance_last_marker"),
        label("complete_distance_label", "- - -", TEXT_SIZE, (0, 0.42, -0.01), field="complete_distance_label"),
    ], position=(0, -1.62, -0.01))
    # Earned stars are full red, the others faded (the level colours them).
    stars = node("complete_stars_block", [], [
        label("complete_star_%d" % (n + 1), "\u2605", 0.62, (-0.8 + 0.8 * n, 0, -0.01), field="complete_star_%d" % n)
        for n in range(3)], position=(verdict_x, row_y[0], 0), active=False, field="complete_stars_block")
    # The car's condition: a red cross and the percentage on a dark pill, where both the white of a
    # wreck and the green of a whole car read; the block pops about its centre.
    hp = node("complete_hp_block", [], [
        node("complete_hp_pop", [], [
            quad("icon", "icon_hp", (-1.25, 0, -0.01), (0.46, 0.46, 1)),
            quad("bar", "bar_track", (0.25, 0, 0), (2.1, 0.5, 1)),
            label("complete_hp_label", "100%", TEXT_SIZE, (0.25, 0, -0.02), field="complete_hp_label", bold=True),
        ], active=False, field="complete_hp_pop"),
    ], position=(verdict_x, row_y[1], -0.01), field="complete_hp_block")
    stamps = [stamp("mission_complete_stamp", "stamp_complete", "MISSION_COMPLETE", (verdict_x, 0.62, -0.02),
                    (3.4, 0.8, 1), field="mission_complete_stamp"),
              stamp("mission_failed_stamp", "stamp_failed", "MISSION_FAILED", (verdict_x, 0.62, -0.02),
                    (3.4, 0.8, 1), field="mission_failed_stamp"),
              stamp("new_record_stamp", "stamp_record", "NEW_RECORD", (verdict_x, -0.27, -0.03), (2.6, 0.8, 1),
                    field="new_record_stamp")]
    default_block = node("complete_default_block", [], rows + [distance, hp, stars] + stamps,
                         field="complete_default_block")
    recommended = node("complete_recommended_car_block", [], [
        caption("caption", "RECOMMENDED_CAR", TEXT_SIZE, (-0.45, 0, -0.01), anchor="MiddleRight"),
        quad("car_icon", "icon_wheel", (-0.1, 0, -0.01), (0.4, 0.4, 1)),
        label("complete_recommended_car_label", "", TEXT_SIZE, (0.25, 0, -0.01),
              field="complete_recommended_car_label", anchor="MiddleLeft", bold=True),
    ], position=(0, -2.1, 0), active=False, field="complete_recommended_car_block")
    # The double-coins offer: its words, then the video button.
    coins_offer = [
        label("coins_rewarded_label", "", TEXT_SIZE, (0.55, -2.58, -0.01), field="coins_rewarded_label",
              anchor="MiddleRight", active=False),
        button("coins_rewarded_button", "\u25B6", (1.2, -2.58, -0.01), (0.9, 0.45, 1), field="coins_rewarded_button"),
    ]
    coins_offer[1]["active"] = False
    main_block = node("complete_main_block", [], [
        label("complete_title_label", "", TITLE_SIZE, (0, header_y(results_h), -0.01), field="complete_title_label",
              bold=True),
        # A star at the band's left: this race completed an achievement.
        quad("complete_ach_unlock", "icon_star", (-3.95, header_y(results_h), -0.02), (0.55, 0.55, 1), active=False,
             field="complete_ach_unlock"),
        label("complete_delta_time_label", "", TEXT_SIZE, (4.35, header_y(results_h), -0.01),
              field="complete_delta_time_label", anchor="MiddleRight", active=False, bold=True),
        node("complete_ghost_block", [], [label("complete_ghost_label", "", 0.26, (0, 0, -0.01),
                                                field="complete_ghost_label", anchor="MiddleLeft")],
             position=(icon_x - icon_size / 2, -0.55, 0), active=False, field="complete_ghost_block"),
        default_block,
        node("complete_leaderboard_block", [], [], active=False, field="complete_leaderboard_block"),
        node("complete_duel_block", [], [], active=False, field="complete_duel_block"),
        recommended,
    ] + coins_offer + [
        button("restart_with_fuel", "\u21BB", (-2.2, -3.22, -0.01), field="complete_restart_button", key="RESTART"),
        button("complete_to_garage", "\u2302", (2.2, -3.22, -0.01), key="TO_GARAGE"),
    ], field="complete_main_block")
    w_complete = node("w_complete", [{"$type": "WindowGUI", "$id": ids.new()}], [
        panel(results_w, results_h),
        main_block,
        node("complete_video_share_button", [], [], active=False, field="complete_video_share_button"),
        node("complete_screenshot_block", [], [], active=False, field="complete_screenshot_block"),
    ], active=False, field="w_complete")

    # --- the revive offer: a countdown beside a heart, revive by video, or decline ---
    revive_h = 4.6
    w_revive = node("w_revive", [{"$type": "WindowGUI", "$id": ids.new()}], [
        panel(6.8, revive_h),
        caption("title", "REVIVE_TITLE", 0.36, (0, header_y(revive_h), -0.01), bold=True),
        quad("heart", "icon_heart", (-0.8, 0.3, 0), (1.2, 1.2, 1)),
        label("revive_timer_label", "", 0.8, (0.6, 0.3, -0.01), field="revive_timer_label", bold=True),
        button("rewarded_revive", "\u2665", (-1.63, -1.35, -0.01), (3.0, 0.8, 1), key="REVIVE"),
        button("revive_cancel", "\u2715", (1.63, -1.35, -0.01), (3.0, 0.8, 1), key="NO_THANKS"),
    ], active=False, field="w_revive")

    # --- the intro windows: after the tutorial level, and at the first level's start ---
    def intro(stem, picture, key, go_key):
        name = "w_" + stem
        return node(name, [{"$type": "WindowGUI", "$id": ids.new()}], [
            panel(8, 5.6),
            quad("picture", picture, (0, 1.7, -0.01), (1.3, 1.3, 1)),
            caption(stem + "_text", key, INTRO_TEXT_SIZE, (0, -0.05, -0.01), wrap=True, width=INTRO_TEXT_WIDTH),
            button(stem + "_go", "\u25B6", (0, -2.05, -0.01), key=go_key),
        ], active=False, field=name)

    w_intro_1 = intro("intro_1", "icon_cup", "INTRO_1_TEXT", "TO_GARAGE")
    w_intro_2 = intro("intro_2", "icon_fuel", "INTRO_2_TEXT", "LETS_GO")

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
        "complete_screenshot_block", "coins_rewarded_label", "coins_rewarded_button", "complete_ach_unlock"]}
    fields["results_stars"] = [ref("complete_star_%d" % n) for n in range(3)]
    fields.update({"complete_distance_progress_scale": bar, "complete_distance_last_progress_start_pos": -bar / 2,
                   "complete_distance_last_progress_end_pos": bar / 2, "complete_hp_block_start_local_scale_x": 1})
    return [w_complete, w_revive, w_intro_1, w_intro_2], fields
