"""The house adverts a desktop shows in place of an advert network's, and the title menu's panel
promoting our other games.

    windows, fields, promo_panel = advert_windows(kit)

The interstitial covers the whole screen over every window and stands the game still; its close
button appears when its countdown is over. The banner is a strip at the bottom centre that the
windows carrying it switch on. The promotion panel belongs on the title menu (the caller puts it
there): it slides up from below when the server's configuration has said which game it shows.
"""
from menu_kit import TEXT_SIZE, TITLE_SIZE, header_y

BANNER_Y = -3.25  # the screen's bottom edge is at -3.6


def advert_windows(kit):
    b = kit.button

    # --- the interstitial: a level family or a car, over everything ---
    height = 6.8
    w_inter = kit.window("w_adv_interstitial", [
        kit.quad("blocker", "ui_loader_bg", (0, 0, 0.2), (44, 22, 1)),  # full screen: nothing shows through
        kit.panel(12.2, height),
        kit.caption("tag", "AD_TITLE", TITLE_SIZE, (0, header_y(height), -0.01)),
        kit.quad_renderer("poster", "icon_video", (-3.7, 0.1, -0.01), (2.6, 2.6, 1), field="adv_interstitial_poster"),
        kit.label("title", "", TITLE_SIZE * 1.3, (1.3, 1.35, -0.01), field="adv_interstitial_title"),
        kit.label("text", "", TEXT_SIZE, (1.3, 0.3, -0.01), field="adv_interstitial_text", bold=False),
        kit.label("countdown", "", TEXT_SIZE, (1.3, -1.05, -0.01), field="adv_interstitial_countdown"),
        b("adv_interstitial_close", "CLOSE", (0, -2.5, -0.01), (3.7, 0.8, 1), icon="icon_cross",
          icon_size=0.42, field="adv_interstitial_close", active=False),
    ], position=(0, 0, -9.5), active=True)  # awake at load, so the network can find it; it hides itself
    w_inter["components"].append({
        "$type": "HouseInterstitialWindow", "$id": kit.ids.new(),
        "title_label": kit.ref("adv_interstitial_title"), "text_label": kit.ref("adv_interstitial_text"),
        "countdown_label": kit.ref("adv_interstitial_countdown"),
        "close_button": kit.ref("adv_interstitial_close"), "poster": kit.ref("adv_interstitial_poster"),
        "close_after_seconds": 5})
    # Taps anywhere but its close button stop at the blocker.
    blocker = w_inter["children"][0]
    blocker["components"].append({"$type": "BoxCollider", "$id": kit.ids.new(), "size": [1, 1, 0.1]})
    blocker["layer"] = 8

    # --- the banner strip; a tap on it is a click ---
    banner = kit.node("adv_banner_strip", [{"$type": "HouseBannerStrip", "$id": kit.ids.new()}], [
        b("adv_banner", None, (0, 0, 0), (8.6, 0.72, 1), material="button_accent"),
        kit.quad("icon", "icon_play", (-3.95, 0, -0.06), (0.36, 0.36, 1)),
        kit.caption("tag", "AD_TITLE", 0.17, (-3.7, 0, -0.06), anchor="MiddleLeft", bold=False),
        kit.caption("text", "AD_HOUSE_TEXT", 0.22, (0.55, 0, -0.06), bold=True),
    ], position=(0, BANNER_Y, -3.5))  # awake at load; it hides itself

    # --- the title menu's promotion: picture, poster, name and a line, sliding up ---
    promo_id = kit.ids.new()
    group = kit.node("animate_group", [], [
        kit.quad("plate", "ui_panel", (0, 0, 0.02), (3.3, 1.9, 1)),
        kit.quad_renderer("gif", "icon_cube", (-1.05, 0.1, -0.01), (0.95, 0.95, 1), field="cross_promo_gif"),
        kit.quad_renderer("poster", "icon_globe", (1.2, 0.1, -0.01), (0.7, 0.7, 1), field="cross_promo_poster"),
        # The name is the promoted game's, set with the server's answer; the line names it too.
        kit.label("title", "", 0.26, (0.1, 0.55, -0.01), field="cross_promo_title"),
        kit.caption("desc", "GO_TO_VR_CUBELAND", 0.15, (0.1, 0.12, -0.01), wrap=True, width=1.9, bold=False,
                    field="cross_promo_desc"),
        b("main_cross_promo", "PLAY", (0, -0.55, -0.01), (2.6, 0.55, 1), icon="icon_play", icon_size=0.32,
          material="button_accent"),
    ], field="cross_promo_group")
    panel = kit.node("panel_social_vr1", [], [group], position=(4.6, -2.4, -0.6), field="panel_social_vr1",
                     active=False)
    manager = {"$type": "CrossPromoManager", "$id": promo_id,
               "gifMeshRenderer": kit.ref("cross_promo_gif"), "posterMeshRenderer": kit.ref("cross_promo_poster"),
               "windowTitle": kit.ref("cross_promo_title"), "windowDesc": kit.ref("cross_promo_desc"),
               "animateGroup": kit.ref("cross_promo_group"), "panel_social_vr1": kit.ref("panel_social_vr1"),
               "textureVR_CL": "ui_icon_cube", "textureSkarrow": "ui_icon_ghost",
               "posterVR_CL": "ui_icon_globe", "posterSkarrow": "ui_icon_zombie",
               "startY": -2, "finalY": 0, "animLength": 0.9}
    promo = kit.node("cross_promo", [manager], [panel])
    return [w_inter, banner], {}, promo
