#!/usr/bin/env python3
"""Doors, locks, windows and containers from one description: writes their
models and templates under assets/Props/Doors, assets/Props/Containers and
the broken glass assets/Objects/WindowsBreak.

    tools/props/make_props.py           # write what changed
    tools/props/make_props.py --check   # status 1 when a file differs

Every leaf has its pivot at the hinge, on the floor; it swings about Y. The
paths and fields are documented in docs/doors.md.
"""
import json, os, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')

WOOD = {"color": "#6b4a2f", "surface": "planks"}
WOOD_DARK = {"color": "#4a3220", "surface": "planks"}
BRASS = {"color": "#c9a44a", "roughness": 0.35, "specular": 0.7}
IRON = {"color": "#3b3a38", "surface": "metal"}
STEEL = {"color": "#7d8388", "surface": "metal"}
GLASS = {"color": [0.62, 0.74, 0.8, 0.32], "transparent": True, "roughness": 0.05, "specular": 0.9}
KEY_COLOURS = {"key_black": "#2b2b2e", "key_blue": "#2f6fd6", "key_green": "#2f9e4a",
               "key_orange": "#e0802a", "key_yellow": "#e2c531"}

LEAF_H, LEAF_T = 2.2, 0.05


def r(v):
    return round(v, 4)


def leaf_model(width, side):
    """A panelled leaf of `width` reaching from the hinge at x = 0 towards
    `side` (+1 or -1): three hinges on the hinge edge, a lever handle with a
    rose and a keyhole on both faces at the far edge."""
    s = side
    cx = r(s * width / 2)
    parts = [{"shape": "box", "material": "wood", "size": [r(width - 0.01), LEAF_H - 0.01, LEAF_T], "position": [cx, LEAF_H / 2, 0]}]
    # raised panels, both faces
    pw, ph = r(width * 0.62), 0.72
    for y in (0.62, 1.55):
        for z in (LEAF_T / 2 + 0.006, -(LEAF_T / 2 + 0.006)):
            parts.append({"shape": "box", "material": "trim", "size": [pw, ph, 0.012], "position": [cx, y, r(z)]})
    # hinges: knuckles on the hinge edge
    parts.append({"shape": "cylinder", "material": "iron", "radius": 0.016, "height": 0.14,
                  "at": [[0, y, 0] for y in (0.28, 1.1, 1.92)]})
    parts.append({"shape": "box", "material": "iron", "size": [0.07, 0.12, LEAF_T + 0.006],
                  "at": [[r(s * 0.04), y, 0] for y in (0.28, 1.1, 1.92)]})
    # handle: rose, lever and keyhole plate on each face
    hx = r(s * (width - 0.09))
    for z in (1, -1):
        face = z * (LEAF_T / 2)
        parts.append({"shape": "cylinder", "material": "brass", "radius": 0.03, "height": 0.012,
                      "position": [hx, 1.0, r(face + z * 0.006)], "rotation": [90, 0, 0]})
        parts.append({"shape": "cylinder", "material": "brass", "radius": 0.009, "height": 0.05,
                      "position": [hx, 1.0, r(face + z * 0.03)], "rotation": [90, 0, 0]})
        parts.append({"shape": "box", "material": "brass", "size": [0.12, 0.018, 0.018],
                      "position": [r(hx - s * 0.055), 1.0, r(face + z * 0.055)]})
        parts.append({"shape": "box", "material": "brass", "size": [0.035, 0.09, 0.008],
                      "position": [hx, 0.9, r(face + z * 0.005)]})
        parts.append({"shape": "box", "material": "iron", "size": [0.008, 0.022, 0.01],
                      "position": [hx, 0.89, r(face + z * 0.008)]})
    return {"comment": "a panelled wooden door leaf %.2f m wide, hinges on the pivot edge, brass lever handles" % width,
            "materials": {"wood": WOOD, "trim": WOOD_DARK, "iron": IRON, "brass": BRASS},
            "parts": parts, "icon": {"yaw": 25, "pitch": 10}}


def door_node(name, width, side, angle, comment, obstacle=True, trigger=True):
    """A door leaf: its own solid box, the trigger across the opening that
    bots and pets open it with (without `trigger` the level gives it one
    that fits its doorway), and the obstacle that closes the navigation mesh
    while it is shut."""
    cx = r(side * width / 2)
    components = [
        {"type": "MeshRenderer", "id": "leaf", "fields": {"model": "Props/Doors/Leaf%d%s" % (round(width * 100), "L" if side < 0 else "")}},
        {"type": "BoxCollider", "fields": {"size": [width, LEAF_H, LEAF_T], "center": [cx, LEAF_H / 2, 0]}},
    ]
    if trigger:
        components.append({"type": "BoxCollider", "fields": {"size": [r(width * 1.6), LEAF_H, 2.4], "center": [cx, LEAF_H / 2, 0], "isTrigger": True}})
    if obstacle:
        components.append({"type": "NavObstacle", "fields": {"size": [width, LEAF_H, 0.3], "center": [cx, LEAF_H / 2, 0]}})
    components.append({"type": "Door", "fields": {"_MeshRenderer": {"ref": "leaf"}, "Angle": angle, "Open": False}})
    return {"name": name, "layer": "Default", "comment": comment, "components": components}


def lock_model(key):
    colour = KEY_COLOURS[key]
    links = [[r(-0.55 + i * 0.05), 1.05, 0] for i in range(23)]
    return {"comment": "a chain across a doorway and a padlock painted like its key (%s)" % key,
            "materials": {"chain": STEEL, "lock": {"color": colour, "roughness": 0.4, "specular": 0.6}, "steel": STEEL},
            "parts": [
                {"shape": "torus", "material": "chain", "radius": 0.022, "tube": 0.006, "rotation": [90, 0, 0],
                 "at": links[0::2]},
                {"shape": "torus", "material": "chain", "radius": 0.022, "tube": 0.006, "at": links[1::2]},
            ], "icon": {"yaw": 0, "pitch": 10}}


def padlock_model(key):
    colour = KEY_COLOURS[key]
    return {"comment": "a padlock painted like its key (%s), the shackle through the chain" % key,
            "materials": {"lock": {"color": colour, "roughness": 0.4, "specular": 0.6}, "steel": STEEL},
            "parts": [
                {"shape": "box", "material": "lock", "size": [0.1, 0.09, 0.04], "position": [0, -0.05, 0]},
                {"shape": "torus", "material": "steel", "radius": 0.035, "tube": 0.008, "rotation": [90, 0, 0], "position": [0, 0.0, 0], "scale": [1, 1.3, 1]},
                {"shape": "cylinder", "material": "steel", "radius": 0.009, "height": 0.006, "position": [0, -0.06, -0.021], "rotation": [90, 0, 0]},
            ], "icon": {"yaw": 0, "pitch": 10}}


def lock_node(key):
    return {
        "name": "Lock", "layer": "Default",
        "comment": "a chain and padlock across a doorway 1.1 m wide; only %s in the hand opens it: the key shows and turns for 1 s, "
                   "chain and padlock fall and the lock is gone. The root's box blocks the opening on the player's side; the navigation mesh "
                   "ignores it (hunters walk past locks). Place it 0.15 m in front of the door, centred on the opening" % key,
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.1, 2.2, 0.2], "center": [0, 1.1, 0]}},
            # An obstacle that carves nothing keeps the blocking box out of the bake.
            {"type": "NavObstacle", "fields": {"size": [1.1, 2.2, 0.2], "center": [0, 1.1, 0], "carve": False}},
            {"type": "LockByKey", "fields": {"_MeshRenderer": {"ref": "padlockRenderer"}, "_name": key, "_timerUnlock": 1.0,
                                             "_Key": {"ref": "key"}, "_Lock": [{"ref": "padlock"}, {"ref": "chain"}]}},
        ],
        "children": [
            {"name": "Chain", "id": "chain", "components": [{"type": "MeshRenderer", "fields": {"model": "Props/Doors/Chain_" + key}}]},
            {"name": "Padlock", "id": "padlock", "position": [0, 1.0, -0.03],
             "components": [{"type": "MeshRenderer", "id": "padlockRenderer", "fields": {"model": "Props/Doors/Padlock_" + key}}],
             "children": [
                 {"name": "Key", "id": "key", "position": [0, -0.06, -0.035], "rotation": [90, 0, 90],
                  "components": [{"type": "MeshRenderer", "fields": {"model": "Objects/" + key}}]}]},
        ]}


def window_model():
    w, h = 1.2, 2.2
    return {"comment": "the frame of a tall window 1.2 x 2.2 m; the pane is apart, it breaks",
            "materials": {"frame": {"color": "#d8d2c4", "surface": "planks"}},
            "parts": [
                {"shape": "box", "material": "frame", "size": [0.08, h + 0.08, 0.12], "at": [[-0.64, h / 2, 0], [0.64, h / 2, 0]]},
                {"shape": "box", "material": "frame", "size": [w + 0.16, 0.08, 0.12], "at": [[0, -0.04, 0], [0, h + 0.04, 0]]},
            ], "icon": {"yaw": 20, "pitch": 10}}


def pane_model():
    return {"comment": "a window pane with its glazing bars",
            "materials": {"glass": GLASS, "bar": {"color": "#d8d2c4"}},
            "parts": [
                {"shape": "box", "material": "glass", "size": [1.2, 2.2, 0.012]},
                {"shape": "box", "material": "bar", "size": [0.03, 2.2, 0.03]},
                {"shape": "box", "material": "bar", "size": [1.2, 0.03, 0.03], "at": [[0, -0.37, 0], [0, 0.37, 0]]},
            ], "icon": {"yaw": 20, "pitch": 10}}


def window_node():
    return {
        "name": "Window", "layer": "Default",
        "comment": "a breakable window 1.2 x 2.2 m on the floor: the frame stays, the pane (10 lives, its Damage hit box owned by the "
                   "pane) breaks into falling glass; the obstacle keeps bots from pathing through the opening, broken or not",
        "components": [
            {"type": "MeshRenderer", "fields": {"model": "Props/Doors/WindowFrame"}},
            {"type": "NavObstacle", "fields": {"size": [1.2, 2.2, 0.3], "center": [0, 1.1, 0]}},
        ],
        "children": [
            {"name": "Pane", "id": "pane", "position": [0, 1.1, 0],
             "components": [
                 {"type": "MeshRenderer", "fields": {"model": "Props/Doors/WindowPane"}},
                 {"type": "BoxCollider", "fields": {"size": [1.2, 2.2, 0.05]}},
                 {"type": "windowsBreak", "fields": {"_pointBreakWindow": {"ref": "point"}, "_Lifes": 10}},
                 {"type": "Damage", "fields": {"_OwnerObject": {"ref": "pane"}, "_FXSound": "Sounds/Standart/hit"}},
             ],
             "children": [{"name": "BreakPoint", "id": "point"}]},
        ]}


def broken_glass():
    """Shards laid out as the pane was, each falling on its own."""
    shards = []
    cols, rows = 3, 5
    for i in range(cols):
        for j in range(rows):
            x = r(-0.4 + i * 0.4 + (0.03 if j % 2 else -0.03))
            y = r(-0.88 + j * 0.44)
            sx, sy = r(0.3 + 0.05 * ((i + j) % 2)), r(0.36 - 0.06 * ((i * 2 + j) % 3))
            rot = [0, 0, (i * 37 + j * 23) % 40 - 20]
            shards.append({"name": "Shard", "position": [x, y, 0], "rotation": rot, "scale": [sx, sy, 0.012],
                           "components": [
                               {"type": "MeshRenderer", "fields": {"materials": [GLASS], "shadowCastingMode": "Off"}},
                               {"type": "BoxCollider"},
                               {"type": "Rigidbody", "fields": {"mass": 0.3}}]})
    return {"name": "WindowsBreak", "layer": "Default",
            "comment": "the broken glass of a window: the crash, fifteen shards where the pane was, falling and gone after 8 s",
            "components": [{"type": "DestroyObject", "fields": {"_TimeLeft": 8}}],
            "children": [{"name": "Sound", "template": "Sounds/Standart/glass"}] + shards}


# --- containers ---------------------------------------------------------------

def cabinet_model():
    parts = [{"shape": "box", "material": "steel", "size": [0.5, 1.3, 0.6], "position": [0, 0.65, 0]}]
    for y in (0.25, 0.67, 1.09):
        parts.append({"shape": "box", "material": "front", "size": [0.44, 0.36, 0.02], "position": [0, y, -0.305]})
        parts.append({"shape": "box", "material": "handle", "size": [0.16, 0.025, 0.03], "position": [0, y + 0.1, -0.325]})
        parts.append({"shape": "box", "material": "label", "size": [0.09, 0.05, 0.01], "position": [0, y - 0.02, -0.318]})
    return {"comment": "a steel filing cabinet with three drawers", "parts": parts,
            "materials": {"steel": {"color": "#5c6b66", "surface": "metal"}, "front": {"color": "#667670", "surface": "metal"},
                          "handle": {"color": "#c8c8c0"}, "label": {"color": "#e8e2cc"}},
            "icon": {"yaw": 200, "pitch": 15}}


def bin_model():
    return {"comment": "a dented metal rubbish bin with a lid and handles",
            "materials": {"tin": {"color": "#6f7472", "surface": "metal"}, "lid": {"color": "#595e5c", "surface": "metal"}},
            "parts": [
                {"shape": "cone", "material": "tin", "radius": 0.27, "radiusTop": 0.3, "height": 0.92, "position": [0, 0.46, 0]},
                {"shape": "torus", "material": "lid", "radius": 0.29, "tube": 0.015, "at": [[0, 0.3, 0], [0, 0.6, 0]]},
                {"shape": "cylinder", "material": "lid", "radius": 0.32, "height": 0.05, "position": [0, 0.95, 0]},
                {"shape": "box", "material": "lid", "size": [0.14, 0.03, 0.03], "position": [0, 1.0, 0]},
            ], "icon": {"yaw": 30, "pitch": 20}}


def vending_model():
    parts = [
        {"shape": "box", "material": "body", "size": [1.0, 2.0, 0.8], "position": [0, 1.0, 0]},
        {"shape": "box", "material": "glow", "size": [0.62, 1.4, 0.02], "position": [-0.12, 1.15, -0.405]},
        {"shape": "box", "material": "panel", "size": [0.22, 1.4, 0.03], "position": [0.34, 1.15, -0.41]},
        {"shape": "box", "material": "slot", "size": [0.6, 0.16, 0.04], "position": [-0.12, 0.28, -0.41]},
        {"shape": "box", "material": "head", "size": [1.0, 0.22, 0.04], "position": [0, 1.98, -0.41]},
    ]
    for j in range(4):
        y = r(0.6 + j * 0.33)
        parts.append({"shape": "box", "material": "shelf", "size": [0.6, 0.015, 0.05], "position": [-0.12, y, -0.42]})
        for i in range(4):
            parts.append({"shape": "cylinder", "material": "can%d" % ((i + j) % 3), "radius": 0.035, "height": 0.13,
                          "position": [r(-0.33 + i * 0.14), r(y + 0.075), -0.43]})
    parts.append({"shape": "box", "material": "button", "size": [0.12, 0.05, 0.02],
                  "at": [[0.34, r(1.6 - k * 0.1), -0.43] for k in range(6)]})
    parts.append({"shape": "box", "material": "slot", "size": [0.04, 0.08, 0.02], "position": [0.34, 0.95, -0.43]})
    return {"comment": "a vending machine with a lit front of drinks and snacks, a button column and a coin slot",
            "parts": parts,
            "materials": {"body": {"color": "#7a1f24", "surface": "metal"}, "panel": {"color": "#2a2a2e"},
                          "glow": {"color": "#cfe6ff", "emissive": [0.55, 0.7, 0.85]}, "slot": {"color": "#111114"},
                          "head": {"color": "#e8e0c8", "emissive": [0.6, 0.55, 0.4]}, "shelf": {"color": "#9aa0a6"},
                          "can0": {"color": "#d23b2e", "emissive": [0.2, 0.03, 0.02]}, "can1": {"color": "#2f7fd2", "emissive": [0.02, 0.08, 0.2]},
                          "can2": {"color": "#e3c13a", "emissive": [0.2, 0.16, 0.03]}, "button": {"color": "#d8d8d0", "emissive": [0.3, 0.3, 0.25]}},
            "icon": {"yaw": 200, "pitch": 10}}


def chest_model():
    return {"comment": "a wooden chest with iron bands and a latch",
            "materials": {"wood": WOOD, "iron": IRON, "brass": BRASS},
            "parts": [
                {"shape": "box", "material": "wood", "size": [0.9, 0.42, 0.5], "position": [0, 0.21, 0]},
                {"shape": "box", "material": "wood", "size": [0.92, 0.12, 0.52], "position": [0, 0.48, 0]},
                {"shape": "box", "material": "iron", "size": [0.04, 0.56, 0.54], "at": [[-0.3, 0.28, 0], [0.3, 0.28, 0]]},
                {"shape": "box", "material": "brass", "size": [0.08, 0.1, 0.02], "position": [0, 0.42, -0.265]},
            ], "icon": {"yaw": 200, "pitch": 25}}


def container_node(name, cls, model, box, fields, comment, extra=()):
    """A container: the solid box on the root, the model on its child
    "Model" (the window's preview copies that child only)."""
    f = {"_MeshRenderer": {"ref": "renderer"}, "_parentObject": {"ref": "model"}}
    f.update(fields)
    comps = [{"type": "BoxCollider", "fields": {"size": box, "center": [0, r(box[1] / 2), 0]}},
             {"type": cls, "fields": f}]
    comps.extend(extra)
    return {"name": name, "layer": "Default", "comment": comment, "components": comps,
            "children": [{"name": "Model", "id": "model", "components": [
                {"type": "MeshRenderer", "id": "renderer", "fields": {"model": "Props/Containers/" + model}}]}]}


def box(name, centre, size, material="Materials/plaster", solid=True):
    comps = [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [material]}}]
    if solid:
        comps.append({"type": "BoxCollider"})
    return {"name": name, "position": [r(c) for c in centre], "scale": [r(v) for v in size], "components": comps}


def house_corner():
    """The Sandbox's house corner, east of the stairs: a small room against
    the east wall (x 6.5..12, z 18..24) entered by a door in its south wall,
    a breakable window in its west wall, a filing cabinet and a bin inside
    and, behind a blue lock, a closet (x 10..12, z 21.5..24) with the test
    chest; a vending machine and the table with the blue key outside."""
    H, T = 3.0, 0.2
    wood = "Engine/LoadWorld/Materials/sandbox_wood"
    walls = [
        box("WallSouthWest", (7.25, H / 2, 18), (1.5, H, T)),
        box("WallSouthEast", (10.5, H / 2, 18), (3.0, H, T)),
        box("LintelDoor", (8.5, 2.6, 18), (1.0, 0.8, T)),
        box("WallWestSouth", (6.5, H / 2, 19.25), (T, H, 2.5)),
        box("WallWestNorth", (6.5, H / 2, 22.85), (T, H, 2.3)),
        box("LintelWindow", (6.5, 2.6, 21.1), (T, 0.8, 1.2)),
        box("WallNorth", (9.25, H / 2, 24), (5.7, H, T)),
        box("ClosetSouth", (11.05, H / 2, 21.5), (1.9, H, T)),
        box("ClosetWestSouth", (10, H / 2, 21.75), (T, H, 0.7)),
        box("ClosetWestNorth", (10, H / 2, 23.5), (T, H, 1.0)),
        box("LintelCloset", (10, 2.6, 22.5), (T, 0.8, 1.0)),
        box("Roof", (9.25, H + 0.1, 21), (5.9, 0.2, 6.2), wood),
        box("TableTop", (5.0, 0.76, 16.4), (1.0, 0.05, 0.6), wood),
    ]
    for i, (x, z) in enumerate(((4.56, 16.16), (5.44, 16.16), (4.56, 16.64), (5.44, 16.64))):
        walls.append(box("TableLeg%d" % i, (x, 0.37, z), (0.05, 0.74, 0.05), wood))
    lamp = {"name": "Lamp", "template": "Props/Lantern", "position": [8.3, 2.6, 20.6],
            "override": [{"type": "Light", "fields": {"range": 7, "intensity": 1.3}}]}
    porch = {"name": "PorchLamp", "template": "Props/Lantern", "position": [7.6, 2.55, 17.6],
             "override": [{"type": "Light", "fields": {"range": 7, "intensity": 1.1}}]}
    return {
        "name": "HouseCorner",
        "comment": "doors, a lock, a window and containers: the front door opens to a tap; inside a filing cabinet and a bin, "
                   "and a closet behind a blue lock (the blue key lies on the table by the porch: take it in hand to open the "
                   "lock) with the test chest; the window breaks under blows or shots; the vending machine outside sells "
                   "drinks and snacks",
        "children": walls + [
            {"name": "Door", "template": "Props/Doors/Door", "position": [9, 0, 18], "rotation": [0, 180, 0],
             "override": [{"type": "Door", "fields": {"Angle": 90}}],
             "comment": "hinge at x 9, the leaf reaching west over the opening; it opens into the room"},
            {"name": "ClosetDoor", "template": "Props/Doors/Door", "position": [10, 0, 22], "rotation": [0, 270, 0],
             "override": [{"type": "Door", "fields": {"Angle": -90}}],
             "comment": "hinge at z 22, the leaf reaching north over the closet's opening; it opens out into the room"},
            {"name": "LockBlue", "template": "Props/Doors/Lock_key_blue", "position": [9.8, 0, 22.5], "rotation": [0, 90, 0]},
            {"name": "Window", "template": "Props/Doors/Window", "position": [6.5, 0, 21.1], "rotation": [0, 90, 0]},
            {"name": "KeyBlue", "template": "Objects/key_blue", "position": [5.0, 0.785, 16.4], "rotation": [0, 30, 0]},
            {"name": "FileCabinet", "template": "Props/Containers/FileCabinet", "position": [11.55, 0, 19.6], "rotation": [0, 90, 0],
             "override": [{"type": "FileCabinet", "fields": {"_Random": False}}],
             "comment": "fixed contents here, so the sandbox shows the same every time (levels keep them random)"},
            {"name": "RubbishBin", "template": "Props/Containers/RubbishBin", "position": [7.1, 0, 23.3],
             "override": [{"type": "RubbishBin", "fields": {"_Random": False}}]},
            {"name": "TestChest", "template": "Props/Containers/TestChest", "position": [11.1, 0, 23.45]},
            {"name": "Vending", "template": "Props/Containers/Vending", "position": [10.9, 0, 17.45]},
            lamp, porch,
        ]}


def files():
    out = {}
    m, t = "Props/Doors/", "Props/Doors/"
    out[m + "Leaf100.model.json"] = leaf_model(1.0, 1)
    out[m + "Leaf90.model.json"] = leaf_model(0.9, 1)
    out[m + "Leaf90L.model.json"] = leaf_model(0.9, -1)
    out[t + "Door.tpl.json"] = door_node(
        "Door", 1.0, 1, 90,
        "a door leaf 1.0 x 2.2 m, pivot at the hinge on the floor, the leaf along +x; Angle 90 opens it towards -z. Author "
        "the closed yaw 90, 180 or 270 and pick the sign of Angle so the open yaw lies between 90 and 270")
    out[t + "DoorWalkable.tpl.json"] = door_node(
        "Door", 1.0, 1, 90,
        "the door leaf without a navigation obstacle: bots path through it shut and open it as they walk into it", obstacle=False)
    out[t + "DoorWalkableLeaf.tpl.json"] = door_node(
        "Door", 1.0, 1, 90,
        "the walkable door leaf without its trigger: the level adds one fitted to the doorway (a door hung beside a side "
        "wall, whose trigger would reach through that wall once the leaf stands open)", obstacle=False, trigger=False)
    double = {"name": "DoubleDoor", "layer": "Default",
              "comment": "a double door 1.8 x 2.2 m centred on the root: two 0.9 m leaves hinged at x -0.9 and +0.9, opening "
                         "the same way (Angle +90 on the left leaf, -90 on the right); each leaf is a Door of its own",
              "children": [dict(door_node("LeafLeft", 0.9, 1, 90, "the left leaf, hinged at x -0.9"), position=[-0.9, 0, 0]),
                           dict(door_node("LeafRight", 0.9, -1, -90, "the right leaf, hinged at x +0.9, reaching to -x"), position=[0.9, 0, 0])]}
    out[t + "DoubleDoor.tpl.json"] = double
    for key in KEY_COLOURS:
        out[m + "Chain_%s.model.json" % key] = lock_model(key)
        out[m + "Padlock_%s.model.json" % key] = padlock_model(key)
        out[t + "Lock_%s.tpl.json" % key] = lock_node(key)
    out[m + "WindowFrame.model.json"] = window_model()
    out[m + "WindowPane.model.json"] = pane_model()
    out[t + "Window.tpl.json"] = window_node()
    out["Objects/WindowsBreak.tpl.json"] = broken_glass()
    c = "Props/Containers/"
    out[c + "FileCabinet.model.json"] = cabinet_model()
    out[c + "RubbishBin.model.json"] = bin_model()
    out[c + "Vending.model.json"] = vending_model()
    out[c + "Chest.model.json"] = chest_model()
    out[c + "FileCabinet.tpl.json"] = container_node(
        "FileCabinet", "FileCabinet", "FileCabinet", [0.5, 1.3, 0.6],
        {"_ObjectsRandom": ["first_aid_box", "ammo_pistols", "cash_doll"], "_ColsRandom": [2, 2, 4], "_Random": True},
        "a filing cabinet 0.5 x 1.3 x 0.6 m, drawers facing -z; with _Random each count is 0..n-1 (false: exactly n)")
    out[c + "RubbishBin.tpl.json"] = container_node(
        "RubbishBin", "RubbishBin", "RubbishBin", [0.62, 1.0, 0.62],
        {"_ObjectsRandom": ["applecore", "drinkSmall", "cash_doll"], "_ColsRandom": [2, 1, 2], "_Random": True},
        "a rubbish bin 0.6 m across, 1 m high; with _Random each count is 0..n")
    out[c + "Vending.tpl.json"] = container_node(
        "Vending", "Vendings", "Vending", [1.0, 2.0, 0.8],
        {"_Objects": ["cupCola01", "drinkSmall", "chocolateBar01", "sandwich01"], "_Cols": [5, 5, 3, 3]},
        "a vending machine 1.0 x 2.0 x 0.8 m, front facing -z: it sells one unit a press at the item's own price",
        extra=[])
    out[c + "Chest.tpl.json"] = container_node(
        "Chest", "UniversalOpenObject", "Chest", [0.92, 0.54, 0.52], {},
        "a chest that starts empty; level scripts fill it through _AddItemToObject (give it an ObjectId)")
    out[c + "TestChest.tpl.json"] = container_node(
        "TestChest", "UniversalOpenObject", "Chest", [0.92, 0.54, 0.52], {},
        "the test container: trashCanTest puts one key_blue and 21 ammo_shotguns into it",
        extra=[{"type": "trashCanTest"}])
    out["Sandbox/HouseCorner.tpl.json"] = house_corner()
    return out


def main():
    check = '--check' in sys.argv
    differ = 0
    for path, obj in files().items():
        full = os.path.join(ROOT, path)
        text = json.dumps(obj, indent=1) + "\n"
        old = open(full).read() if os.path.exists(full) else None
        if old == text:
            continue
        differ += 1
        if check:
            print("differs:", path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            open(full, 'w').write(text)
    print(("%d file(s) differ" if check else "wrote %d file(s)") % differ)
    return 1 if check and differ else 0


if __name__ == '__main__':
    sys.exit(main())
