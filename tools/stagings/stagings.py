#!/usr/bin/env python3
"""Writes the staged templates of the levels: the maniacs' kill cutscenes,
the win scenes of the mansion, the disarming scene in the lodge and the
hiding window.

    python3 tools/stagings/stagings.py [--check] [assets-folder]

The figures are the people of tools/models/humanoids.py (the same joints and
materials). Win scenes and the disarming scene are authored in the mansion's
own coordinates (they are instantiated at the origin); a kill cutscene is
authored around the maniac, who stands at its origin facing +z, with the
victim's view 1.4 m in front of him.

What it writes (all committed; run it again after editing this file, the
ctest stagings.check fails while the files differ):
    _HollowLanterns/Scenes/GameHorror/Kills/Maniac0|1/0/Maniac0|1kill0.tpl.json, .ctrl.json
    _HollowLanterns/Scenes/GameHorror/TheEnd/Win/0/PromoWin0Car.tpl.json (+ its controllers)
    _HollowLanterns/Scenes/GameHorror/TheEnd/Win/2/PromoWin2.tpl.json (+ its controllers)
    _HollowLanterns/Levels/0/Achiv2/PromoHomeWeaponOut/PromoHomeWeaponOut.tpl.json
    UI/CanvasHide.tpl.json
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "models"))
import humanoids  # noqa: E402  (the figures and their materials)

KILLS = "_HollowLanterns/Scenes/GameHorror/Kills"
WINS = "_HollowLanterns/Scenes/GameHorror/TheEnd/Win"
STAGE_DEPTH = 10  # staged cameras draw over the player's view
# What staged cameras draw: the scene and its figures, not the player's own
# body (layers "Skins" and "FirstPerson") nor the arms before the eye ("FX"),
# since a staging shows the player by a figure of its own.
MANSION_FOG = "#20262E"  # the mansion's fog (scene "Lobby"): the player's view and every staging clear to it
STAGE_LAYERS = ["Default", "TransparentFX", "Ignore Raycast", "Water", "Player", "BotEnemy"]

documents = {}


def put(path, doc):
    documents[path] = json.dumps(doc, indent=1) + "\n"


def still_figure(look, layer="Default", animator=None, steps=None):
    """A figure that is only posed: no voice, no head tracking; an animator
    only when the staging drives it itself, and footsteps (the step sounds
    its walk clip's events play) only for a figure that walks."""
    model = humanoids.figure(dict(look), layer)
    model = copy.deepcopy(model)
    model["components"] = [animator] if animator else []
    if steps:
        model["components"].append({"type": "BotVoice", "fields": {"_Steps": steps, "_StepVolume": 0.8}})
    return model


def camera(name, at, rotation, extra=None, fov=60, node_id="camera", sky=None):
    """A staged camera; `sky` is what it clears to (the location's fog colour), black without."""
    components = [{"type": "Camera", "fields": {"fieldOfView": fov, "depth": STAGE_DEPTH, "nearClipPlane": 0.05,
                                                "farClipPlane": 200, "cullingMask": STAGE_LAYERS}}]
    if sky:
        components[0]["fields"]["backgroundColor"] = sky
    return {"name": name, "id": node_id, "position": at, "rotation": rotation,
            "components": components + (extra or [])}


def light(name, at, colour, intensity, rng, kind="Point", rotation=None, angle=None):
    fields = {"type": kind, "color": colour, "intensity": intensity, "range": rng}
    if angle:
        fields["spotAngle"] = angle
    n = {"name": name, "position": at, "components": [{"type": "Light", "fields": fields}]}
    if rotation:
        n["rotation"] = rotation
    return n


def box(name, at, size, material, rotation=None):
    """A box of a prop; `material` is a material path, or a colour of the people's materials."""
    if material.startswith("#"):
        material = humanoids.mat(material)
    return humanoids.part(name, "Box", at, size, material, "Default", rotation)


def rot(path, keys):
    return humanoids.rot(path, keys)


def pos(path, keys):
    return humanoids.pos(path, keys)


# ---- kill cutscenes ------------------------------------------------------------

BLOW = 0.95  # s: the weapon lands; the clip's event starts the camera's fall

def kill_controller():
    """One clip: the weapon arm rises over the head and comes down on the
    victim's view; its event at the blow calls _SetCamera."""
    sh, el, spine = "Model/" + humanoids.SH_R, "Model/" + humanoids.EL_R, "Model/" + humanoids.SPINE
    clip = {"loop": False, "length": 1.6, "curves": [
        rot(sh, [(0, [-40, 0, 10]), (0.55, [-178, 0, 15]), (0.75, [-172, 0, 15]), (BLOW, [-40, 0, -8]),
                 (1.6, [-25, 0, -5])]),
        rot(el, [(0, [-50, 0, 0]), (0.55, [-40, 0, 0]), (BLOW, [-5, 0, 0]), (1.6, [-20, 0, 0])]),
        rot(spine, [(0, [4, 0, 0]), (0.55, [-10, -20, 0]), (BLOW, [22, 20, 0]), (1.6, [12, 8, 0])]),
        rot("Model/" + humanoids.NECK, [(0, [10, 0, 0]), (1.6, [14, 0, 0])]),
    ], "events": [{"time": BLOW, "method": "_SetCamera"}]}
    return {"parameters": [], "defaultState": "blow", "states": [{"name": "blow", "clip": clip}]}


def kill_cutscene(number):
    name = "Maniac%dkill0" % number
    folder = "%s/Maniac%d/0" % (KILLS, number)
    m = humanoids.MANIACS["Maniac%d" % number]
    look = m["look"]
    put(folder + "/" + name + ".ctrl.json", kill_controller())
    put(folder + "/" + name + ".tpl.json", {
        "name": name, "id": "root",
        "comment": "the kill: %s raises the %s over the victim and strikes; the view falls, blood covers the "
                   "screen, and 4 s later the life-lost screen (or the game-over scene)"
                   % (look["comment"].split(":")[0], "cleaver" if number == 0 else "machete"),
        "components": [
            {"type": name},
            {"type": "ShManiac%dCamera0" % number, "fields": {"_Camera": {"ref": "camera"},
                                                             "_MainObject": {"ref": "root"}}},
            {"type": "Animator", "fields": {"controller": folder + "/" + name}},
        ],
        "children": [
            still_figure(look),
            camera("Camera", [0.15, 1.45, 1.35], [-14, 186, 0],
                   [{"type": "SphereCollider", "fields": {"radius": 0.15}}], sky=MANSION_FOG),
            light("Glow", [0.6, 2.3, 1.0], "#B04030", 2.2, 7),
        ],
    })


# ---- win scenes ----------------------------------------------------------------

VAN_BODY = "#2E4F7A"


def van(name="Van", node_id="van", at=(-4, 0, -34), yaw=180):
    """The minivan of the mansion (5.0 x 2.0 x 2.1 on four wheels), front +z."""
    wheel = humanoids.mat("#1E1E22")
    wheels = []
    for wx, wz in ((-0.95, 1.6), (0.95, 1.6), (-0.95, -1.6), (0.95, -1.6)):
        wheels.append(humanoids.part("Wheel", "Cylinder", [wx, 0.35, wz], [0.3, 0.7, 0.7], wheel, "Default",
                                     [0, 0, 90]))
    return {"name": name, "id": node_id, "position": list(at), "rotation": [0, yaw, 0], "children": [
        box("Body", [0, 1.2, 0], [2.1, 1.6, 5.0], VAN_BODY),
        box("Roof", [0, 2.05, -0.2], [2.0, 0.12, 4.4], "#D8D4C8"),
        box("Windscreen", [0, 1.55, 2.45], [1.9, 0.7, 0.06], "Materials/glass"),
        box("Bumper", [0, 0.45, 2.55], [2.1, 0.25, 0.1], "#222222"),
        light("HeadlightL", [-0.7, 0.9, 2.6], "#FFF0C8", 3.0, 22, "Spot", [8, 0, 0], 55),
        light("HeadlightR", [0.7, 0.9, 2.6], "#FFF0C8", 3.0, 22, "Spot", [8, 0, 0], 55),
    ] + wheels}


def win0():
    folder = WINS + "/0"
    drive = {"loop": False, "length": 5.0, "curves": [
        pos("Van", [(0, [-4, 0, -34]), (0.8, [-3.4, 0, -38]), (1.8, [-0.6, 0, -48]), (2.6, [0, 0, -58]),
                    (3.3, [0, 0, -68]), (5.0, [0, 0, -92])]),
        rot("Van", [(0, [0, 180, 0]), (0.8, [0, 170, 0]), (1.8, [0, 172, 0]), (2.6, [0, 180, 0]),
                    (5.0, [0, 180, 0])]),
    ]}
    put(folder + "/PromoWin0Car_drive.ctrl.json", {"parameters": [], "defaultState": "drive",
                                                   "states": [{"name": "drive", "clip": drive}]})
    # The view from the road outside: the van comes down the drive, through
    # the boards and past the camera; at the end the win scene loads.
    look = {"loop": False, "length": 6.5, "curves": [
        rot("", [(0, [4, 8, 0]), (3.0, [6, 4, 0]), (4.2, [4, -30, 0]), (6.5, [2, -70, 0])]),
    ], "events": [{"time": 6.5, "method": "_LoadWin"}]}
    put(folder + "/PromoWin0Car_camera.ctrl.json", {"parameters": [], "defaultState": "look",
                                                    "states": [{"name": "look", "clip": look}]})
    put(folder + "/PromoWin0Car.tpl.json", {
        "name": "PromoWin0Car", "id": "root",
        "comment": "Olivia's escape: the minivan leaves its place on the drive, bursts through the main gate, "
                   "whose boards (objects 5 and 6 of the level) fall, and drives off into the fog",
        "components": [
            {"type": "_ScNeWin0"},
            {"type": "Animator", "fields": {"controller": folder + "/PromoWin0Car_drive"}},
        ],
        "children": [
            van(),
            camera("Camera", [5.5, 1.6, -79], [4, 8, 0], sky=MANSION_FOG, extra=[
                {"type": "_ScNeCamWin0"},
                {"type": "Animator", "fields": {"controller": folder + "/PromoWin0Car_camera"}},
                {"type": "AudioListener"},
            ]),
            light("GateLamp", [0, 4.5, -72], "#E0B070", 1.6, 14),
        ],
    })


LIAM = {"comment": "Liam: a young man in a grey jacket and dark jeans, short brown hair",
        "skin": "#E8C3A0", "top": "#4A4D52", "legs": "#3B4660", "hair": ["short", "#4A3020"],
        "shoes": "#3A2A1E"}


def win2():
    folder = WINS + "/2"
    walk = {"loop": False, "length": 9.0, "curves": [
        pos("Liam", [(0, [10, 0, -72]), (9.0, [10.5, 0, -90])]),
        rot("Liam", [(0, [0, 180, 0]), (9.0, [0, 182, 0])]),
    ]}
    put(folder + "/PromoWin2_walk.ctrl.json", {"parameters": [], "defaultState": "walk",
                                               "states": [{"name": "walk", "clip": walk}]})
    look = {"loop": False, "length": 8.0, "curves": [
        rot("", [(0, [32, 176, 0]), (8.0, [16, 180, 0])]),
    ], "events": [{"time": 8.0, "method": "_LoadWin"}]}
    put(folder + "/PromoWin2_camera.ctrl.json", {"parameters": [], "defaultState": "look",
                                                 "states": [{"name": "look", "clip": look}]})
    put(folder + "/PromoWin2_figure.ctrl.json", {
        "parameters": [], "defaultState": "walk", "states": [{"name": "walk", "clip": "Bots/Anims/walk"}]})
    figure = still_figure(LIAM, animator={"type": "Animator",
                                          "fields": {"controller": folder + "/PromoWin2_figure"}},
                          steps="Sounds/Standart/Steps/Grass/step")
    put(folder + "/PromoWin2.tpl.json", {
        "name": "PromoWin2", "id": "root",
        "comment": "Liam's escape: Freddy is dead; seen from the lodge roof, Liam walks down the road "
                   "outside the lodge into the fog",
        "components": [
            {"type": "_ScNeWin2"},
            {"type": "Animator", "fields": {"controller": folder + "/PromoWin2_walk"}},
        ],
        "children": [
            {"name": "Liam", "position": [10, 0, -72], "rotation": [0, 180, 0], "children": [figure]},
            # at the roof's south edge: from further back the roof itself hid the road below the door
            camera("Camera", [10, 4.2, -70.0], [32, 176, 0], sky=MANSION_FOG, extra=[
                {"type": "_ScNeCamWin2"},
                {"type": "Animator", "fields": {"controller": folder + "/PromoWin2_camera"}},
                {"type": "AudioListener"},
            ]),
            light("LodgeLamp", [10, 3.4, -70.6], "#E0B070", 1.8, 12),
        ],
    })


# ---- the disarming scene -------------------------------------------------------

def weapon_out():
    folder = "_HollowLanterns/Levels/0/Achiv2/PromoHomeWeaponOut"
    player = still_figure(LIAM, animator={"type": "Animator", "id": "playerAnim",
                                          "fields": {"controller": "Bots/Anims/Humanoid"}})
    freddy_look = dict(humanoids.MANIACS["Maniac0"]["look"])
    freddy = still_figure(freddy_look, animator={"type": "Animator", "fields": {"controller": "Bots/Anims/Humanoid"}})
    shotgun = {"name": "Shotgun", "position": [0.22, 1.05, 0.35], "rotation": [0, 8, 0], "children": [
        box("Barrel", [0, 0, 0.2], [0.07, 0.07, 0.7], "Materials/metal_dark"),
        box("Stock", [0, -0.03, -0.25], [0.08, 0.13, 0.35], "#4A3020"),
    ]}
    put(folder + "/PromoHomeWeaponOut.tpl.json", {
        "name": "PromoHomeWeaponOut", "id": "root",
        "comment": "the lodge trap: Liam is struck down just inside the west door; Freddy stands over him "
                   "with the sawed-off he took. 4.9 s, then the player is back, unarmed",
        "components": [
            {"type": "PromoHomeWeaponOut", "fields": {"_myPlayerAnim": {"ref": "playerAnim"}}},
        ],
        "children": [
            {"name": "Player", "position": [8.2, 0, -66], "rotation": [0, 90, 0], "children": [player]},
            {"name": "Freddy", "position": [10.2, 0, -65.6], "rotation": [0, 255, 0],
             "children": [freddy, shotgun]},
            camera("Camera", [12.9, 2.3, -63.2], [24, 232, 0], sky=MANSION_FOG),
            light("Bulb", [10, 2.7, -65], "#E8C080", 1.6, 9),
        ],
    })


# ---- the hiding window -----------------------------------------------------------

def rect(anchor_min, anchor_max, pivot=None, at=None, size=None):
    f = {"anchorMin": anchor_min, "anchorMax": anchor_max}
    if pivot:
        f["pivot"] = pivot
    if at:
        f["anchoredPosition"] = at
    f["sizeDelta"] = size or [0, 0]
    return {"type": "RectTransform", "fields": f}


def canvas_hide():
    put("UI/CanvasHide.tpl.json", {
        "name": "CanvasHide", "id": "window", "layer": "UI",
        "comment": "the hiding window: the spot's camera shows the room; the button comes out again",
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 40, "referenceResolution": [1280, 720],
                                          "matchWidthOrHeight": 0.5}},
            {"type": "RectTransform"},
            {"type": "CanvasHide"},
        ],
        "children": [
            {"name": "Slats", "comment": "the dark edge of the hiding place",
             "components": [rect([0, 0], [1, 1]),
                            {"type": "Image", "fields": {"color": [0, 0, 0, 0.35], "raycastTarget": False}}]},
            {"name": "ButtonOut", "components": [
                rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 40], [300, 72]),
                {"type": "Image", "fields": {"color": [0.1, 0.09, 0.08, 0.9]}},
                {"type": "Button", "fields": {"onClick": [{"target": {"ref": "window"}, "method": "_ShowMe"}],
                                              "pressedColor": [0.75, 0.62, 0.42, 1]}},
            ], "children": [
                {"name": "Label", "components": [
                    rect([0, 0], [1, 1]),
                    {"type": "Text", "id": "label", "fields": {"text": "Back", "fontSize": 30,
                                                                "color": [0.93, 0.86, 0.7, 1],
                                                                "alignment": "middleCenter",
                                                                "raycastTarget": False}},
                    {"type": "TranslateUI", "fields": {"_IDTranslate": 215}},
                ]},
            ]},
        ],
    })


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    root = args[0] if args else os.path.join(HERE, "..", "..", "assets")
    kill_cutscene(0)
    kill_cutscene(1)
    win0()
    win2()
    weapon_out()
    canvas_hide()
    # The figures use the people's materials; a colour that humanoids.py has
    # not written is an error here rather than a missing material in play.
    for key in humanoids.materials:
        if not os.path.exists(os.path.join(root, "Bots/Materials/%s.mat.json" % key)):
            missing = "Bots/Materials/%s.mat.json" % key
            sys.exit("stagings: the material %s does not exist (pick a colour humanoids.py writes)" % missing)
    stale = []
    for path, text in sorted(documents.items()):
        full = os.path.join(root, path)
        if check:
            if not os.path.exists(full) or open(full).read() != text:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    if check:
        if stale:
            sys.exit("stagings: out of date, run tools/stagings/stagings.py: " + ", ".join(stale))
        print("stagings: %d files up to date" % len(documents))
    else:
        print("stagings: wrote %d files under %s" % (len(documents), root))


if __name__ == "__main__":
    main()
