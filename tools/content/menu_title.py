"""The title menu (w_main_menu) and the windows it opens: credits (w_about), achievements
(w_achiements), the profile reset and quit confirmations, the consent and
login windows and the sibling game's promotion.

    windows, fields = title_windows(kit)

The title menu stands over the garage's car: the logo at the top, the main buttons in a column at
the left edge, the reset at the bottom left, quit at the bottom right and the info button with the
community links at the top right. Its parts hang from the screen's edges (ScreenPoser), so the car
stays free from 5:4 to 21:9.
"""
from menu_kit import SMALL_SIZE, TEXT_SIZE, TITLE_SIZE, header_y, widget

COLUMN = [("main_play", "PLAY", "icon_play"), ("main_settings", "SETTINGS", "icon_gear"),
          ("main_rating", "LEADERBOARDS", "icon_cup"), ("main_achievements", "ACHIEVEMENTS", "icon_star"),
          ("main_credits", "CREDITS", "icon_info")]
COLUMN_BUTTON = (4.2, 0.82, 1)
# The achievements list shows this many entries in its frame; the list scrolls for the others.
ACHIEVEMENT_ROWS = 5
ACHIEVEMENT_STEP = 1.0
ACHIEVEMENT_DESC_SIZE = 0.24
ACH_BAR_W = 5.6  # the summary bar's full width
# Every entry of the list, in order, with its picture.
# Each achievement shows its own painted picture (tools/textures/achievement_icons.cpp), through
# the material of the same name.
ACHIEVEMENTS = [(ach, "achiev_" + ach.lower()) for ach in [
    "FIRST_LVL", "ZOMBIES_KILL", "FLIPS", "BIRDS_KILL", "ANY_LVL_3_STARS", "ALL_LVLS", "ALL_STARS", "WIN_GHOST",
    "UPGRADE_ALL_CARS", "DECAL_TUNING", "CRASH_CAR", "GRAND_TOTAL_POINTS", "SURVIVE_DISTANCE", "RANDOM_RACES"]]
PLAY_BUTTON = (4.2, 1.05, 1)


def title_windows(kit):
    b = kit.button

    # --- the title menu ---
    column = []
    y = 0
    for name, key, icon in COLUMN:
        scale = PLAY_BUTTON if name == "main_play" else COLUMN_BUTTON
        column.append(b(name, key, (0, y, 0), scale, icon=icon, icon_size=0.55,
                        material="button_accent" if name == "main_play" else "button_wide",
                        size=0.4 if name == "main_play" else 0.32))
        y -= 1.12 if name == "main_play" else 0.98
    column_block = kit.node("main_column", [kit.poser("middle_left", 2.55, -1.55)], column)
    logo = kit.node("main_logo", [kit.poser("upper_center", 0, 1.35)], [
        kit.quad("logo", "ui_logo", (0, 0, 0), (7.2, 2.4, 1))])
    social = [kit.icon_button("main_youtube", "icon_video", (0, -1.05, 0), 0.9),
              kit.icon_button("main_discord", "icon_chat", (0, -2.05, 0), 0.9)]
    for s in social:
        s["active"] = False
    kit.refs["childs_in_info"] = [s["id"] for s in social]
    info = kit.node("main_social_panel", [kit.poser("upper_right", -0.75, 0.75)], [
        kit.icon_button("main_info", "icon_info", (0, 0, 0), 0.9, field="main_info")] + social,
        field="main_social_panel")
    reset = kit.node("main_reset_block", [kit.poser("bottom_left", 2.35, -0.7)], [
        b("main_reset", "RESET_PROGRESS", (0, 0, 0), (4.3, 0.72, 1), icon="icon_reset", size=0.28, icon_size=0.45)])
    exit_block = kit.node("main_exit_block", [kit.poser("bottom_right", -1.55, -0.7)], [
        b("game_exit", "EXIT", (0, 0, 0), (2.7, 0.72, 1), icon="icon_power", size=0.3, icon_size=0.45)])
    w_main_menu = kit.window("w_main_menu", [logo, column_block, info, reset, exit_block], user_panel=True)

    # --- credits ---
    about_h = 8.4
    credits = [("CREDITS_GAME", 0.78), ("CREDITS_CODE", -0.05), ("CREDITS_ART", -0.6), ("CREDITS_SOUND", -1.15),
               ("CREDITS_THANKS", -1.8)]
    # The logo is a button too (a developer shortcut counts its presses).
    logo_button = kit.node("about_main_logo", [{"$type": "BoxCollider", "$id": kit.ids.new(), "size": [1, 1, 0.1]}],
                           [kit.quad("logo", "ui_logo", (0, 0, -0.01), (1, 1, 1))], position=(0, 2.02, -0.01),
                           scale=(3.3, 1.1, 1))
    logo_button["layer"] = 8
    w_about = kit.dialog("w_about", 9.2, about_h, "CREDITS", [
        logo_button,
        ] + [kit.caption("credits_%d" % n, key, TEXT_SIZE, (0, y, -0.01), wrap=True)
             for n, (key, y) in enumerate(credits)] + [
        kit.label("about_version_label", "", SMALL_SIZE, (0, -2.55, -0.01), field="about_version_label",
                  bold=False),
    ], [b("about_back", "BACK", (0, -3.4, -0.01), (3.2, 0.75, 1), icon="icon_back", icon_size=0.42)],
        animation=True, background=True, back="w_main_menu")

    # --- achievements: the summary (how many, a bar), then a list that scrolls inside its frame;
    # each entry is an Achievement with its picture, ring, title, description and counter ---
    achiev_w, achiev_h = 9.2, 8.2
    stats_y = header_y(achiev_h) - 0.62
    bar_w = ACH_BAR_W
    stats = kit.node("_stats_block", [], [
        kit.label("achievements_count_label", "0/14", TEXT_SIZE, (-3.9, 0, -0.01), field="achievements_count_label",
                  anchor="MiddleLeft"),
        kit.quad("track", "bar_progress", (0.95, 0, 0), (bar_w, 0.22, 1)),
        kit.node("ach_progress_bar", [], [kit.quad("fill", "bar_fuel", (0.5, 0, -0.01), (1, 0.14, 1))],
                 position=(0.95 - bar_w / 2, 0, 0), scale=(0, 1, 1), field="ach_progress_bar"),
    ], position=(0, stats_y, -0.01))
    rows, entries = [], []
    list_top = stats_y - 1.0
    for n, (ach, icon) in enumerate(ACHIEVEMENTS):
        title_id, desc_id, stat_id, ring_id = kit.ids.new(), kit.ids.new(), kit.ids.new(), kit.ids.new()
        icon_node = kit.quad("icon", icon, (0, 0, 0.1), (0.46, 0.46, 1))
        row = kit.node("achievement_%d" % (n + 1), [], [
            kit.quad("plate", "ui_row", (0, 0, 0.01), (8.0, ACHIEVEMENT_STEP - 0.06, 1)),
            kit.obj("circle", [kit.renderer("quad", "lamp", ring_id)], position=(-3.55, 0, -0.005),
                    scale=(0.72, 0.72, 1)),
            kit.node("icon_holder", [], [icon_node], position=(-3.55, 0, -0.3)),
            kit.obj("title", [kit.styled("", SMALL_SIZE, title_id, "MiddleLeft", True)], position=(-3.05, 0.27, -0.01)),
            kit.obj("desc", [kit.styled("", ACHIEVEMENT_DESC_SIZE, desc_id, "UpperLeft", False)],
                    position=(-3.05, 0.12, -0.01)),
            kit.obj("progress", [kit.styled("", SMALL_SIZE, stat_id, "MiddleRight", True)], position=(3.75, 0.27, -0.01)),
        ], position=(0, list_top - ACHIEVEMENT_STEP * n, 0))
        row["components"] = [{"$type": "Achievement", "$id": kit.ids.new(), "id": ach, "title": {"ref": title_id},
                              "desc": {"ref": desc_id}, "additional_label_stat": {"ref": stat_id},
                              "icon_trans": {"ref": icon_node["id"]}, "circle_ren": {"ref": ring_id}}]
        entries.append({"ref": row["components"][0]["$id"]})
        rows.append(row)
    kit.refs["achievement_entries"] = entries
    # The list scrolls at local y 0 from the top; the limit point marks the frame's bottom, the
    # container's bottom point the last entry's.
    half = ACHIEVEMENT_STEP / 2
    bottom = list_top - ACHIEVEMENT_STEP * (ACHIEVEMENT_ROWS - 1) - half
    bottom_limit = kit.node("bottom_limit_point", [], position=(0, bottom, 0))
    container_bottom = kit.node("container_bottom_point", [],
                                position=(0, list_top - ACHIEVEMENT_STEP * (len(ACHIEVEMENTS) - 1) - half, 0))
    thumb = kit.quad("scroll_point", "race_dot", (0, list_top, -0.01), (0.3, 0.3, 1))
    achiev_list = kit.node("achievements_list", widget(
        "ScrollUniversal", bottom_limit_point={"ref": bottom_limit["id"]},
        container_bottom_point={"ref": container_bottom["id"]}, scroll_point={"ref": thumb["id"]}, offset=0.5),
        rows + [container_bottom], position=(0, 0, -0.01))
    # The frame's top: the first entry's top edge; the list draws no clipping, so ListClip
    # switches off the entries scrolled out of the frame.
    top_limit = kit.node("top_limit_point", [], position=(0, list_top + half, 0))
    clip = {"$type": "ListClip", "$id": kit.ids.new(), "list": {"ref": achiev_list["id"]},
            "top_point": {"ref": top_limit["id"]}, "bottom_point": {"ref": bottom_limit["id"]},
            "item_height": ACHIEVEMENT_STEP}
    w_achiements = kit.dialog("w_achiements", achiev_w, achiev_h, "ACHIEVEMENTS", [
        stats,
        kit.node("achievements_scroll", [clip], [
            top_limit,
            achiev_list,
            bottom_limit,
            kit.node("scroll_bar", [], [
                kit.quad("track", "bar_track_vertical", (0, (list_top + bottom) / 2, 0), (0.16, list_top - bottom + 0.3, 1)),
                thumb,
            ], position=(4.3, 0, -0.02)),
        ]),
    ], [b("achiev_back", "BACK", (0, -3.4, -0.03), (3.2, 0.75, 1), icon="icon_back", icon_size=0.42)],
        animation=True, background=True, back="w_main_menu")

    # --- confirmations ---
    def confirm(name, title, text_key, ok, ok_key, cancel, cancel_key, back, ok_icon="icon_ok"):
        h = 5.0
        return kit.dialog(name, 8.4, h, title, [
            kit.caption("text", text_key, TEXT_SIZE, (0, 0.45, -0.01), wrap=True, width=7.4, bold=False)],
            [b(ok, ok_key, (-2.0, -1.45, -0.01), (3.4, 0.8, 1), icon=ok_icon, material="button_accent",
               icon_size=0.45),
             b(cancel, cancel_key, (2.0, -1.45, -0.01), (3.4, 0.8, 1), icon="icon_cross", icon_size=0.42)],
            animation=True, background=True, back=back)

    w_reset_profile = confirm("w_reset_profile", "RESET_PROGRESS", "RESET_TEXT", "reset_ok", "RESET_OK",
                              "reset_cancel", "CANCEL", "w_main_menu", ok_icon="icon_reset")
    w_exit = confirm("w_exit", "EXIT", "EXIT_TEXT", "exit_ok", "EXIT_OK", "exit_cancel", "CANCEL", "w_main_menu",
                     ok_icon="icon_power")

    # --- consent and login ---
    w_gdpr = kit.dialog("w_gdpr", 8.8, 6.0, "GDPR_TITLE", [
        kit.caption("text", "GDPR_TEXT", TEXT_SIZE, (0, 0.6, -0.01), wrap=True, width=7.8, bold=False)],
        [b("gdpr_agree", "GDPR_AGREE", (-2.1, -1.9, -0.01), (3.6, 0.8, 1), icon="icon_ok",
           material="button_accent", icon_size=0.45),
         b("gdpr_terms", "GDPR_TERMS", (2.1, -1.9, -0.01), (3.6, 0.8, 1), icon="icon_shield", icon_size=0.45)],
        animation=True, background=True)
    w_loader_login = kit.window("w_loader_login", [
        kit.quad("bg", "ui_loader_bg", (0, 0, 0.5), (40, 20, 1)),
        kit.quad("logo", "ui_logo", (0, 1.3, 0), (7.2, 2.4, 1)),
        kit.caption("text", "LOGIN_WAIT", TITLE_SIZE, (0, -1.2, -0.01)),
    ], background=False)

    # --- the sibling game ---
    w_adv = kit.dialog("w_adv_vr_cubeland", 8.4, 5.4, "CROSS_PROMO_TITLE", [
        kit.quad("picture", "icon_cube", (-2.9, 0.35, -0.01), (1.6, 1.6, 1)),
        kit.label("vr_cross_promo_text", "", TEXT_SIZE, (0.85, 0.35, -0.01), field="vr_cross_promo_text",
                  bold=False),
    ], [b("vr_cubeland_play", "PLAY", (-2.0, -1.65, -0.01), (3.4, 0.8, 1), icon="icon_play",
          material="button_accent", icon_size=0.45),
        b("vr_cubeland_adv_close", "CLOSE", (2.0, -1.65, -0.01), (3.4, 0.8, 1), icon="icon_cross", icon_size=0.42)],
        animation=True, background=True, back="w_main_menu")
    # Filled by the promotion when it opens; in every language until then.
    next(c for c in w_adv["children"] if c["name"] == "vr_cross_promo_text")["components"].append(kit.translated("GO_TO_VR_CUBELAND", width=4.6))

    fields = {name: kit.ref(name) for name in ["w_main_menu", "w_about", "w_achiements",
                                               "w_reset_profile", "w_exit", "w_gdpr", "w_loader_login",
                                               "w_adv_vr_cubeland", "about_version_label",
                                               "vr_cross_promo_text", "main_info", "main_social_panel"]}
    fields["childs_in_info"] = [{"ref": i} for i in kit.refs["childs_in_info"]]
    fields["achievements"] = kit.refs["achievement_entries"]
    fields.update({"achievements_count_label": kit.ref("achievements_count_label"),
                   "ach_progress_bar": kit.ref("ach_progress_bar"), "ach_progress_bar_scale_x": ACH_BAR_W,
                   "ach_active_mat": "ui_lamp_on", "ach_inactive_mat": "ui_lamp_off"})
    windows = [w_main_menu, w_about, w_achiements, w_reset_profile, w_exit, w_gdpr, w_loader_login,
               w_adv]
    return windows, fields
