"""The pieces every window of the loader scene is built from, shared by the menu_*.py modules.

One Kit per generated scene hands out the scene's ids, so they stay unique; `refs` remembers the
objects and components that Menu fields point at, by field name.

The look: a window is a dark panel ("ui_panel") with a warm title band; a pressable object is
named by its command, sits on the button layer with a box collider, and shows a plate ("img") with
its word (a TranslateTextMesh, so every language reads it) or a symbol on it.
"""
from generated_files import Ids

BUTTON_LAYER = 8
BOLD = "DejaVuSans-Bold"
# Text sizes in world units per em. The interface camera shows 9 (21:9) to 12.8 (5:4) units of
# height: nothing below 0.26 stays large on a phone held at arm's length.
TITLE_SIZE = 0.42
TEXT_SIZE = 0.3
BUTTON_TEXT_SIZE = 0.32
SMALL_SIZE = 0.27
# Depths: the garage's dimmer stands in front of the window under it, a child window in front
# of the dimmer.
DIMMER_Z = -0.3
CHILD_Z = -1.0
# The window picture's title band is this share of its height.
HEADER_SHARE = 0.1725


def header_y(height):
    """The middle of a panel's title band, for a panel of this height centred on its window."""
    return height / 2 - height * HEADER_SHARE / 2



class Kit:
    def __init__(self):
        self.ids = Ids()
        self.refs = {}

    # --- plain objects ---
    def obj(self, name, components=(), children=(), position=(0, 0, 0), rotation=None, scale=None, active=True,
            oid=None):
        o = {"id": oid if oid is not None else self.ids.new(), "name": name,
             "transform": {"position": list(position)}}
        if rotation is not None:
            o["transform"]["rotation"] = list(rotation)
        if scale is not None:
            o["transform"]["scale"] = list(scale)
        if not active:
            o["active"] = False
        if components:
            o["components"] = list(components)
        if children:
            o["children"] = list(children)
        return o

    def renderer(self, mesh, material, cid):
        return {"$type": "MeshRenderer", "$id": cid, "mesh": mesh, "material": material}

    def text(self, value, size=0.05, cid=None, anchor="MiddleCenter"):
        c = {"$type": "TextMesh", "text": value, "characterSize": size, "anchor": anchor}
        if cid is not None:
            c["$id"] = cid
        return c

    def ref(self, field):
        return {"ref": self.refs[field]}

    def node(self, name, components=(), children=(), position=(0, 0, 0), scale=None, active=True, field=None,
             rotation=None):
        """An object; with `field`, a Menu field of that name points at it."""
        oid = self.ids.new()
        if field:
            self.refs[field] = oid
        return self.obj(name, list(components), list(children), position=position, scale=scale, active=active,
                        oid=oid, rotation=rotation)

    def quad(self, name, material, position=(0, 0, 0), scale=(1, 1, 1), active=True, field=None, children=(),
             rotation=None):
        return self.node(name, [self.renderer("quad", material, self.ids.new())], children, position=position,
                         scale=scale, active=active, field=field, rotation=rotation)

    def quad_renderer(self, name, material, position=(0, 0, 0), scale=(1, 1, 1), active=True, field=None):
        """A picture whose renderer (not its object) a Menu field points at."""
        rid = self.ids.new()
        if field:
            self.refs[field] = rid
        return self.obj(name, [self.renderer("quad", material, rid)], position=position, scale=scale,
                        active=active)

    # --- texts ---
    def styled(self, value, size, cid=None, anchor="MiddleCenter", bold=True):
        t = self.text(value, size, cid, anchor)
        if bold:
            t["font"] = BOLD
        return t

    def label(self, name, value, size, position, field=None, anchor="MiddleCenter", active=True, bold=True,
              scale=None):
        """A text the game fills in; with `field`, a Menu field points at its TextMesh."""
        cid = self.ids.new()
        if field:
            self.refs[field] = cid
        return self.obj(name, [self.styled(value, size, cid, anchor, bold)], position=position, active=active,
                        scale=scale)

    def translated(self, key, wrap=False, width=0.0):
        c = {"$type": "TranslateTextMesh", "translate_key": key}
        if wrap:
            c["is_wrap"] = True
        if width:
            c["max_size_text"] = width
        return c

    def caption(self, name, key, size, position, anchor="MiddleCenter", wrap=False, width=0.0, scale=None,
                bold=True, active=True, field=None):
        """A fixed text in the current language; scale undoes a stretched parent."""
        cid = self.ids.new()
        if field:
            self.refs[field] = cid
        return self.obj(name, [self.styled("", size, cid, anchor, bold), self.translated(key, wrap, width)],
                        position=position, scale=scale, active=active)

    # --- pressables ---
    def button(self, name, key=None, position=(0, 0, 0), scale=(3.2, 0.8, 1), symbol=None, icon=None,
               material="button_wide", size=BUTTON_TEXT_SIZE, field=None, active=True, extra=(), icon_size=0.5,
               text_x=None):
        """A command button: collider on the button layer, its plate, and its word, symbol or icon.
        An icon with a word sits at the plate's left and the word beside it."""
        unscale = (1 / scale[0], 1 / scale[1], 1)
        children = [self.obj("img", [self.renderer("quad", material, self.ids.new())])]
        if icon:
            ix = (-scale[0] / 2 + 0.2 + icon_size / 2) if key else 0
            children.append(self.obj("icon", [self.renderer("quad", icon, self.ids.new())],
                                     position=(ix / scale[0], 0, -0.05),
                                     scale=(icon_size / scale[0], icon_size / scale[1], 1)))
        if key:
            tx = text_x if text_x is not None else ((icon_size + 0.2) / 2 if icon else 0)
            children.append(self.caption("label", key, size, (tx / scale[0], 0, -0.05), scale=unscale))
        elif symbol:
            children.append(self.obj("symbol", [self.styled(symbol, size)], position=(0, 0, -0.05), scale=unscale))
        children += list(extra)
        o = self.node(name, [{"$type": "BoxCollider", "$id": self.ids.new(), "size": [1, 1, 0.1]}], children,
                      position=position, scale=scale, field=field, active=active)
        o["layer"] = BUTTON_LAYER
        return o

    def icon_button(self, name, icon, position, size=0.9, material="button_race", field=None, active=True,
                    icon_scale=0.62, extra=()):
        """A square button with a picture on its plate."""
        return self.button(name, None, position, (size, size, 1), icon=icon, material=material, field=field,
                           active=active, icon_size=size * icon_scale, extra=extra)

    # --- windows ---
    def panel(self, width, height, y=0.0):
        return self.quad("panel", "ui_panel", (0, y, 0.05), (width, height, 1))

    def window(self, name, children, animation=False, background=False, user_panel=False, child=False,
               back=None, active=False, position=(0, 0, 0)):
        """A WindowGUI; `back` names the window the back key leads to (resolved by the caller)."""
        comp = {"$type": "WindowGUI", "$id": self.ids.new()}
        if animation:
            comp["isAnimation"] = True
        if background:
            comp["isBackground"] = True
        if user_panel:
            comp["isShowUserPanel"] = True
        if child:
            comp["is_child"] = True
            # A child window stands in front of the window it opens over and of the garage's
            # dimmer between them.
            if position == (0, 0, 0):
                position = (0, 0, CHILD_Z)
        if back:
            comp["back_window"] = {"$window": back}
        return self.node(name, [comp], children, position=position, active=active, field=name)

    def dialog(self, name, width, height, title_key, body, buttons, **flags):
        """A panel with its title in the band, its body and its buttons."""
        children = [self.panel(width, height)]
        if title_key:
            children.append(self.caption("title", title_key, TITLE_SIZE, (0, header_y(height), -0.01)))
        return self.window(name, children + list(body) + list(buttons), **flags)

    def poser(self, pos, margin_left, margin_top):
        return {"$type": "ScreenPoser", "pos": pos, "margin_left": margin_left, "margin_top": margin_top}


def resolve_windows(node, window_ids):
    """Turns every {"$window": name} left by Kit.window into a reference to that window's component."""
    if isinstance(node, dict):
        for k, v in list(node.items()):
            if isinstance(v, dict) and "$window" in v:
                node[k] = {"ref": window_ids[v["$window"]]}
            else:
                resolve_windows(v, window_ids)
    elif isinstance(node, list):
        for v in node:
            resolve_windows(v, window_ids)


# The widget components the game registers so far; a scene naming a type the game does not know
# fails to load, so each is switched on here once the game has it.
WIDGETS = {
    "TabItem", "ScrollUniversal", "InputNickname", "HintsInLoading", "TutorialArrowAnim", "ConsoleTipsBottom"}


def widget(type_name, **fields):
    """The component as a one-element list, or nothing while the game does not have it yet."""
    if type_name not in WIDGETS:
        return []
    return [dict({"$type": type_name}, **fields)]
