#!/usr/bin/env python3
"""Writes content/scenes/loader.json: the loader scene with the persistent Menu tree
(services, windows, the level map with every level, the shop items).

The levels of the map (scenes, settings, tasks, unlock links, map positions) are data, in
content/data/level_catalogue.json. Generated output is committed; never edit it by hand.

    python3 tools/content/gen_menu.py                 write content/scenes/loader.json
    python3 tools/content/gen_menu.py --content DIR   read and write another content folder
    python3 tools/content/gen_menu.py --check         exit 1 when the written scene is stale
"""
import json
import os
import sys

from generated_files import parse_args, write_or_check
from menu_adverts import advert_windows
from menu_dialogs import dialog_windows
from menu_garage import garage_windows
from menu_kit import Kit, resolve_windows
from menu_map import map_windows
from menu_online import attach_rate_me_box, attach_result_lists, online_windows
from menu_race import race_windows
from menu_race_end import race_end_windows
from menu_replays import attach_replays
from menu_settings import settings_windows
from menu_title import title_windows

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
SCENE = os.path.join("scenes", "loader.json")
CATALOGUE = os.path.join("data", "level_catalogue.json")
LANGUAGES = [("English", "English", "gb"), ("German", "Deutsch", "de"), ("French", "Français", "fr"),
             ("Spanish", "Español", "es"), ("Italian", "Italiano", "it"), ("Portuguese", "Português", "pt"),
             ("Polish", "Polski", "pl"), ("Ukrainian", "Українська", "ua"), ("Russian", "Русский", "ru")]


class MenuError(Exception):
    pass


def load_catalogue(content):
    """The levels in id order; a level at index j has id j (the profile's cloud snapshot counts on it)."""
    path = os.path.join(content, CATALOGUE)
    try:
        with open(path, encoding="utf-8") as f:
            levels = json.load(f)["levels"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        raise MenuError("%s: %s" % (path, e))
    for j, entry in enumerate(levels):
        for key in ("id", "scene", "setting", "tasks", "map"):
            if key not in entry:
                raise MenuError("%s: level %d has no '%s'" % (path, j, key))
        if entry["id"] != j:
            raise MenuError("%s: level %d has id %r" % (path, j, entry["id"]))
        after = entry.get("unlocked_after")
        if after is not None and not (isinstance(after, int) and 0 <= after < len(levels)):
            raise MenuError("%s: level %d is unlocked after an unknown level %r" % (path, j, after))
    return levels


def build(content):
    """The loader scene as a JSON value."""
    kit = Kit()
    levels = load_catalogue(content)
    title, title_fields = title_windows(kit)
    map_group, map_fields = map_windows(kit, levels)
    garage, shared, garage_fields, fuel = garage_windows(kit)
    settings, settings_fields = settings_windows(kit)
    dialogs, dialog_fields = dialog_windows(kit)
    race, race_fields = race_windows(kit)
    race_end, race_end_fields = race_end_windows(kit.ids, kit.obj, kit.text, kit.renderer)
    adverts, advert_fields, promo_panel = advert_windows(kit)
    next(w for w in title if w["name"] == "w_main_menu").setdefault("children", []).append(promo_panel)
    online, online_fields = online_windows(kit)
    online_fields.update(attach_result_lists(kit, map_group, race_end))
    attach_rate_me_box(kit, dialogs)
    replay_fields = attach_replays(kit, map_group)

    cam_menu_id = kit.ids.new()
    cam_menu = kit.obj("cam_menu", [{"$type": "Camera", "$id": cam_menu_id, "orthographic": True,
                                     "orthographicSize": 3.6, "depth": 10, "clearFlags": "Depth",
                                     "cullingMask": 4294967295, "nearClipPlane": 0.1, "farClipPlane": 30}],
                       position=(0, 0, -10))
    logs_id = kit.ids.new()
    services = kit.obj("services", [
        {"$type": "Translate",
         "languages": [{"system_name": s, "native_name": n, "flag": f} for s, n, f in LANGUAGES]},
        {"$type": "SoundScript"},
        fuel,
        dict({"$type": "ReplayController"}, **{k: v for k, v in replay_fields.items() if v is not None}),
    ])
    menu = {"$type": "Menu", "cam_menu": {"ref": cam_menu_id}, "logs_tm": {"ref": logs_id}}
    for fields in (title_fields, map_fields, garage_fields, settings_fields, dialog_fields, race_fields,
                   race_end_fields, online_fields, advert_fields):
        menu.update(fields)
    windows = title + map_group + garage + settings + dialogs + race + race_end + online + adverts
    interface = kit.obj("interface", [], [cam_menu] + windows + shared, position=(0, 1000, 0))
    resolve_windows(interface, kit.refs)
    root = kit.obj("Menu", [menu], [
        services,
        interface,
        kit.obj("logs", [kit.text("", 0.03, logs_id, "UpperLeft")], position=(-6.2, 3.4, -1), active=True),
    ])
    root["layer"] = 5
    return {"objects": [root]}


def render(content):
    return json.dumps(build(content), indent=1, ensure_ascii=False) + "\n"


def main(argv=None):
    args = parse_args("The loader scene: the menu, its windows and the level map.", argv, CONTENT)
    try:
        text = render(args.content)
    except MenuError as e:
        print("gen_menu: %s" % e, file=sys.stderr)
        return 2
    target = os.path.join(args.content, SCENE)
    code = write_or_check({SCENE: text}, args.content, args.check, "gen_menu", "the menu tables",
                          "tools/content/gen_menu.py")
    if code != 0 or args.check:
        return code
    print("wrote %s" % os.path.relpath(target))
    return 0


if __name__ == "__main__":
    sys.exit(main())
