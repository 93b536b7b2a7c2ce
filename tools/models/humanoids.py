#!/usr/bin/env python3
"""Writes the game's people: jointed figures built from boxes and spheres,
their clips and the one animation controller they share.

    python3 tools/models/humanoids.py [assets-folder]

Every figure has the same joints at the same places (a 1.8 m body; a figure
that is taller or smaller scales its "Model" node), so one set of clips
moves them all:

    Model/Hips/Spine/Neck/Head
    Model/Hips/Spine/ShoulderL|R/ElbowL|R/HandL|R
    Model/Hips/HipL|R/KneeL|R

Clips key joint rotations (Euler degrees; +x swings a hanging limb back and
tips the head down) and the height of the hips. The controller has one
boolean parameter per clip; the game switches exactly one on (SetAnimate).

What it writes (all committed; run it again after editing this file):
    Bots/Anims/<clip>.clip.json, Bots/Anims/Humanoid.ctrl.json
    Bots/Materials/<colour>.mat.json
    Bots/People/<Name>.tpl.json        peaceful figures without a behaviour
    _HollowLanterns/Bots/Maniac0|1.tpl.json   the two hunters, complete
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

HIPS = [0, 0.95, 0]
HIP_L = "Hips/HipL"
HIP_R = "Hips/HipR"
KNEE_L = "Hips/HipL/KneeL"
KNEE_R = "Hips/HipR/KneeR"
SPINE = "Hips/Spine"
NECK = "Hips/Spine/Neck"
HEAD = "Hips/Spine/Neck/Head"
SH_L = "Hips/Spine/ShoulderL"
SH_R = "Hips/Spine/ShoulderR"
EL_L = "Hips/Spine/ShoulderL/ElbowL"
EL_R = "Hips/Spine/ShoulderR/ElbowR"

written = []


def write(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = json.dumps(doc, indent=1, sort_keys=False) + "\n"
    with open(full, "w") as f:
        f.write(text)
    written.append(path)


# ---- clips ---------------------------------------------------------------

def rot(path, keys):
    return {"path": path, "property": "rotation", "keys": [[t, v] for t, v in keys]}


def pos(path, keys):
    return {"path": path, "property": "position", "keys": [[t, v] for t, v in keys]}


def x(a):
    return [a, 0, 0]


def cycle(length, a, b):
    """Two-beat swing: a at 0 and the end, b half way."""
    return [(0, a), (length / 2, b), (length, a)]


def walk_like(length, hip, knee, shoulder, elbow, lean, bob, weapon_arm=False):
    h = length / 2
    q = length / 4
    curves = [
        rot(HIP_L, cycle(length, x(-hip), x(hip))),
        rot(HIP_R, cycle(length, x(hip), x(-hip))),
        # The knee folds while its leg swings through (from back to front).
        rot(KNEE_L, [(0, x(5)), (h, x(knee * 0.3)), (h + q, x(knee)), (length, x(5))]),
        rot(KNEE_R, [(0, x(knee * 0.3)), (q, x(knee)), (h, x(5)), (length, x(knee * 0.3))]),
        rot(SH_L, cycle(length, [shoulder, 0, -5], [-shoulder, 0, -5])),
        rot(EL_L, [(0, x(elbow)), (length, x(elbow))]),
        rot(SPINE, [(0, [lean, 3, 0]), (h, [lean, -3, 0]), (length, [lean, 3, 0])]),
        pos("Hips", [(0, HIPS), (q, [0, HIPS[1] + bob, 0]), (h, HIPS), (h + q, [0, HIPS[1] + bob, 0]),
                     (length, HIPS)]),
    ]
    if weapon_arm:
        curves += [rot(SH_R, [(0, [-35, 0, 8]), (h, [-40, 0, 8]), (length, [-35, 0, 8])]),
                   rot(EL_R, [(0, x(-55)), (length, x(-55))])]
    else:
        curves += [rot(SH_R, cycle(length, [-shoulder, 0, 5], [shoulder, 0, 5])),
                   rot(EL_R, [(0, x(elbow)), (length, x(elbow))])]
    return {"loop": True, "length": length, "curves": curves,
            "events": [{"time": 0, "method": "_Step"}, {"time": h, "method": "_Step"}]}


def idle_like(weapon_arm=False):
    curves = [
        rot(SPINE, [(0, x(0)), (1.5, x(2.5)), (3, x(0))]),
        rot(NECK, [(0, [0, -4, 0]), (1.5, [2, 4, 0]), (3, [0, -4, 0])]),
        rot(SH_L, [(0, [0, 0, -4]), (1.5, [3, 0, -6]), (3, [0, 0, -4])]),
        rot(EL_L, [(0, x(-8)), (3, x(-8))]),
        pos("Hips", [(0, HIPS), (1.5, [0, HIPS[1] - 0.01, 0]), (3, HIPS)]),
    ]
    if weapon_arm:
        curves += [rot(SH_R, [(0, [-30, 0, 10]), (1.5, [-34, 0, 10]), (3, [-30, 0, 10])]),
                   rot(EL_R, [(0, x(-60)), (3, x(-60))])]
    else:
        curves += [rot(SH_R, [(0, [0, 0, 4]), (1.5, [3, 0, 6]), (3, [0, 0, 4])]),
                   rot(EL_R, [(0, x(-8)), (3, x(-8))])]
    return {"loop": True, "length": 3, "curves": curves}


CLIPS = {
    "idle": idle_like(),
    "idleWeapon": idle_like(True),
    "walk": walk_like(1.0, 24, 50, 20, -15, 2, 0.025),
    "walkWeapon": walk_like(0.9, 26, 55, 18, -20, 6, 0.03, weapon_arm=True),
    "run": walk_like(0.6, 42, 90, 45, -75, 14, 0.05),
    # The strike: the weapon arm goes up over the head and comes down across
    # the body; the clip loops while the strike state lasts (played at speed 2).
    "attack": {"loop": True, "length": 1.0, "curves": [
        rot(SH_R, [(0, [-40, 0, 10]), (0.35, [-175, 0, 15]), (0.55, [-170, 0, 15]), (0.75, [-15, 0, -10]),
                   (1.0, [-40, 0, 10])]),
        rot(EL_R, [(0, x(-50)), (0.35, x(-45)), (0.75, x(-5)), (1.0, x(-50))]),
        rot(SPINE, [(0, x(4)), (0.35, [-8, -22, 0]), (0.75, [18, 25, 0]), (1.0, x(4))]),
        rot(SH_L, [(0, [-20, 0, -15]), (0.75, [-45, 0, -25]), (1.0, [-20, 0, -15])]),
        rot(HIP_L, [(0, x(-15)), (1.0, x(-15))]),
        rot(HIP_R, [(0, x(15)), (1.0, x(15))]),
        rot(KNEE_L, [(0, x(15)), (1.0, x(15))]),
        rot(KNEE_R, [(0, x(15)), (1.0, x(15))]),
        pos("Hips", [(0, [0, 0.92, 0]), (1.0, [0, 0.92, 0])]),
    ], "events": [{"time": 0.6, "method": "_Swing"}]},
    "hit": {"loop": False, "length": 0.5, "curves": [
        rot(SPINE, [(0, x(0)), (0.1, [-18, 8, 0]), (0.5, x(0))]),
        rot(NECK, [(0, x(0)), (0.1, x(-20)), (0.5, x(0))]),
        rot(SH_L, [(0, x(0)), (0.1, [-20, 0, -35]), (0.5, x(0))]),
        rot(SH_R, [(0, x(0)), (0.1, [-20, 0, 35]), (0.5, x(0))]),
    ]},
    # Falls on its back and stays there.
    "death": {"loop": False, "length": 1.2, "curves": [
        pos("Hips", [(0, HIPS), (0.45, [0, 0.7, -0.15]), (1.2, [0, 0.14, -0.55])]),
        rot("Hips", [(0, x(0)), (0.45, x(-25)), (1.2, x(-88))]),
        rot(SPINE, [(0, x(0)), (0.45, x(15)), (1.2, x(0))]),
        rot(NECK, [(0, x(0)), (0.6, x(20)), (1.2, [-10, 25, 0])]),
        rot(SH_L, [(0, x(0)), (1.2, [-20, 0, -70])]),
        rot(SH_R, [(0, x(0)), (1.2, [-10, 0, 80])]),
        rot(EL_L, [(0, x(0)), (1.2, x(-30))]),
        rot(EL_R, [(0, x(0)), (1.2, x(-20))]),
        rot(HIP_L, [(0, x(0)), (0.45, x(-40)), (1.2, [-10, 0, -8])]),
        rot(HIP_R, [(0, x(0)), (0.45, x(-20)), (1.2, [-35, 0, 6])]),
        rot(KNEE_L, [(0, x(0)), (0.45, x(60)), (1.2, x(10))]),
        rot(KNEE_R, [(0, x(0)), (0.45, x(40)), (1.2, x(55))]),
    ]},
    "sit": {"loop": True, "length": 4, "curves": [
        pos("Hips", [(0, [0, 0.5, -0.1]), (4, [0, 0.5, -0.1])]),
        rot(HIP_L, [(0, [-88, 0, -4]), (4, [-88, 0, -4])]),
        rot(HIP_R, [(0, [-88, 0, 4]), (4, [-88, 0, 4])]),
        rot(KNEE_L, [(0, x(88)), (4, x(88))]),
        rot(KNEE_R, [(0, x(88)), (4, x(88))]),
        rot(SPINE, [(0, x(6)), (2, x(9)), (4, x(6))]),
        rot(SH_L, [(0, [-35, 0, -5]), (4, [-35, 0, -5])]),
        rot(SH_R, [(0, [-35, 0, 5]), (4, [-35, 0, 5])]),
        rot(EL_L, [(0, x(-40)), (4, x(-40))]),
        rot(EL_R, [(0, x(-40)), (4, x(-40))]),
    ]},
    # Crouched, hands over the head, trembling.
    "scared": {"loop": True, "length": 0.4, "curves": [
        pos("Hips", [(0, [0, 0.72, 0]), (0.2, [0, 0.71, 0]), (0.4, [0, 0.72, 0])]),
        rot(HIP_L, [(0, [-45, 0, -6]), (0.4, [-45, 0, -6])]),
        rot(HIP_R, [(0, [-45, 0, 6]), (0.4, [-45, 0, 6])]),
        rot(KNEE_L, [(0, x(75)), (0.4, x(75))]),
        rot(KNEE_R, [(0, x(75)), (0.4, x(75))]),
        rot(SPINE, [(0, [30, 3, 0]), (0.2, [31, -3, 0]), (0.4, [30, 3, 0])]),
        rot(NECK, [(0, x(20)), (0.4, x(20))]),
        rot(SH_L, [(0, [-150, 0, -20]), (0.2, [-146, 0, -22]), (0.4, [-150, 0, -20])]),
        rot(SH_R, [(0, [-150, 0, 20]), (0.2, [-146, 0, 22]), (0.4, [-150, 0, 20])]),
        rot(EL_L, [(0, x(-110)), (0.4, x(-110))]),
        rot(EL_R, [(0, x(-110)), (0.4, x(-110))]),
    ]},
    "talk": {"loop": True, "length": 2, "curves": [
        rot(SH_R, [(0, [-15, 0, 6]), (0.5, [-50, 10, 10]), (1, [-25, 0, 6]), (1.5, [-55, -10, 12]), (2, [-15, 0, 6])]),
        rot(EL_R, [(0, x(-40)), (0.5, x(-75)), (1, x(-50)), (1.5, x(-80)), (2, x(-40))]),
        rot(SH_L, [(0, [0, 0, -4]), (1, [-20, 0, -8]), (2, [0, 0, -4])]),
        rot(EL_L, [(0, x(-10)), (1, x(-45)), (2, x(-10))]),
        rot(NECK, [(0, [0, 0, 0]), (0.5, [6, 5, 0]), (1, [-2, 0, 0]), (1.5, [6, -5, 0]), (2, [0, 0, 0])]),
    ]},
    "waving": {"loop": True, "length": 1, "curves": [
        rot(SH_R, [(0, [0, 0, 150]), (1, [0, 0, 150])]),
        rot(EL_R, [(0, [0, 0, 25]), (0.5, [0, 0, -25]), (1, [0, 0, 25])]),
        rot(NECK, [(0, [0, 8, 0]), (1, [0, 8, 0])]),
    ]},
}

PARAMETERS = ["idle", "walk", "run", "idleWeapon", "walkWeapon", "attack", "hit", "death", "sit", "scared",
              "talk", "waving"]


def controller():
    return {
        "parameters": [{"name": p, "type": "bool", "default": p == "idle"} for p in PARAMETERS],
        "defaultState": "idle",
        "states": [{"name": p, "clip": "Bots/Anims/" + p} for p in PARAMETERS],
        "transitions": [{"from": "*", "to": p, "duration": 0.1 if p in ("death", "attack", "hit") else 0.25,
                         "conditions": [{"parameter": p, "op": "true"}]} for p in PARAMETERS],
    }


# ---- figures -------------------------------------------------------------

materials = {}


def mat(colour, emissive=None):
    key = colour.lstrip("#").lower() + ("_glow" if emissive else "")
    if key not in materials:
        doc = {"color": colour}
        if emissive:
            doc["emissive"] = emissive
        materials[key] = doc
    return "Bots/Materials/" + key


def part(name, mesh, at, size, material, layer, rotation=None):
    n = {"name": name, "position": at, "scale": size, "layer": layer,
         "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [material]}}]}
    if rotation:
        n["rotation"] = rotation
    return n


def joint(name, at, layer, children, node_id=None):
    n = {"name": name, "position": at, "layer": layer, "children": children}
    if node_id:
        n["id"] = node_id
    return n


def figure(look, layer):
    """The Model subtree of a figure. `look` says its build and colours."""
    w = look.get("width", 1.0)      # shoulders and hips
    t = look.get("thick", 1.0)      # limbs
    d = look.get("depth", 1.0)      # chest
    skin = mat(look["skin"])
    top = mat(look["top"])
    legs = mat(look["legs"])
    shoes = mat(look.get("shoes", "#1E1E22"))
    hands = mat(look.get("hands", look["skin"]))

    head_parts = [part("HeadMesh", "Sphere", [0, 0.12, 0], [0.23, 0.26, 0.24], skin, layer)]
    eyes = look.get("eyes")
    if eyes:
        eye = mat(eyes[0], eyes[1])
        head_parts += [part("EyeL", "Sphere", [-0.05, 0.14, 0.11], [0.035, 0.025, 0.02], eye, layer),
                       part("EyeR", "Sphere", [0.05, 0.14, 0.11], [0.035, 0.025, 0.02], eye, layer)]
    hair = look.get("hair")
    if hair:
        style, colour = hair
        hm = mat(colour)
        if style == "short":
            head_parts.append(part("Hair", "Sphere", [0, 0.17, -0.01], [0.245, 0.2, 0.25], hm, layer))
        elif style == "long":
            head_parts += [part("Hair", "Sphere", [0, 0.17, -0.015], [0.25, 0.21, 0.255], hm, layer),
                           part("HairBack", "Box", [0, 0.0, -0.09], [0.24, 0.34, 0.08], hm, layer)]
        elif style == "ponytail":
            head_parts += [part("Hair", "Sphere", [0, 0.17, -0.015], [0.245, 0.2, 0.25], hm, layer),
                           part("Tail", "Capsule", [0, 0.06, -0.16], [0.07, 0.12, 0.07], hm, layer, [30, 0, 0])]
        elif style == "curly":
            head_parts.append(part("Hair", "Sphere", [0, 0.19, -0.01], [0.3, 0.24, 0.3], hm, layer))
    hat = look.get("hat")
    if hat:
        hm = mat(hat)
        head_parts += [part("HatBrim", "Cylinder", [0, 0.235, 0], [0.42, 0.008, 0.42], hm, layer),
                       part("HatCrown", "Cylinder", [0, 0.3, 0], [0.25, 0.065, 0.25], hm, layer)]
    mask = look.get("mask")
    if mask:
        mm = mat(mask)
        head_parts.append(part("Mask", "Box", [0, 0.12, 0.02], [0.255, 0.3, 0.25], mm, layer))

    torso = [part("Torso", "Box", [0, 0.25, 0], [0.38 * w, 0.5, 0.22 * d], top, layer)]
    if look.get("belly"):
        torso.append(part("Belly", "Sphere", [0, 0.16, 0.05], [0.36 * w, 0.34, 0.26 * d], top, layer))
    if look.get("apron"):
        am = mat(look["apron"])
        torso.append(part("Apron", "Box", [0, 0.02, 0.125 * d], [0.32 * w, 0.62, 0.02], am, layer))
    if look.get("skirt"):
        sm = mat(look["skirt"])
        torso.append(part("Skirt", "Cylinder", [0, -0.16, 0], [0.42 * w, 0.16, 0.3 * d], sm, layer))
    if look.get("coat"):
        cm = mat(look["coat"])
        torso += [part("CoatBack", "Box", [0, -0.08, -0.12 * d], [0.42 * w, 0.9, 0.04], cm, layer),
                  part("CoatL", "Box", [-0.15 * w, -0.08, 0.12 * d], [0.12 * w, 0.9, 0.03], cm, layer),
                  part("CoatR", "Box", [0.15 * w, -0.08, 0.12 * d], [0.12 * w, 0.9, 0.03], cm, layer)]

    def arm(side):
        s = -1 if side == "L" else 1
        sleeve = mat(look.get("sleeves", look["top"]))
        hand_children = []
        if side == "R" and look.get("weapon"):
            hand_children.append(look["weapon"])
        return joint("Shoulder" + side, [s * 0.24 * w, 0.46, 0], layer, [
            part("UpperArm" + side, "Box", [0, -0.14, 0], [0.1 * t, 0.3, 0.11 * t], sleeve, layer),
            joint("Elbow" + side, [0, -0.29, 0], layer, [
                part("Forearm" + side, "Box", [0, -0.13, 0], [0.09 * t, 0.27, 0.1 * t],
                     mat(look.get("forearms", look.get("sleeves", look["top"]))), layer),
                joint("Hand" + side, [0, -0.29, 0], layer, [
                    part("Fist" + side, "Sphere", [0, 0, 0], [0.09 * t, 0.1, 0.09 * t], hands, layer)] + hand_children,
                    node_id="hand" + side)
            ])
        ])

    def leg(side):
        s = -1 if side == "L" else 1
        return joint("Hip" + side, [s * 0.1 * w, -0.03, 0], layer, [
            part("Thigh" + side, "Box", [0, -0.22, 0], [0.15 * t, 0.45, 0.16 * t], legs, layer),
            joint("Knee" + side, [0, -0.45, 0], layer, [
                part("Shin" + side, "Box", [0, -0.22, 0], [0.13 * t, 0.44, 0.14 * t], legs, layer),
                part("Shoe" + side, "Box", [0, -0.45, 0.05], [0.14 * t, 0.08, 0.27], shoes, layer),
            ])
        ])

    model = {
        "name": "Model", "id": "model", "layer": layer, "scale": look.get("scale", 1.0),
        "comment": look.get("comment", ""),
        "components": [
            {"type": "Animator", "fields": {"controller": "Bots/Anims/Humanoid"}},
            {"type": "LookAt", "id": "lookAt", "fields": {"head": {"ref": "head"}, "maxYaw": 70, "maxPitch": 35,
                                                            "turnSpeed": 200}},
            {"type": "BotVoice", "fields": {"_Steps": look.get("steps", "Sounds/Standart/Steps/Cement/step"),
                                            "_StepVolume": look.get("stepVolume", 0.8),
                                            "_Swing": "Sounds/Bots/swing"}},
        ],
        "children": [joint("Hips", HIPS, layer, [
            part("Pelvis", "Box", [0, 0, 0], [0.34 * w, 0.16, 0.2 * d], legs, layer),
            joint("Spine", [0, 0.08, 0], layer, torso + [
                joint("Neck", [0, 0.5, 0], layer, [
                    part("NeckMesh", "Cylinder", [0, 0.02, 0], [0.1, 0.04, 0.1], skin, layer),
                    joint("Head", [0, 0.04, 0], layer, head_parts, node_id="head")]),
                arm("L"), arm("R"),
            ]),
            leg("L"), leg("R"),
        ])],
    }
    return model


def cleaver():
    steel = mat("#8C9096")
    grip = mat("#3A2A1E")
    return {"name": "Weapon", "id": "weapon", "position": [0, -0.04, 0.02], "rotation": [90, 0, 0],
            "layer": "BotEnemy", "comment": "a butcher's cleaver; dropped at death",
            "children": [part("Grip", "Box", [0, 0, 0.06], [0.035, 0.035, 0.16], grip, "BotEnemy"),
                         part("Blade", "Box", [0, -0.05, 0.24], [0.012, 0.15, 0.24], steel, "BotEnemy")]}


def machete():
    steel = mat("#A4A8AD")
    grip = mat("#222222")
    return {"name": "Weapon", "id": "weapon", "position": [0, -0.04, 0.02], "rotation": [90, 0, 0],
            "layer": "BotEnemy", "comment": "a long machete; dropped at death",
            "children": [part("Grip", "Box", [0, 0, 0.06], [0.035, 0.04, 0.16], grip, "BotEnemy"),
                         part("Blade", "Box", [0, -0.01, 0.48], [0.01, 0.07, 0.68], steel, "BotEnemy"),
                         part("Tip", "Box", [0, 0.0, 0.84], [0.01, 0.05, 0.06], steel, "BotEnemy", [45, 0, 0])]}


MANIACS = {
    "Maniac0": {
        "class": "SnManiac0", "speed": 3, "lives": 100, "height": 1.95,
        "look": {"scale": 1.08, "width": 0.82, "thick": 0.85, "depth": 0.85,
                 "comment": "Freddy: tall and thin, bald and pale, a blood-stained apron over a grey shirt, a cleaver, "
                            "dim red eyes",
                 "skin": "#B8AFA3", "top": "#4A4D52", "legs": "#2A2622", "apron": "#6E4A3C", "shoes": "#15120F",
                 "eyes": ["#FF3020", [0.9, 0.1, 0.05]], "weapon": cleaver(), "stepVolume": 1.0},
        "growl": "Sounds/Bots/growl0",
    },
    "Maniac1": {
        "class": "SnManiac1", "speed": 3.3, "lives": 100, "height": 2.15,
        "look": {"scale": 1.2, "width": 1.35, "thick": 1.35, "depth": 1.3, "belly": True,
                 "comment": "Jason: a head taller and twice as broad, a sack over the head with pale yellow eye slits, "
                            "dark green overalls, a long machete",
                 "skin": "#9C7E62", "top": "#2F3B2A", "legs": "#2F3B2A", "mask": "#8A7350", "shoes": "#1A1A1A",
                 "sleeves": "#2F3B2A", "forearms": "#9C7E62",
                 "eyes": ["#F0E070", [0.7, 0.65, 0.2]], "weapon": machete(), "stepVolume": 1.2,
                 "steps": "Sounds/Standart/Steps/Wood/step"},
        "growl": "Sounds/Bots/growl1",
    },
}

PEOPLE = {
    "Noah": {"comment": "Noah: a broad man in a blue work jacket and jeans, short brown hair",
             "width": 1.1, "thick": 1.05, "skin": "#D2A27C", "top": "#2E4F7A", "legs": "#3B4660",
             "hair": ["short", "#4A3020"], "shoes": "#3A2A1E"},
    "Oliver": {"comment": "Oliver: a tall thin young man in a green hoodie, fair hair",
               "scale": 1.05, "width": 0.88, "thick": 0.9, "skin": "#E8C3A0", "top": "#3E6B3A", "legs": "#55504A",
               "hair": ["curly", "#D8C070"]},
    "Emma": {"comment": "Emma: a woman in a red blouse and a dark skirt, long black hair",
             "scale": 0.96, "width": 0.9, "thick": 0.85, "skin": "#E0B090", "top": "#A02C32", "legs": "#2A2630",
             "skirt": "#2A2630", "hair": ["long", "#151210"]},
    "Ava": {"comment": "Ava: a small girl in a yellow jumper, a ginger ponytail",
            "scale": 0.78, "width": 0.9, "thick": 0.85, "skin": "#F0CDB0", "top": "#D8B030", "legs": "#4E6E9A",
            "hair": ["ponytail", "#C0602A"], "shoes": "#C03030"},
    "Lucas": {"comment": "Lucas: a heavy older man in a white shirt and brown trousers, a grey hat",
              "scale": 1.0, "width": 1.25, "thick": 1.15, "depth": 1.2, "belly": True, "skin": "#C89878",
              "top": "#D8D4C8", "legs": "#5A4030", "hat": "#55585C"},
    "Mia": {"comment": "Mia: a young woman in a purple coat, short blonde hair",
            "scale": 0.95, "width": 0.88, "thick": 0.85, "skin": "#EAC6A8", "top": "#5A3A78", "legs": "#2E2E36",
            "coat": "#5A3A78", "hair": ["short", "#E0C880"]},
}


def hitboxes(tag, layer, height, owner="root", width=0.5):
    s = height / 1.8
    return [
        {"name": "HitBody", "tag": tag, "layer": layer, "position": [0, 0.75 * s, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [width * s, 1.5 * s, 0.4 * s]}},
                        {"type": "Damage", "fields": {"_OwnerObject": {"ref": owner}, "_Mnojitel": 1,
                                                      "_FX": "Engine/FX/Blood", "_Color": "#FFFFFF"}}]},
        {"name": "HitHead", "tag": tag, "layer": layer, "position": [0, 1.66 * s, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.3 * s, 0.3 * s, 0.3 * s]}},
                        {"type": "Damage", "fields": {"_OwnerObject": {"ref": owner}, "_Mnojitel": 2,
                                                      "_FX": "Engine/FX/Blood", "_Color": "#FF4040"}}]},
    ]


def agent(height, speed, radius=0.4):
    return {"type": "NavAgent", "fields": {"speed": speed, "radius": radius, "height": height,
                                           "acceleration": 12, "angularSpeed": 360, "stoppingDistance": 0}}


def own_damage(fx="Engine/FX/Blood"):
    """The bot's own damage receiver on its root (what a strike or a zone hurts)."""
    return {"type": "Damage", "fields": {"_OwnerObject": {"ref": "root"}, "_Mnojitel": 1, "_FX": fx,
                                         "_Color": "#FFFFFF"}}


def body_capsule(height, radius=0.35):
    return {"type": "CapsuleCollider",
            "fields": {"radius": radius, "height": height, "center": [0, height / 2, 0]}}


def inside_capsule(boxes):
    """The body capsule of a hunter, inside its body hit box and under its head box: a shot then always
    meets a hit box (the head counts double) and never the capsule, which is what walls, triggers and
    zones feel."""
    body = boxes[0]
    size = body["components"][0]["fields"]["size"]
    radius = round(min(size[0], size[2]) / 2 - 0.01, 3)
    top = round(body["position"][1] + size[1] / 2 - 0.01, 3)
    return {"type": "CapsuleCollider", "fields": {"radius": radius, "height": top, "center": [0, round(top / 2, 3), 0]}}


def maniac(name, m):
    h = m["height"]
    look = dict(m["look"])
    boxes = hitboxes("BotEnemy", "BotEnemy", h, width=0.5 * look.get("width", 1.0))
    return {
        "name": name, "id": "root", "tag": "BotEnemy", "layer": "BotEnemy",
        "comment": look["comment"],
        "components": [
            agent(h, m["speed"], 0.45),
            inside_capsule(boxes),
            own_damage(),
            {"type": m["class"], "fields": {
                "_Model": {"ref": "model"}, "_Eye": {"ref": "eye"}, "_valueLifes": m["lives"],
                "_ValueSpeed": m["speed"], "_TimePointWait": 2, "_distanceSee": 40,
                "_BoxColliders": [{"ref": "hitBody"}, {"ref": "hitHead"}],
                "_Weapon": {"ref": "weapon"}, "_HeadLookAt": {"ref": "lookAt"}, "_Growl": m["growl"]}},
            {"type": "BotsName", "fields": {"_Id": -1, "_IdTex": -1, "_Color": "#C03030"}},
        ],
        "children": [
            {"name": "Eye", "id": "eye", "layer": "BotEnemy", "position": [0, round(h * 0.92, 3), 0.12]},
            figure(look, "BotEnemy"),
        ] + [dict(hb, id=("hitBody" if hb["name"] == "HitBody" else "hitHead"))
             for hb in boxes],
    }


def pale(colour, amount=0.6):
    """The skin gone pale with fear: most of the way to a grey-white."""
    c = colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    to = (0xD6, 0xD8, 0xD0)
    return "#" + "".join("%02X" % round(v + (t - v) * amount) for v, t in zip(rgb, to))


def find(node, name):
    """The first node of that name in a figure subtree (depth first), or None."""
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def person(name, look):
    h = 1.8 * look.get("scale", 1.0)
    model = figure(dict(look), "Default")
    # The face drains when the hunt starts ("StartEnemyGame" steps to the next material).
    find(model, "HeadMesh")["components"].append(
        {"type": "ChangeMaterial", "fields": {"matFear": [mat(look["skin"]), mat(pale(look["skin"]))]}})
    return {
        "name": name, "id": "root", "tag": "Bot", "layer": "Default",
        "comment": look["comment"] + ". Add the peaceful or walking behaviour where the figure is placed; it "
                                     "finds its Model, its hit boxes and its LookAt by themselves.",
        "components": [agent(round(h, 3), 2.5, 0.35), body_capsule(round(h, 3), 0.3), own_damage()],
        "children": [model] + hitboxes("Bot", "Default", h, width=0.45 * look.get("width", 1))
    }


def main():
    for name, clip in CLIPS.items():
        write("Bots/Anims/%s.clip.json" % name, clip)
    write("Bots/Anims/Humanoid.ctrl.json", controller())
    for name, m in MANIACS.items():
        write("_HollowLanterns/Bots/%s.tpl.json" % name, maniac(name, m))
    for name, look in PEOPLE.items():
        write("Bots/People/%s.tpl.json" % name, person(name, look))
    for key, doc in materials.items():
        write("Bots/Materials/%s.mat.json" % key, doc)
    print("wrote %d files under %s" % (len(written), ROOT))


if __name__ == "__main__":
    main()
