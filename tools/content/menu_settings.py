"""The settings window (w_settings): sound, music, vibration and the frame counter on the left,
graphics quality, tilt input, language and the advert privacy settings on the right, the nickname
row below them, and the close button.

    windows, fields = settings_windows(kit)

Each switch is one wide button named by its command: its icon on the left, its word, and on the
right what it is set to (a lamp, a cross over the icon, the quality's word, the language's flag).
"""
from menu_kit import BUTTON_LAYER, SMALL_SIZE, widget

W, H = 11.2, 8.0
ROW = (5.0, 0.75, 1)
ROW_Y = [2.05, 1.2, 0.35, -0.5]


def settings_windows(kit):
    b = kit.button
    sx, sy = ROW[0], ROW[1]
    unscale = (1 / sx, 1 / sy, 1)

    def at(x, y=0.0, z=-0.05):
        """A point on the row in the screen's units."""
        return (x / sx, y / sy, z)

    def pic(name, material, x, size, field=None, active=True, renderer_field=False):
        scale = (size / sx, size / sy, 1)
        if renderer_field:
            return kit.quad_renderer(name, material, at(x), scale, active=active, field=field)
        return kit.quad(name, material, at(x), scale, active=active, field=field)

    def row(name, key, icon, x, y, right=(), icon_field=None):
        o = b(name, key, (x, y, -0.01), ROW, icon=None, size=0.28, text_x=-sx / 2 + 0.85, extra=[
            pic("icon", icon, -sx / 2 + 0.45, 0.5, field=icon_field, renderer_field=bool(icon_field))] + list(right))
        # The word starts after the icon.
        for c in o["children"]:
            if c["name"] == "label":
                c["components"][0]["anchor"] = "MiddleLeft"
        return o

    left, right = -2.75, 2.75
    lamp = 0.36
    rows = [
        row("main_sound", "SOUND", "icon_sound", left, ROW_Y[0], [
            pic("cross_sound", "icon_cross_red", -sx / 2 + 0.45, 0.5, field="cross_sound", active=False)]),
        row("main_music", "MUSIC", "icon_music", left, ROW_Y[1], [
            pic("cross_music", "icon_cross_red", -sx / 2 + 0.45, 0.5, field="cross_music", active=False)]),
        row("vibration_toggle", "VIBRATION", "icon_vibration", left, ROW_Y[2], [
            pic("lamp", "lamp", sx / 2 - 0.4, lamp, field="vibration_toggle_lamp", renderer_field=True)]),
        row("fps_toggle", "FPS_COUNTER", "icon_fps", left, ROW_Y[3], [
            pic("lamp", "lamp", sx / 2 - 0.4, lamp, field="fps_toggle_lamp", renderer_field=True)]),
        row("graphics_toggle", "GRAPHICS", "icon_gfx", right, ROW_Y[0], [
            kit.label("graphics_quality_label", "", 0.28, at(sx / 2 - 0.25), field="graphics_quality_label",
                      anchor="MiddleRight", scale=unscale)], icon_field="graphics_quality_icon"),
        row("tilt_toggle", "TILT", "icon_tilt", right, ROW_Y[1], icon_field="tilt_icon"),
        row("lang_selector", "LANGUAGE", "icon_globe", right, ROW_Y[2], [
            pic("flag", "lang_flag", sx / 2 - 0.45, 0.45, field="setting_lang_flag", renderer_field=True),
            kit.label("setting_lang_text_mesh", "", 0.28, at(sx / 2 - 0.8), field="setting_lang_text_mesh",
                      anchor="MiddleRight", scale=unscale)]),
        row("privacy_settings", "PRIVACY", "icon_shield", right, ROW_Y[3]),
    ]
    kit.refs["tilt_toggle_butt"] = rows[5]["id"]
    kit.refs["vibration_butt"] = rows[2]["id"]
    kit.refs["privacy_butt"] = rows[7]["id"]
    # The language flag is a small 16 x 11 picture: its frame keeps that shape.
    rows[6]["children"][-2]["transform"]["scale"] = [0.56 / sx, 0.39 / sy, 1]

    # The nickname: a caption and the text field, shown where the nickname may be changed.
    field_input = kit.label("input", "", 0.28, (-3.1, 0, -0.01), anchor="MiddleLeft", bold=False)
    nickname = [
        kit.node("Canvas_UI", [], [
            kit.caption("nickname_caption", "NICKNAME", 0.28, (0, 0, 0), anchor="MiddleLeft")],
            position=(-5.0, -1.5, -0.01), active=False, field="Canvas_UI"),
        kit.node("Canvas_InputField", [{"$type": "BoxCollider", "$id": kit.ids.new(), "size": [6.6, 0.7, 0.1]}]
                 + widget("InputNickname", input={"ref": field_input["id"]}), [
            kit.quad("field", "ui_input", (0, 0, 0.01), (6.6, 0.7, 1)),
            field_input,
        ], position=(1.95, -1.5, -0.01), active=False, field="Canvas_InputField"),
    ]
    nickname[1]["layer"] = BUTTON_LAYER
    hint = kit.label("sync_hint_label", "", SMALL_SIZE, (0, -2.3, -0.01), field="sync_hint_label", bold=False)
    w_settings = kit.dialog("w_settings", W, H, "SETTINGS", rows + nickname + [hint], [
        b("settings_close", "CLOSE", (0, -3.05, -0.01), (3.4, 0.75, 1), icon="icon_cross", icon_size=0.42)],
        animation=True, background=True, back="w_main_menu")
    # The frame counter: hidden until its switch is on, at the screen's top left.
    fps_label_id = kit.ids.new()
    fps_counter = kit.node("fps_counter", [kit.poser("upper_left", 0.9, 0.35),
                                           {"$type": "FPSCounter", "$id": kit.ids.new(), "label": {"ref": fps_label_id}}],
                           [kit.obj("label", [kit.styled("", SMALL_SIZE, fps_label_id, "MiddleLeft", True)])],
                           active=False, field="fps_counter")
    fields = {name: kit.ref(name) for name in [
        "w_settings", "fps_counter", "cross_sound", "cross_music", "vibration_toggle_lamp", "fps_toggle_lamp",
        "graphics_quality_label", "graphics_quality_icon", "tilt_icon", "setting_lang_flag",
        "setting_lang_text_mesh", "tilt_toggle_butt", "vibration_butt", "privacy_butt", "Canvas_UI",
        "Canvas_InputField", "sync_hint_label"]}
    fields.update({"graphics_quality_mats": ["ui_gfx_low", "ui_gfx_high", "ui_gfx_ultra"],
                   "notification_toggle_mat_a": "ui_lamp_on", "notification_toggle_mat_na": "ui_lamp_off",
                   "tilt_accelerometer": "ui_icon_tilt_phone", "tilt_buttons": "ui_icon_tilt_buttons"})
    return [w_settings, fps_counter], fields
