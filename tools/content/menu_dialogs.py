"""The dialogs of the garage, the coins and the race start: not enough coins, the item purchase,
the garage tutorial, the wrong car, the car's condition, no fuel, the coins window, the in-race
fuel prompt, the cloud-save choice, the two rate-me prompts and the developer cheat window.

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

    w_no_money = small("w_garage_no_money", "NO_MONEY_TITLE", [
        kit.quad("coin", "icon_coin", (-3.0, 0.45, -0.01), (1.0, 1.0, 1)),
        kit.caption("text", "NO_MONEY_2", TEXT_SIZE, (0.55, 0.45, -0.01), wrap=True, width=5.6, bold=False)],
        two("no_money_ok", "GET_COINS", "icon_plus", "no_money_cancel", "CANCEL", -1.45), child=True)
    w_item_buy = small("w_item_buy", "UPGRADE", [
        kit.quad("item_icon", "icon_wheel", (-3.0, 0.75, -0.01), (0.9, 0.9, 1)),
        kit.caption("text", "UPGRADE_TEXT", TEXT_SIZE, (0.55, 0.75, -0.01), wrap=True, width=5.6, bold=False),
        kit.quad("coin", "icon_coin", (-0.55, -0.3, -0.01), (0.5, 0.5, 1)),
        kit.label("item_price", "", TEXT_SIZE, (-0.2, -0.3, -0.01), anchor="MiddleLeft")],
        [b("item_ok", "BUY", (-3.15, -1.55, -0.01), THREE, icon="icon_coin", material="button_accent",
           icon_size=0.42),
         b("item_ok_rewarded", "WATCH_VIDEO", (0, -1.55, -0.01), THREE, icon="icon_video", icon_size=0.42),
         b("item_cancel", "CANCEL", (3.15, -1.55, -0.01), THREE, icon="icon_cross", icon_size=0.4)],
        h=5.2, w=9.9, child=True)
    w_tutorial = small("w_garage_tutorial", "GARAGE_TUTORIAL_TITLE", [
        text("GARAGE_TUTORIAL_TEXT", 0.1, 7.2),
        kit.quad("arrow", "tutorial_arrow", (3.4, -1.15, -0.02), (0.55, 0.55, 1), rotation=(0, 0, -45))], [],
        h=4.0, child=True)
    w_bad_car = small("w_bad_car", "BAD_CAR_TITLE", [
        kit.quad("icon", "icon_attention", (-3.1, 0.45, -0.01), (0.9, 0.9, 1)),
        kit.caption("text", "BAD_CAR_TEXT", TEXT_SIZE, (0.5, 0.45, -0.01), wrap=True, width=5.8, bold=False)],
        two("bad_car_go", "GO_ANYWAY", "icon_play", "bad_car_cancel", "CANCEL", -1.45), child=True)
    w_hp_info = small("w_hp_info", "HP_INFO_TITLE", [
        kit.quad("icon", "icon_hp", (-3.1, 0.45, -0.01), (0.8, 0.8, 1)),
        kit.caption("text", "HP_INFO_TEXT", TEXT_SIZE, (0.5, 0.45, -0.01), wrap=True, width=5.8, bold=False)],
        [b("hp_info_cancel", "OK", (0, -1.45, -0.01), WIDE, icon="icon_ok", material="button_accent",
           icon_size=0.45)], child=True)
    w_fuel_low = small("w_fuel_low", "FUEL_LOW_TITLE", [
        kit.quad("icon", "icon_fuel", (-3.1, 0.45, -0.01), (0.9, 0.9, 1)),
        kit.caption("text", "FUEL_LOW_TEXT", TEXT_SIZE, (0.5, 0.45, -0.01), wrap=True, width=5.8, bold=False)],
        two("rewarded_fuel", "FREE_FUEL", "icon_video", "fuel_low_cancel", "CANCEL", -1.45), child=True)
    w_donate = small("w_donate", "COINS_TITLE", [
        kit.quad("coin", "icon_coin", (-3.0, 0.45, -0.01), (1.1, 1.1, 1)),
        kit.caption("text", "DONATE_TEXT", TEXT_SIZE, (0.55, 0.45, -0.01), wrap=True, width=5.6, bold=False)],
        two("donate_coins_rewarded", "WATCH_VIDEO", "icon_video", "donate_cancel", "CLOSE", -1.45),
        background=True)
    w_save_fuel = small("w_save_fuel", "SAVE_FUEL_TITLE", [
        kit.quad("icon", "icon_fuel", (-3.1, 0.45, -0.01), (0.9, 0.9, 1)),
        kit.caption("text", "SAVE_FUEL_TEXT", TEXT_SIZE, (0.5, 0.45, -0.01), wrap=True, width=5.8, bold=False)],
        [b("save_fuel_ok", "RESUME", (0, -1.45, -0.01), WIDE, icon="icon_play", material="button_accent",
           icon_size=0.45)])
    w_saves = small("w_saves", "SAVES_TITLE", [text("SAVES_TEXT", 0.45, 7.4)],
                    two("save_local", "SAVE_DEVICE", "icon_phone", "save_server", "SAVE_SERVER", -1.45,
                        accent=False, cancel_icon="icon_cloud"), background=True)
    w_saves_confirm = small("w_saves_confirm", "SAVES_TITLE", [text("SERVER_CONFIRM", 0.45, 7.4)],
                            two("saves_confirm_ok", "OK", "icon_ok", "saves_confirm_cancel", "CANCEL", -1.45),
                            child=True)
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
    windows = [w_no_money, w_item_buy, w_tutorial, w_bad_car, w_hp_info, w_fuel_low, w_donate, w_save_fuel,
               w_saves, w_saves_confirm, w_rate_me_old, w_rate_me, w_cheats]
    fields = {w["name"]: kit.ref(w["name"]) for w in windows}
    fields["cheat_debug"] = kit.ref("cheat_debug")
    return windows, fields
