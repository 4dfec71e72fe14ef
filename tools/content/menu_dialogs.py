"""The dialogs of the garage, the coins and the race start: not enough coins, the item purchase,
the garage tutorial, the wrong car, the car's condition, no fuel, the coins window, the in-race
fuel prompt, the two rate-me prompts and the developer cheat window.

    windows, fields = dialog_windows(kit)

Child dialogs open over the garage without hiding it; back from one shows the garage again.
"""
from menu_kit import TEXT_SIZE

WIDE = (3.7, 0.8, 1)
THREE = (3.0, 0.8, 1)  # three buttons side by side
CHEATS = ["cheat_1000_coins", "cheat_0_coins", "cheat_all_lvl", "cheat_unlock_car", "cheat_remove_car",
          "cheat_increase_fuel", "cheat_decrease_fuel", "cheat_delete_all_prefs", "cheat_reset_rewarded",
          "cheat_disable_adv", "cheat_banner_show", "cheat_banner_hide", "cheat_ads_interstitial",
          "cheat_ads_rewarded", "cheat_ads_max_debug", "cheat_rate_me", "cheat_test_notification"]


def dialog_windows(kit):
    b = kit.button

    def text(key, y=0.45, width=7.2, size=TEXT_SIZE):
        return kit.caption("text", key, size, (0, y, -0.01), wrap=True, width=width, bold=False)

    def two(ok, ok_key, ok_icon, cancel, cancel_key, y, accent=True, cancel_icon="icon_cross"):
        return [b(ok, ok_key, (-2.0, y, -0.01), WIDE, icon=ok_icon, icon_size=0.45,
                  material="button_accent" if accent else "button_wide"),
                b(cancel, cancel_key, (2.0, y, -0.01), WIDE, icon=cancel_icon, icon_size=0.42)]

    def small(name, title, body, buttons, h=5.0, w=8.4, **flags):
        flags.setdefault("animation", True)
        return kit.dialog(name, w, h, title, body, buttons, **flags)

    # The first line says how many coins are missing; the second where to get them. Builds without a
    # coins window show one button that only closes the dialog.
    w_no_money = small("w_garage_no_money", "NO_MONEY_TITLE", [
        kit.quad("coin", "icon_coin", (-3.0, 0.45, -0.01), (1.0, 1.0, 1)),
        kit.label("text_1", "", TEXT_SIZE, (0.55, 0.9, -0.01), field="no_money_1_tm", bold=False),
        kit.label("text_2", "", TEXT_SIZE, (0.55, 0.05, -0.01), field="no_money_2_tm", bold=False),
        kit.node("buttons_for_buy", [], [
            b("no_money_ok", "GET_COINS", (-2.0, -1.45, -0.01), WIDE, icon="icon_plus", icon_size=0.45,
              material="button_accent")], field="no_money_window_buttons_for_buy"),
        # The builds without a coins window keep only the close button; this set is theirs to fill.
        kit.node("buttons_for_preview", [], [], active=False, field="no_money_window_buttons_for_preview")],
        [b("no_money_cancel", "CANCEL", (2.0, -1.45, -0.01), WIDE, icon="icon_cross", icon_size=0.42)],
        child=True)
    # The item's dialog: its picture, "Buy 2 lvl" (or "Bought"), its description and price. The OK
    # button makes room for the free-upgrade offer when there is one; the close cross is a corner's.
    w_item_buy = small("w_item_buy", None, [
        kit.label("item_title", "", 0.4, (0, 2.15, -0.01), field="item_title"),
        kit.quad_renderer("item_icon", "icon_wheel", (-3.3, 0.55, -0.01), (1.1, 1.1, 1),
                          field="item_icon_renderer"),
        kit.label("item_desc", "", TEXT_SIZE, (0.55, 0.75, -0.01), field="item_desc", bold=False),
        kit.quad("coin", "icon_coin", (-0.55, -0.45, -0.01), (0.5, 0.5, 1)),
        kit.label("item_price", "", TEXT_SIZE, (-0.2, -0.45, -0.01), anchor="MiddleLeft", field="item_price")],
        [b("item_ok", "BUY", (2.35, -1.55, -0.01), (4.2, 0.8, 1), icon="icon_coin", material="button_accent",
           icon_size=0.42, field="buy_button_item_ok"),
         b("item_ok_rewarded", "WATCH_VIDEO", (-2.35, -1.55, -0.01), (4.2, 0.8, 1), icon="icon_video",
           icon_size=0.42, field="buy_button_item_ok_rewarded"),
         kit.icon_button("item_cancel", "icon_cross", (4.35, 2.05, -0.02), 0.62)],
        h=5.2, w=9.9, child=True)
    w_tutorial = small("w_garage_tutorial", "GARAGE_TUTORIAL_TITLE", [
        text("GARAGE_TUTORIAL_TEXT", 0.1, 7.2),
        kit.quad("arrow", "tutorial_arrow", (3.4, -1.15, -0.02), (0.55, 0.55, 1), rotation=(0, 0, -45))], [],
        h=4.0, child=True)
    w_bad_car = small("w_bad_car", "BAD_CAR_TITLE", [
        kit.quad("icon", "icon_attention", (-3.1, 0.45, -0.01), (0.9, 0.9, 1)),
        kit.caption("text", "BAD_CAR_TEXT", TEXT_SIZE, (0.5, 0.75, -0.01), wrap=True, width=5.8, bold=False),
        kit.label("recommended_car", "", TEXT_SIZE, (0.5, -0.2, -0.01), field="recommended_car_name_garage")],
        two("bad_car_go", "GO_ANYWAY", "icon_play", "bad_car_cancel", "CANCEL", -1.45), child=True)
    w_hp_info = small("w_hp_info", "HP_INFO_TITLE", [
        kit.quad("icon", "icon_hp", (-3.1, 0.45, -0.01), (0.8, 0.8, 1)),
        kit.caption("text", "HP_INFO_TEXT", TEXT_SIZE, (0.5, 0.45, -0.01), wrap=True, width=5.8, bold=False)],
        [b("hp_info_cancel", "OK", (0, -1.45, -0.01), WIDE, icon="icon_ok", material="button_accent",
           icon_size=0.45)], child=True)
    # No fuel: a free tank for a video (when one is ready and the last was ten minutes ago) beside
    # the coins window's button, which stands alone in the middle otherwise.
    w_fuel_low = small("w_fuel_low", "FUEL_LOW_TITLE", [
        kit.quad("icon", "icon_fuel", (-3.1, 0.45, -0.01), (0.9, 0.9, 1)),
        kit.caption("text", "FUEL_LOW_TEXT", TEXT_SIZE, (0.5, 0.45, -0.01), wrap=True, width=5.8, bold=False)],
        [b("rewarded_fuel", "FREE_FUEL", (-2.06, -1.45, -0.01), WIDE, icon="icon_video", icon_size=0.45,
           material="button_accent", field="rewarded_fuel"),
         b("donate_button", "GET_COINS", (2.06, -1.45, -0.01), WIDE, icon="icon_plus", icon_size=0.42,
           field="donate_button_fuel_low"),
         kit.icon_button("fuel_low_cancel", "icon_cross", (3.65, 2.0, -0.02), 0.62)], child=True)
    # The coins window: 250 coins for a video every half hour; while the half hour runs the offer
    # is grey and its countdown shows under it.
    w_donate = small("w_donate", "COINS_TITLE", [
        kit.quad("coin", "icon_coin", (-3.0, 0.45, -0.01), (1.1, 1.1, 1)),
        kit.caption("text", "DONATE_TEXT", TEXT_SIZE, (0.55, 0.45, -0.01), wrap=True, width=5.6, bold=False),
        kit.label("donate_timer", "", TEXT_SIZE, (-2.0, -2.1, -0.01), field="donate_coins_rewarded_timer",
                  active=False)],
        [b("donate_coins_rewarded", "WATCH_VIDEO", (-2.0, -1.45, -0.01), WIDE, icon="icon_video", icon_size=0.45,
           material="button_accent", field="donate_coins_rewarded", extra=[
               kit.quad("attention", "icon_attention", (0.47, 0.42, -0.1), (0.42 / 3.7, 0.42 / 0.8, 1),
                        field="donate_coins_rewarded_attention")]),
         b("donate_cancel", "CLOSE", (2.0, -1.45, -0.01), WIDE, icon="icon_cross", icon_size=0.42)],
        background=True)
    # A notice the game has to give the player: its text is set when it is shown.
    w_notice = small("w_notice", "NOTICE_TITLE", [
        kit.quad("icon", "icon_info", (-3.1, 0.45, -0.01), (0.9, 0.9, 1)),
        kit.label("text", "", TEXT_SIZE, (0.5, 0.45, -0.01), field="notice_text", bold=False)],
        [b("notice_ok", "OK", (0, -1.45, -0.01), WIDE, icon="icon_ok", material="button_accent",
           icon_size=0.45)], child=True)
    w_save_fuel = small("w_save_fuel", "SAVE_FUEL_TITLE", [
        kit.quad("icon", "icon_fuel", (-3.1, 0.45, -0.01), (0.9, 0.9, 1)),
        kit.caption("text", "SAVE_FUEL_TEXT", TEXT_SIZE, (0.5, 0.45, -0.01), wrap=True, width=5.8, bold=False)],
        [b("save_fuel_ok", "RESUME", (0, -1.45, -0.01), WIDE, icon="icon_play", material="button_accent",
           icon_size=0.45)])
    w_rate_me_old = small("w_rate_me_old", "RATE_ME_TITLE", [
        text("RATE_ME_NEW", 0.85, 7.4),
        kit.quad("stars", "icon_star", (0, -0.2, -0.01), (0.8, 0.8, 1))],
        [b("rate_me_now", "RATE_ME_NOW", (-3.15, -1.55, -0.01), THREE, material="button_accent"),
         b("rate_me_later", "LATER", (0, -1.55, -0.01), THREE),
         b("rate_me_never", "NEVER", (3.15, -1.55, -0.01), THREE)], h=5.2, w=9.9, background=True)
    stars = [kit.icon_button("star_rating_%d" % (n + 1), "icon_star", (-2.4 + 1.2 * n, -0.15, -0.01), 1.0,
                             material="button_race", icon_scale=0.75) for n in range(5)]
    w_rate_me = small("w_rate_me", "RATE_ME_TITLE", [text("RATE_ME_NEW", 1.05, 7.4)] + stars,
                      [b("rate_me_later", "LATER", (0, -1.6, -0.01), WIDE, icon="icon_cross", icon_size=0.42)],
                      h=5.4, background=True)

    # --- the developer cheat window: every cheat, and what the advert service says ---
    cw, ch = 14.4, 8.4
    cheats = []
    for n, name in enumerate(CHEATS):
        col, row = n % 3, n // 3
        key = "CHEAT_" + name[len("cheat_"):].upper()
        cheats.append(b(name, key, (-4.7 + 4.7 * col, 2.55 - 0.78 * row, -0.01), (4.5, 0.66, 1), size=0.26))
    w_cheats = kit.dialog("w_cheats", cw, ch, "CHEATS", cheats + [
        kit.label("cheat_debug", "", 0.26, (-6.9, -2.25, -0.01), field="cheat_debug", anchor="UpperLeft",
                  bold=False),
    ], [b("cheat_cancel", "CLOSE", (4.7, -3.45, -0.01), (4.5, 0.7, 1), icon="icon_cross", icon_size=0.42)],
        background=True)
    # --- the house advert that plays as a rewarded video on a desktop, over everything ---
    w_video = kit.window("w_rewarded_video", [
        kit.quad("rewarded_video_block", "ui_dim", (0, 0, 0.2), (44, 22, 1)),
        kit.panel(11.0, 6.4),
        kit.caption("title", "AD_TITLE", 0.34, (0, 2.65, -0.01)),
        kit.quad("poster", "icon_video", (-3.2, 0.35, -0.01), (2.6, 2.6, 1)),
        kit.caption("text", "AD_HOUSE_TEXT", TEXT_SIZE, (1.15, 0.75, -0.01), wrap=True, width=5.8, bold=False),
        kit.label("countdown", "", TEXT_SIZE, (1.15, -0.75, -0.01), field="rewarded_video_countdown"),
        b("rewarded_video_close", "CLOSE", (0, -2.25, -0.01), WIDE, icon="icon_cross", icon_size=0.42),
    ], position=(0, 0, -4))
    w_video["components"].append({"$type": "RewardedVideoWindow", "$id": kit.ids.new(),
                                   "countdown_label": kit.ref("rewarded_video_countdown"), "video_seconds": 5})
    w_video["children"][0]["components"].append({"$type": "BoxCollider", "$id": kit.ids.new(), "size": [1, 1, 0.1]})
    w_video["children"][0]["layer"] = 8
    windows = [w_no_money, w_item_buy, w_tutorial, w_bad_car, w_hp_info, w_notice, w_fuel_low, w_donate, w_save_fuel,
               w_rate_me_old, w_rate_me, w_cheats]
    fields = {w["name"]: kit.ref(w["name"]) for w in windows}
    windows.append(w_video)
    fields["rewarded_video"] = {"ref": w_video["components"][-1]["$id"]}
    for name in ["cheat_debug", "recommended_car_name_garage", "no_money_1_tm", "no_money_2_tm", "no_money_window_buttons_for_buy",
                 "no_money_window_buttons_for_preview", "item_title", "item_icon_renderer", "item_desc", "item_price",
                 "buy_button_item_ok", "buy_button_item_ok_rewarded", "rewarded_fuel", "donate_button_fuel_low",
                 "donate_coins_rewarded", "donate_coins_rewarded_timer", "donate_coins_rewarded_attention",
                 "notice_text"]:
        fields[name] = kit.ref(name)
    return windows, fields
