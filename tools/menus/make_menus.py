#!/usr/bin/env python3
"""Writes the templates and scenes of the menu screens into assets/.

The screens share one look (dark panels, lantern-amber focus and accents)
and one layout rule: every canvas scales with the width of a 1280 x 720
reference, and every element sits inside that centred 1280 x 720 box, so a
4:3 screen or a tall phone only adds empty space above and below. Labels
carry TranslateUI / TranslateUI2 slots; the text written here is the English
fallback. Run it after changing a layout: python3 tools/menus/make_menus.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

BG = "#0B0E13EE"
PANEL = "#151A22F2"
BUTTON = "#2A3140"
BUTTON_MAIN = "#7A4A1E"
ACCENT = "#F2C27A"
TEXT = "#E8E2D6"
DIM = "#9AA3AE"
LOCK = "#000000B0"


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def fill():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color, ray=True, picture=None):
    f = {"color": color, "raycastTarget": ray}
    if picture:
        f["picture"] = picture
    return {"type": "Image", "fields": f}


def text(s, size=28, align="middleCenter", color=TEXT, best=True, minsize=12, wrap=True):
    f = {"text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False, "wrap": wrap}
    if best:
        f.update({"bestFit": True, "minSize": minsize, "maxSize": size})
    return {"type": "Text", "fields": f}


def ui_slot(n):
    return {"type": "TranslateUI", "fields": {"_IDTranslate": n}}


def story_slot(n):
    return {"type": "TranslateUI2", "fields": {"_IDTranslate": n}}


def label(s, slot=None, story=None, size=28, align="middleCenter", color=TEXT, pad=10, id=None, name="Label"):
    comps = [rect((0, 0), (1, 1), size=(-2 * pad, -pad)), text(s, size, align, color)]
    if slot is not None:
        comps.append(ui_slot(slot))
    if story is not None:
        comps.append(story_slot(story))
    n = {"name": name, "components": comps}
    if id:
        n["id"] = id
    return n


def calls(target, method, arg=None, cls=None):
    c = {"target": {"ref": target}, "method": method}
    if arg is not None:
        c["arg"] = arg
    if cls:
        c["class"] = cls
    return c


def button(name, caption, target, method, pos, size=(300, 64), slot=None, story=None, color=BUTTON, arg=None,
           id=None, amin=(0.5, 0.5), pivot=(0.5, 0.5), font=28, children=(), cls=None, label_id=None,
           label_color=TEXT):
    n = {"name": name, "components": [rect(amin, amin, pivot, pos, size), image(color),
         {"type": "Button", "fields": {"onClick": [calls(target, method, arg, cls)]}}],
         "children": [label(caption, slot, story, font, id=label_id, color=label_color)] + list(children)}
    if id:
        n["id"] = id
    return n


def textbox(name, s, pos, size, slot=None, story=None, font=28, align="middleCenter", color=TEXT, id=None,
            amin=(0.5, 0.5), pivot=(0.5, 0.5)):
    comps = [rect(amin, amin, pivot, pos, size), text(s, font, align, color)]
    if slot is not None:
        comps.append(ui_slot(slot))
    if story is not None:
        comps.append(story_slot(story))
    n = {"name": name, "components": comps}
    if id:
        n["id"] = id
    return n


def box(name, pos, size, color, id=None, children=(), active=True, ray=False, picture=None):
    n = {"name": name, "components": [rect(pos=pos, size=size), image(color, ray, picture)], "children": list(children)}
    if id:
        n["id"] = id
    if not active:
        n["active"] = False
    return n


def canvas(name, comps, children, order=10, back=None, first=None, comment=None, backdrop=True):
    nav = {"type": "Navigator", "fields": {}}
    if back:
        nav["fields"]["back"] = [back]
    if first:
        nav["fields"]["first"] = {"ref": first}
    kids = ([{"name": "Shade", "components": [fill(), image(BG, True)]}] if backdrop else []) + children
    n = {"name": name, "id": "self", "layer": "UI",
         "components": [{"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": [1280, 720],
                                                     "matchWidthOrHeight": 0}},
                        {"type": "RectTransform"}] + comps + [nav],
         "children": kids}
    if comment:
        n["comment"] = comment
    return n


def tick(name, id, pos=(0, 0), size=(36, 36), active=True):
    return {"name": name, "id": id, "active": active,
            "components": [rect(pos=pos, size=size), image(ACCENT, False, "Textures/UI/tick")]}


def write(path, obj):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def check_or_write(written, check, tool):
    """Writes `written` (path under assets/ -> text), or with `check` lists the
    files that differ from it; 1 when any does (the tools' --check ctests)."""
    bad = []
    for path, textv in sorted(written.items()):
        full = os.path.join(ROOT, path)
        if check:
            try:
                with open(full, encoding="utf-8") as f:
                    if f.read() != textv:
                        bad.append(path)
            except OSError:
                bad.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(textv)
    if bad:
        print("out of date (run python3 %s):\n  " % tool + "\n  ".join(bad))
        return 1
    return 0


def window(name, title_slot, title, comps, children, size=(900, 600), back=None, order=30, first=None, comment=None):
    """A window over a screen: a shade that swallows presses, a panel, a title and a close button."""
    return canvas(name, comps, [
        box("Panel", (0, 0), size, PANEL, id="panel", children=[
            textbox("Title", title, (0, -20), (size[0] - 160, 60), slot=title_slot, font=36, color=ACCENT,
                    amin=(0.5, 1), pivot=(0.5, 1)),
        ] + children),
    ], order=order, back=back, first=first, comment=comment)


def scene_objects(boot, extra=(), backdrop=True):
    objs = [{"name": "Vostrel", "components": [{"type": "Vostrel"}]}]
    if backdrop:
        objs.append({"template": "Engine/Scenes/Backdrop"})
    if boot:
        objs.append({"name": "Boot", "components": boot})
    objs.extend(extra)
    return objs


def scene(name, boot, extra=(), backdrop=True, comment=None):
    s = {"settings": {"fog": {"colour": [0.06, 0.07, 0.09], "start": 4, "end": 22},
                      "ambient": [0.12, 0.12, 0.15]},
         "objects": scene_objects(boot, extra, backdrop)}
    if comment:
        s["comment"] = comment
    write(f"Scenes/{name}.scene.json", s)


# --- the backdrop behind the menus: a lantern-lit room in fog -----------------------

def backdrop():
    write("Engine/Scenes/Backdrop.tpl.json", {
        "name": "Backdrop", "comment": "the room in fog behind every menu screen",
        "children": [
            {"name": "Camera", "position": [0, 1.7, -6], "rotation": [8, 0, 0],
             "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 60,
                                                           "backgroundColor": [0.06, 0.07, 0.09]}}]},
            {"name": "Moon", "rotation": [50, 30, 0],
             "components": [{"type": "Light", "fields": {"type": "Directional", "color": [0.55, 0.6, 0.8],
                                                          "intensity": 0.6, "shadows": True}}]},
            {"name": "Lantern", "template": "Props/Lantern", "position": [2.9, 1.2, 0.5],
             "override": [{"type": "Light", "fields": {"color": [1.0, 0.7, 0.35], "intensity": 2.2, "range": 7}}]},
            {"name": "Floor", "position": [0, -0.05, 0], "scale": [30, 0.1, 30],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": ["Materials/floorboards"]}}]},
            {"name": "WallBack", "position": [0, 2, 6], "scale": [14, 4, 0.2],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": ["Materials/wallpaper"]}}]},
            {"name": "Crate", "position": [-3.6, 0.5, 1.5], "rotation": [0, 20, 0],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": ["Materials/planks"]}}]},
            {"name": "Crate2", "position": [-3.3, 1.35, 1.7], "rotation": [0, 50, 0], "scale": 0.7,
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": ["Materials/planks"]}}]},
            {"name": "Pillar", "position": [4.6, 1.5, 3], "scale": [0.5, 3, 0.5],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": ["Materials/plaster"]}}]},
        ]})


# --- Policy ----------------------------------------------------------------------------

def policy():
    write("Engine/Scenes/Policy/CanvasPolicy.tpl.json", canvas("CanvasPolicy", [
        {"type": "Policy", "fields": {"_Desc": {"ref": "desc"}, "_Link": {"ref": "link"},
                                      "_PanelAndroid": {"ref": "panel"}, "_PanelWebGL": {"ref": "web"},
                                      "_ButtonWebGLPlay": {"ref": "webPlay"}}}],
        [textbox("Title", "Hollow Lanterns", (0, 250), (1000, 90), font=64, color=ACCENT),
         box("Panel", (0, -30), (900, 380), PANEL, id="panel", children=[
             textbox("Desc", "", (0, 60), (800, 160), font=30, id="desc"),
             button("Link", "Privacy Policy", "self", "_LinkToWeb", (0, -50), (420, 56), color="#00000000",
                    label_id="link", label_color=ACCENT),
             button("Agree", "I Agree", "self", "_ClickYes", (0, -130), (360, 72), color=BUTTON_MAIN, id="agree",
                    font=32),
         ]),
         box("PanelWebGL", (0, 0), (10, 10), PANEL, id="web", active=False),
         box("ButtonWebGLPlay", (0, 0), (10, 10), PANEL, id="webPlay", active=False)],
        first="agree", comment="the privacy notice of the first start; its texts are fixed English"))
    # No room behind the notice: it is the first thing drawn, and should be quick.
    scene("Policy", [{"type": "PolicyController"}], backdrop=False, comment="the first scene: the privacy notice",
          extra=[{"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0.04, 0.05, 0.06]}}]}])


# --- Main --------------------------------------------------------------------------------

def main_menu():
    col = [("Play", 9, "_Play", BUTTON_MAIN), ("Settings", 11, "_Settings", BUTTON),
           ("Achievements", 10, "_Achivements", BUTTON), ("Language", 14, "_LanguagesVoid", BUTTON),
           ("Play online", 108, "_PlayOnline", BUTTON), ("Privacy Policy", 218, "_Policy", BUTTON)]
    buttons = []
    for i, (cap, slot, method, colr) in enumerate(col):
        buttons.append(button(method.strip("_"), cap, "self", method, (0, 140 - i * 74), (380, 62), slot=slot,
                              color=colr, id="play" if method == "_Play" else None))
    links = [("YouTube", "_Youtube"), ("Telegram", "_Telegram"), ("Discord", "_Disqord"), ("VK", "_VK"),
             ("Instagram", "_Instagram")]
    for i, (cap, method) in enumerate(links):
        buttons.append(button(method.strip("_"), cap, "self", method, (-380 + i * 190, -320), (170, 48), font=22))
    t = canvas("CanvasMainScene", [{"type": "CanvasMainScene"}],
               [textbox("Title", "Hollow Lanterns", (0, 270), (1000, 90), font=64, color=ACCENT)] + buttons +
               [{"name": "Version", "components": [rect((1, 0), (1, 0), (1, 0), (-16, 12), (300, 30)),
                                                     text("", 18, "lowerRight", DIM, best=False),
                                                     {"type": "DeviceInfo", "fields": {"_Text": {"ref": "version"}}}],
                 "id": "version"},
                {"name": "Our games", "components": [rect(pos=(0, -1000), size=(10, 10)), {"type": "ButtonOurGames"}]}],
               first="play", backdrop=False, comment="the main menu")
    t["children"].insert(0, {"name": "Shade", "components": [fill(), image("#0B0E1380", True)]})
    write("Engine/Scenes/Main/CanvasMainScene.tpl.json", t)
    scene("Main", [{"type": "MainSceneController"}],
          extra=[{"name": "ADS", "components": [{"type": "ADSVostrel", "fields": {"testAdmob": True}}]}],
          comment="the main menu; the menu itself comes 5 s after the first start, 0.6 s on later visits")

    # The online window: no server in this build.
    w = window("OnlineManager", 108, "Play online", [], [
        textbox("State", "No server connection", (0, 20), (700, 80), slot=109, font=30, color=DIM),
        button("Close", "Close", "self", "_Close", (0, -220), (280, 60), slot=26, id="close"),
    ], size=(800, 540), back=calls("self", "_Close"), first="close",
        comment="the online window: this build has no server")
    w["components"].append({"type": "CloseWindow"})
    write("Engine/Online/OnlineManager.tpl.json", w)


# --- languages ---------------------------------------------------------------------------

NATIVE = [("Russian", "Русский"), ("English", "English"), ("Turkish", "Türkçe"), ("Spanish", "Español"),
          ("Portuguese", "Português"), ("Arabic", "العربية"), ("German", "Deutsch"), ("Japanese", "日本語"),
          ("Korean", "한국어"), ("French", "Français"), ("Chinese", "中文"), ("Italian", "Italiano"),
          ("Indonesian", "Bahasa Indonesia"), ("Polish", "Polski"), ("Hindi", "हिन्दी")]


def languages():
    kids = []
    fields = {}
    for i, (lang, native) in enumerate(NATIVE):
        col, row = i % 3, i // 3
        kids.append(button(lang, native, "self", "_" + lang, (-270 + col * 270, 170 - row * 72), (250, 58),
                           id="b" + lang, font=26))
        fields["button_" + lang] = {"ref": "b" + lang}
    kids.append(button("Back", "Back", "self", "_Back", (0, -250), (280, 58), slot=215))
    w = window("CanvasLanguages", 14, "Language", [{"type": "CanvasLanguages", "fields": fields}], kids,
               size=(900, 640), back=calls("self", "_Back"), comment="the language menu")
    write("UI/CanvasLanguages.tpl.json", w)


# --- achievements ------------------------------------------------------------------------

def achievements():
    w = window("CanvasAchivements", 10, "Achievements", [{"type": "CanvasAchivements",
                                                          "fields": {"_Content": {"ref": "content"}}}], [
        {"name": "Content", "id": "content",
         "components": [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -100), (860, 400)),
                        {"type": "VerticalLayout", "fields": {"spacing": 12, "controlCrossSize": True}}]},
        button("Close", "Close", "self", "_Close", (0, -255), (280, 58), slot=26, id="close"),
    ], size=(940, 640), back=calls("self", "_Close"), first="close", comment="the five achievements")
    write("Engine/UI/CanvasAchivements.tpl.json", w)
    write("Engine/UI/CanvasAchivementsItem.tpl.json", {
        "name": "CanvasAchivementsItem", "layer": "UI",
        "components": [rect(size=(860, 66)), image(BUTTON, False),
                       {"type": "CanvasAchivementsItem", "fields": {"_Text": {"ref": "title"}, "_Complete": {"ref": "star"}}}],
        "children": [
            {"name": "Title", "id": "title", "components": [rect((0, 0), (1, 1), (0, 0.5), (16, 0), (-110, -8)),
                                                             text("", 24, "middleLeft")]},
            {"name": "StarEmpty", "components": [rect((1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (48, 48)),
                                                   image("#FFFFFF30", False, "Textures/UI/star")]},
            {"name": "Star", "id": "star", "components": [rect((1, 0.5), (1, 0.5), (1, 0.5), (-18, 0), (48, 48)),
                                                           image(ACCENT, False, "Textures/UI/star")]},
        ]})


# --- settings ----------------------------------------------------------------------------

def settings():
    S = "self"

    def row(y, slot, caption, value_id, minus, plus, value=""):
        return [textbox(caption, caption, (-220, y), (360, 56), slot=slot, font=26, align="middleLeft"),
                button(minus.strip("_"), "−", S, minus, (60, y), (64, 56), font=32),
                textbox(caption + "Value", value, (160, y), (120, 56), font=28, id=value_id),
                button(plus.strip("_"), "+", S, plus, (260, y), (64, 56), font=32)]

    def check(y, slot, caption, method, tick_id):
        return [textbox(caption, caption, (-220, y), (360, 56), slot=slot, font=26, align="middleLeft"),
                button(method.strip("_"), "", S, method, (160, y), (64, 56), children=[tick("Tick", tick_id)])]

    vols = [{"name": f"Vol{i}", "id": f"vol{i}", "components": [rect(pos=(-40 + i * 36, 0), size=(28, 40)),
                                                                 image(ACCENT, False)]} for i in range(5)]
    common = [textbox("Volume", "Volume", (-220, 130), (360, 56), slot=98, font=26, align="middleLeft"),
              button("volMinus", "−", S, "_volMinus", (60, 130), (64, 56), font=32),
              {"name": "Bars", "components": [rect(pos=(176, 130), size=(200, 56))], "children": vols},
              button("volPlus", "+", S, "_volPlus", (330, 130), (64, 56), font=32)]
    common += row(55, 15, "Sensitivity", "sens", "_SensMinus", "_SensPlus")
    common += check(-20, 207, "Frame counter", "_ChangeFPS", "tickFps")
    common += [textbox("Name", "Player Name", (-220, -95), (360, 56), slot=115, font=26, align="middleLeft"),
               {"name": "NameField", "id": "name",
                "components": [rect(pos=(160, -95), size=(300, 56)), image("#0E1218"),
                               {"type": "InputField", "fields": {"textComponent": {"ref": "nameText"}}}],
                "children": [{"name": "Text", "id": "nameText",
                              "components": [rect((0, 0), (1, 1), size=(-20, -6)), text("", 26, "middleLeft", best=False)]}]}]
    weapon = check(130, 87, "Automatic shooting", "_ChangeAutoShoot", "tickAuto")
    others = row(130, 200, "Field of view", "fov", "_FovMinus", "_FovPlus")
    others += check(55, 201, "Invert vertical look", "_ChangeInvert", "tickInvert")
    others += row(-20, 202, "Gamepad sensitivity", "pad", "_PadSensMinus", "_PadSensPlus")
    others += check(-95, 203, "Full screen", "_ChangeFullscreen", "tickFull")
    slots = [(208, "Move forward"), (209, "Move back"), (210, "Move left"), (211, "Move right"), (5, "Jump"),
             (212, "Interact"), (30, "Reload"), (213, "Fire"), (214, "Aim")]
    controls = []
    for i, (slot, cap) in enumerate(slots):
        col, r = i % 2, i // 2
        x = -210 + col * 420
        y = 150 - r * 58
        controls += [textbox(cap, cap, (x - 80, y), (220, 50), slot=slot, font=22, align="middleLeft"),
                     button(f"Key{i}", "", S, "_Rebind", (x + 110, y), (150, 50), arg=i, font=24,
                            children=[]) ]
        controls[-1]["children"][0]["id"] = f"key{i}"
    controls += [button("ResetKeys", "Reset", S, "_ResetKeys", (210, 150 - 4 * 58), (150, 50), slot=219, font=22),
                 textbox("KeyMessage", "", (0, -125), (800, 44), font=24, color=ACCENT, id="keyMsg")]

    def page(name, id, kids):
        return {"name": name, "id": id, "components": [rect(pos=(0, -40), size=(860, 400))], "children": kids}

    tabs = [("TabCommon", 85, "General", "_TabCommonChange"), ("TabWeapon", 86, "Weapons", "_TabWeaponChange"),
            ("TabOthers", 107, "Miscellaneous", "_TabOthersChange"), ("TabControls", 204, "Controls", "_TabControlsChange")]
    kids = []
    for i, (name, slot, cap, method) in enumerate(tabs):
        b = button("Button" + name, cap, S, method, (-330 + i * 220, 200), (205, 54), slot=slot, font=24,
                   id="btnWeapon" if name == "TabWeapon" else ("btnCommon" if name == "TabCommon" else None))
        kids.append(b)
    kids += [page("Common", "tabCommon", common), page("Weapon", "tabWeapon", weapon),
             page("Others", "tabOthers", others), page("Controls", "tabControls", controls),
             button("MainMenu", "Main Menu", S, "_MainMenu", (-160, -270), (280, 58), slot=12),
             button("Close", "Return to Game", S, "_Close", (160, -270), (280, 58), slot=13, id="close")]
    fields = {"_SensValue": {"ref": "sens"}, "_CheckFpsShow": {"ref": "tickFps"},
              "_CheckAutoShoot": {"ref": "tickAuto"}, "_TabCommon": {"ref": "tabCommon"},
              "_TabWeapon": {"ref": "tabWeapon"}, "_TabOthers": {"ref": "tabOthers"},
              "_TabControls": {"ref": "tabControls"}, "_ButtonWeaponTab": {"ref": "btnWeapon"},
              "_imgVols": [{"ref": f"vol{i}"} for i in range(5)], "inputFieldName": {"ref": "name"},
              "_FovValue": {"ref": "fov"}, "_PadSensValue": {"ref": "pad"}, "_CheckInvert": {"ref": "tickInvert"},
              "_CheckFullscreen": {"ref": "tickFull"}, "_KeyTexts": [{"ref": f"key{i}"} for i in range(9)],
              "_KeyMessage": {"ref": "keyMsg"}}
    w = window("CanvasSetup", 11, "Settings", [{"type": "CanvasSetup", "fields": fields}], kids, size=(980, 660),
               back=calls("self", "_Close"), order=40, first="btnCommon", comment="the settings window")
    write("UI/CanvasSetup.tpl.json", w)


# --- difficulty, character, location -------------------------------------------------------

def game_mode():
    modes = [("Easy", 17, "_selectEasy", "bEasy", "mEasy"), ("Normal", 36, "_selectNorm", "bNorm", "mNorm"),
             ("Hard", 37, "_selectHard", "bHard", "mHard")]
    kids = [textbox("Title", "Game Mode", (0, 250), (900, 80), slot=34, font=52, color=ACCENT)]
    for i, (cap, slot, method, bid, mid) in enumerate(modes):
        y = 110 - i * 90
        kids.append(button(cap, cap, "self", method, (0, y), (420, 72), slot=slot, arg={"ref": bid}, id=bid,
                           children=[{"name": "Mark", "id": mid, "components": [rect((0, 0.5), (0, 0.5), pos=(40, 0), size=(10, 10))]}]))
    kids += [tick("Tick", "tick", size=(40, 40)),
             button("Back", "Main Menu", "self", "_Back", (-230, -250), (300, 64), slot=12),
             button("Play", "Play", "self", "_Play", (230, -250), (300, 64), slot=9, color=BUTTON_MAIN, id="play")]
    t = canvas("CanvasGameMode", [{"type": "CanvasGameMode", "fields": {
        "_checkImg": {"ref": "tick"}, "_buttonNorm": {"ref": "bNorm"}, "checkEasy": {"ref": "mEasy"},
        "checkNormal": {"ref": "mNorm"}, "checkHard": {"ref": "mHard"}}}], kids,
        back=calls("self", "_Back"), first="play", comment="the difficulty choice")
    write("Engine/Scenes/GameMode/CanvasGameMode.tpl.json", t)
    scene("GameMode", [{"type": "GameModeVostrel"}], comment="the difficulty choice")


def character_figures():
    """The two characters' figures, built from the player's own body in
    Engine/LoadWorld/MyPlayer, in each character's skin."""
    player = json.load(open(os.path.join(ROOT, "Engine/LoadWorld/MyPlayer.tpl.json"), encoding="utf-8"))
    model = next(c for c in player["children"] if c.get("name") == "Model")
    for name, skin, man in (("Olivia", "Skins/Players/0", False), ("Liam", "Skins/Players/1", True)):
        fig = json.loads(json.dumps(model))

        def walk(n):
            n.pop("id", None)
            n["layer"] = "Default"
            if n.get("name") == "HeadMan":
                n["active"] = man
            if n.get("name") == "HeadWoo":
                n["active"] = not man
            for c in n.get("components", []):
                mats = c.get("fields", {}).get("materials")
                if mats:
                    c["fields"]["materials"] = [skin if m == "Skins/Players/0" else skin + "_" if m == "Skins/Players/0_" else m
                                                for m in mats]
            for c in n.get("children", []):
                walk(c)
        walk(fig)
        # A figure only stands and turns: the player's dressing, footsteps and
        # hit box (whose references point into the player) stay with the player.
        fig["components"] = [c for c in fig["components"] if c["type"] == "Animator"]
        fig["name"] = name
        fig["comment"] = f"{name} on the character screen: the player's body in this character's skin"
        fig["components"].append({"type": "RotateObject", "fields": {"rotateY": True, "rotationSpeed": 25}})
        write(f"Engine/Scenes/SelectCharacter/{name}.tpl.json", fig)


def select_character():
    character_figures()
    kids = [textbox("Title", "Choose a character", (0, 270), (900, 70), story=9, font=48, color=ACCENT),
            {"name": "View", "components": [rect(pos=(0, 40), size=(760, 380)),
                                            {"type": "RawImage", "fields": {"color": "#FFFFFF00", "raycastTarget": False}}]}]
    for i, (name, story) in enumerate([("Olivia", 6), ("Liam", 3)]):
        x = -200 + i * 400
        b = button(f"Character{i}", name, "self", "_selectCharacter", (x, -175), (300, 64), story=story,
                   arg={"ref": f"c{i}"}, id=f"c{i}")
        b["components"].append({"type": "ScNeSelectIdChar", "fields": {"_Id": i}})
        if i == 1:
            b["children"].append({"name": "Lock", "id": "lock", "components": [
                rect((0, 0), (1, 1), size=(0, 0)), image(LOCK, False)], "children": [
                {"name": "Padlock", "components": [rect((1, 0.5), (1, 0.5), (1, 0.5), (-12, 0), (40, 40)),
                                                    image(ACCENT, False, "Textures/UI/lock")]}]})
        kids.append(b)
    # The tick sits at the chosen button's centre; its mark is drawn at the button's left end.
    mark = tick("Mark", "mark", pos=(-120, 0), size=(40, 40))
    mark.pop("id")
    kids += [{"name": "Tick", "id": "tick", "components": [rect(size=(10, 10))], "children": [mark]},
             button("Back", "Main Menu", "self", "_Back", (-230, -275), (300, 60), slot=12),
             button("Play", "Play", "self", "_Play", (230, -275), (300, 60), slot=9, color=BUTTON_MAIN, id="play")]
    t = canvas("CanvasSelectCharacter", [{"type": "SelectCharacterC", "fields": {
        "_CheckImg": {"ref": "tick"}, "_LockChar1": {"ref": "lock"}}}], kids, back=calls("self", "_Back"),
        first="c0", backdrop=False, comment="the character choice over the two characters' figures")
    t["children"].insert(0, {"name": "Shade", "components": [fill(), image("#0B0E1360", True)]})
    figures = []
    for i, (path, x) in enumerate([("Engine/Scenes/SelectCharacter/Olivia", -1.25), ("Engine/Scenes/SelectCharacter/Liam", 1.25)]):
        figures.append({"template": path, "position": [x * 0.8, 0.15, -2.6], "rotation": [0, 180, 0]})
    figures.append({"name": "FigureLight", "position": [0, 2.4, -4.2],
                    "components": [{"type": "Light", "fields": {"type": "Point", "color": [1.0, 0.85, 0.65],
                                                                 "intensity": 1.6, "range": 6}}]})
    scene("SelectCharacter", None, extra=[t] + figures, comment="the character choice")


def select_map():
    locs = [("Mansion", 223, "_Game0", None, None, "loc0", "#3B2A22"),
            ("Military Towers", 224, "_Game1vishka", "open1", "lock1", "loc1", "#26322A"),
            ("Neighbor's farm", 225, "_Game2farm", "open2", "lock2", "loc2", "#2E2A1E")]
    cards = []
    for i, (cap, slot, method, open_id, lock_id, prog, colr) in enumerate(locs):
        x = -400 + i * 400
        kids = [textbox("Progress", "0/2", (0, -120), (200, 40), font=26, color=ACCENT, id=prog)]
        if open_id:
            kids.append({"name": "Open", "id": open_id, "components": [rect((0, 0), (1, 1), size=(0, 0))]})
            kids.append({"name": "Locked", "id": lock_id, "components": [rect((0, 0), (1, 1), size=(0, 0)), image(LOCK, False)],
                         "children": [{"name": "Padlock", "components": [rect(pos=(0, 30), size=(64, 64)),
                                                                          image(ACCENT, False, "Textures/UI/lock")]}]})
        b = button(f"Location{i}", cap, "self", method, (x, 20), (340, 300), slot=slot, color=colr, font=30,
                   id="l0" if i == 0 else None, children=kids)
        b["children"][0]["components"][0] = rect((0, 1), (1, 1), (0.5, 1), (0, -12), (-20, 70))
        cards.append(b)
    kids = [textbox("Title", "Choose a location", (0, 270), (900, 70), story=33, font=48, color=ACCENT),
            {"name": "Panel", "id": "panel", "components": [rect(size=(1280, 360))], "children": cards},
            button("MoveLeft", "◀", "self", "MoveLeft", (-605, 20), (50, 120), font=30),
            button("MoveRight", "▶", "self", "MoveRight", (605, 20), (50, 120), font=30),
            button("MainMenu", "Main Menu", "self", "_MainMenu", (0, -265), (320, 60), slot=12)]
    t = canvas("CanvasSelectMap", [{"type": "ScNeSelectMapController", "fields": {
        "_Panel": {"ref": "panel"}, "Game1Vishka": {"ref": "open1"}, "Game1Game1VishkaVopros": {"ref": "lock1"},
        "Game2Farm": {"ref": "open2"}, "Game2FarmVopros": {"ref": "lock2"}, "_Location0": {"ref": "loc0"},
        "_Location1": {"ref": "loc1"}, "_Location2": {"ref": "loc2"}, "speed": 100}}], kids,
        back=calls("self", "_MainMenu"), first="l0", comment="the location choice")
    scene("SelectMap", None, extra=[t], comment="the location choice")


def promo():
    frames = []
    for i in range(4):
        x = -300 + (i % 2) * 600
        y = 150 - (i // 2) * 300
        frames.append({"name": f"Frame{i}", "id": f"f{i}",
                       "components": [rect(pos=(x, y - 20), size=(580, 290)),
                                      image("#FFFFFF", False, f"Textures/Promo/panel{i}"),
                                      {"type": "ScNePromoFrame", "fields": {"TimerLeft": 1}}]})
    kids = frames + [button("Skip", "Skip", "self", "_Continue", (540, -315), (160, 50), slot=117, id="skip")]
    t = canvas("CanvasPromo", [{"type": "ScNePromo", "fields": {f"_Frame{i}": {"ref": f"f{i}"} for i in range(4)}}],
               kids, back=calls("self", "_Continue"), first="skip", comment="the opening comic")
    t["children"][0]["components"][1]["fields"]["color"] = "#050608"
    s = {"comment": "the opening comic of the first game", "objects": [
        {"name": "Promo", "components": [{"type": "LoadPromo"}]},
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0.02, 0.02, 0.03]}}]}, t]}
    write("Scenes/Promo.scene.json", s)


def game_over_win():
    t = canvas("CanvasGameOver", [{"type": "ControllerSceneGameOver", "fields": {"_Text": {"ref": "line"}}}], [
        textbox("Title", "Game over", (0, 150), (900, 100), font=72, color="#C0392B", slot=220),
        textbox("Line", "", (0, 20), (900, 120), font=36, id="line"),
        button("Exit", "Main Menu", "self", "_ExitScene", (0, -170), (340, 70), slot=12, color=BUTTON_MAIN, id="exit"),
    ], back=calls("self", "_ExitScene"), first="exit", comment="the game-over screen")
    write("Engine/Scenes/GameOver/CanvasGameOver.tpl.json", t)
    scene("GameOver", [{"type": "ControllerGameOver"}], comment="after the last life: saves, then the farewell")

    t = canvas("CanvasWinScene", [{"type": "CanvasWinScene", "fields": {
        "_CoinsValue": {"ref": "coins"}, "_TimeGameValue": {"ref": "time"}, "_Text": {"ref": "line"},
        "_Button": {"ref": "ok"}, "_Buttonx2": {"ref": "x2"}}}], [
        textbox("Title", "Victory", (0, 230), (900, 90), font=64, color=ACCENT, slot=221),
        textbox("Line", "", (0, 130), (1000, 90), font=34, id="line"),
        textbox("CoinsLabel", "Coins", (-170, 30), (300, 60), slot=24, font=30, align="middleRight", color=DIM),
        textbox("Coins", "", (110, 30), (240, 60), font=36, align="middleLeft", color=ACCENT, id="coins"),
        textbox("TimeLabel", "Time", (-170, -40), (300, 60), slot=222, font=30, align="middleRight", color=DIM),
        textbox("Time", "", (110, -40), (240, 60), font=36, align="middleLeft", id="time"),
        button("x2", "Double earned coins", "self", "_x2Coins", (0, -150), (400, 64), slot=106, id="x2"),
        button("Ok", "Main Menu", "self", "_ClickOk", (0, -250), (340, 70), slot=12, color=BUTTON_MAIN, id="ok"),
    ], first="ok", comment="the win screen")
    write("Engine/Scenes/Win/CanvasWinScene.tpl.json", t)
    scene("Win", [{"type": "ControllerSceneWin"}],
          extra=[{"name": "ADS", "components": [{"type": "ADSVostrel", "fields": {"testAdmob": True}}]}],
          comment="after a win cut scene: winnings, level, save, then the way back")


if __name__ == "__main__":
    backdrop()
    policy()
    main_menu()
    languages()
    achievements()
    settings()
    game_mode()
    select_character()
    select_map()
    promo()
    game_over_win()
