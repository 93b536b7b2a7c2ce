#!/usr/bin/env python3
"""Writes the bots of the military towers: the wolf (a four-legged jointed
figure with its own clips and controller) and the soldiers (the people's
figure in uniform, with a rifle and a muzzle point).

    python3 tools/models/towers_bots.py [assets-folder]
    python3 tools/models/towers_bots.py --check [assets-folder]

--check writes nothing and fails when a committed file differs from what
this script would write (run as a ctest).

The wolf's joints (the clips key them by these paths):

    Model/Body/Neck/Head/Jaw
    Model/Body/Tail
    Model/Body/LegFL|FR|BL|BR/KneeFL|FR|BL|BR

+x on a leg joint swings the paw back; +x on the neck and head tips them
down; -x on the tail lets it hang. The body's height is keyed too (the bob of the gait, the fall).

What it writes (all committed; run it again after editing this file):
    Bots/Anims/Wolf/<clip>.clip.json, Bots/Anims/Wolf/Wolf.ctrl.json
    Bots/Materials/<colour>.mat.json        (the same files the people's colours make)
    _HollowLanterns/Bots/Wolf.tpl.json
    _HollowLanterns/Bots/WolfFigure.tpl.json     the figure alone, lunging (for the kill scene)
    _HollowLanterns/Bots/Soldier.tpl.json        hostile ("BotEnemy")
    _HollowLanterns/Bots/SoldierFriend.tpl.json  friendly ("Bot")
The growl (Sounds/Standart/growl) is the sound book's (Sounds/sounds.json).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import humanoids as hu  # noqa: E402  (the people's figure, parts and materials)

CHECK = "--check" in sys.argv
ARGS = [a for a in sys.argv[1:] if a != "--check"]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

out = {}


def emit(path, doc):
    out[path] = json.dumps(doc, indent=1, sort_keys=False) + "\n"


rot, pos, x = hu.rot, hu.pos, hu.x

# ---- the wolf ------------------------------------------------------------

BODY = [0, 0.68, 0]
NECK = "Body/Neck"
HEAD = "Body/Neck/Head"
JAW = "Body/Neck/Head/Jaw"
TAIL = "Body/Tail"
LEG = {k: "Body/Leg" + k for k in ("FL", "FR", "BL", "BR")}
KNEE = {k: "Body/Leg%s/Knee%s" % (k, k) for k in ("FL", "FR", "BL", "BR")}


def gait(length, swing, fold, bob, pitch, pairs):
    """A four-beat cycle: `pairs` maps each leg to its phase (0 or 0.5 of the
    cycle); the legs of one phase swing together."""
    curves = []
    for leg, phase in pairs.items():
        a, b = (-swing, swing) if phase == 0 else (swing, -swing)
        curves.append(rot(LEG[leg], [(0, x(a)), (length / 2, x(b)), (length, x(a))]))
        # The knee folds while its paw swings forward (front knees bend back,
        # hind hocks forward): during the second half for phase 0, the first
        # half for phase 0.5.
        s = 1 if leg[0] == "F" else -1
        f = x(s * fold)
        if phase == 0:
            keys = [(0, x(0)), (length / 2, x(0)), (length * 0.75, f), (length, x(0))]
        else:
            keys = [(0, x(0)), (length / 4, f), (length / 2, x(0)), (length, x(0))]
        curves.append(rot(KNEE[leg], keys))
    q = length / 4
    curves += [
        pos("Body", [(0, BODY), (q, [0, BODY[1] + bob, 0]), (length / 2, BODY), (length / 2 + q, [0, BODY[1] + bob, 0]),
                     (length, BODY)]),
        rot("Body", [(0, x(0)), (q, x(pitch)), (length / 2, x(0)), (length / 2 + q, x(-pitch)), (length, x(0))]),
        rot(NECK, [(0, x(-20)), (length / 2, x(-16)), (length, x(-20))]),
        rot(TAIL, [(0, [-35, -8, 0]), (length / 2, [-35, 8, 0]), (length, [-35, -8, 0])]),
    ]
    return curves


WOLF_CLIPS = {
    # Standing, breathing, head turning slowly, tail low.
    "idle": {"loop": True, "length": 3, "curves": [
        pos("Body", [(0, BODY), (1.5, [0, BODY[1] - 0.01, 0]), (3, BODY)]),
        rot(NECK, [(0, [-25, -10, 0]), (1.5, [-20, 12, 0]), (3, [-25, -10, 0])]),
        rot(HEAD, [(0, x(10)), (1.5, x(4)), (3, x(10))]),
        rot(JAW, [(0, x(0)), (1.4, x(6)), (1.6, x(0)), (3, x(0))]),
        rot(TAIL, [(0, [-55, -6, 0]), (1.5, [-55, 6, 0]), (3, [-55, -6, 0])]),
    ] + [rot(LEG[k], [(0, x(0)), (3, x(0))]) for k in LEG] + [rot(KNEE[k], [(0, x(0)), (3, x(0))]) for k in KNEE],
        "events": []},
    # A fast trot: diagonal legs together (front left with back right).
    "walk": {"loop": True, "length": 0.42,
             "curves": gait(0.42, 28, 38, 0.03, 2, {"FL": 0, "BR": 0, "FR": 0.5, "BL": 0.5}),
             "events": []},
    # A gallop: the front pair and the hind pair reach together, the back arches.
    "run": {"loop": True, "length": 0.36,
            "curves": gait(0.36, 42, 55, 0.06, 7, {"FL": 0, "FR": 0, "BL": 0.5, "BR": 0.5}),
            "events": []},
    # The lunge: rear back, spring forward with the jaws open, front paws up.
    "attack": {"loop": True, "length": 1.0, "curves": [
        pos("Body", [(0, BODY), (0.3, [0, 0.6, -0.15]), (0.55, [0, 0.82, 0.35]), (0.8, [0, 0.7, 0.1]), (1.0, BODY)]),
        rot("Body", [(0, x(0)), (0.3, x(8)), (0.55, x(-22)), (0.8, x(-5)), (1.0, x(0))]),
        rot(NECK, [(0, x(-15)), (0.3, x(-5)), (0.55, x(10)), (1.0, x(-15))]),
        rot(HEAD, [(0, x(0)), (0.55, x(12)), (1.0, x(0))]),
        rot(JAW, [(0, x(0)), (0.35, x(35)), (0.6, x(35)), (0.7, x(0)), (1.0, x(0))]),
        rot(LEG["FL"], [(0, x(0)), (0.3, x(20)), (0.55, x(-75)), (0.8, x(-20)), (1.0, x(0))]),
        rot(LEG["FR"], [(0, x(0)), (0.3, x(20)), (0.55, x(-70)), (0.8, x(-25)), (1.0, x(0))]),
        rot(KNEE["FL"], [(0, x(0)), (0.55, x(60)), (1.0, x(0))]),
        rot(KNEE["FR"], [(0, x(0)), (0.55, x(55)), (1.0, x(0))]),
        rot(LEG["BL"], [(0, x(0)), (0.3, x(-25)), (0.55, x(30)), (1.0, x(0))]),
        rot(LEG["BR"], [(0, x(0)), (0.3, x(-25)), (0.55, x(30)), (1.0, x(0))]),
        rot(KNEE["BL"], [(0, x(0)), (0.3, x(-40)), (0.55, x(-5)), (1.0, x(0))]),
        rot(KNEE["BR"], [(0, x(0)), (0.3, x(-40)), (0.55, x(-5)), (1.0, x(0))]),
        rot(TAIL, [(0, x(-30)), (0.55, x(10)), (1.0, x(-30))]),
    ], "events": [{"time": 0.55, "method": "_Swing"}]},
    # Falls on its side and stays there.
    "death": {"loop": False, "length": 1.0, "curves": [
        pos("Body", [(0, BODY), (0.4, [0, 0.45, 0]), (1.0, [0.05, 0.2, 0])]),
        rot("Body", [(0, [0, 0, 0]), (0.4, [0, 0, 30]), (1.0, [0, 0, 88])]),
        rot(NECK, [(0, x(-20)), (1.0, [5, 0, 10])]),
        rot(HEAD, [(0, x(0)), (1.0, x(-15))]),
        rot(JAW, [(0, x(0)), (0.5, x(20)), (1.0, x(12))]),
        rot(LEG["FL"], [(0, x(0)), (1.0, [-30, 0, 10])]),
        rot(LEG["FR"], [(0, x(0)), (1.0, [-20, 0, -5])]),
        rot(LEG["BL"], [(0, x(0)), (1.0, [25, 0, 10])]),
        rot(LEG["BR"], [(0, x(0)), (1.0, [35, 0, -5])]),
        rot(KNEE["FL"], [(0, x(0)), (1.0, x(25))]),
        rot(KNEE["BR"], [(0, x(0)), (1.0, x(-30))]),
        rot(TAIL, [(0, x(-40)), (1.0, [-70, 0, 20])]),
    ], "events": []},
}

WOLF_PARAMETERS = ["idle", "walk", "run", "attack", "death"]


def wolf_controller(default="idle"):
    return {
        "parameters": [{"name": p, "type": "bool", "default": p == "idle"} for p in WOLF_PARAMETERS],
        "defaultState": default,
        "states": [{"name": p, "clip": "Bots/Anims/Wolf/" + p} for p in WOLF_PARAMETERS],
        "transitions": [{"from": "*", "to": p, "duration": 0.08 if p in ("death", "attack") else 0.18,
                         "conditions": [{"parameter": p, "op": "true"}]} for p in WOLF_PARAMETERS],
    }


def wolf_model(layer, controller="Bots/Anims/Wolf/Wolf"):
    fur = hu.mat("#4A4640")
    belly = hu.mat("#7A7468")
    dark = hu.mat("#2A2724")
    nose = hu.mat("#111111")
    fang = hu.mat("#D8D4C8")
    eye = hu.mat("#E8C040", [0.85, 0.6, 0.1])
    p = hu.part

    def leg(key, at, front):
        s = -1 if key[1] == "L" else 1
        upper = 0.32
        lower = 0.3
        return hu.joint("Leg" + key, [s * at[0], at[1], at[2]], layer, [
            p("Upper" + key, "Box", [0, -upper / 2, 0], [0.11, upper, 0.14 if front else 0.18], fur, layer),
            hu.joint("Knee" + key, [0, -upper, 0], layer, [
                p("Lower" + key, "Box", [0, -lower / 2, 0], [0.08, lower, 0.08], fur, layer),
                p("Paw" + key, "Box", [0, -lower + 0.03, 0.04], [0.1, 0.06, 0.14], dark, layer),
            ])])

    head = [
        p("Skull", "Box", [0, 0.02, 0.02], [0.22, 0.2, 0.24], fur, layer),
        p("Snout", "Box", [0, -0.02, 0.2], [0.11, 0.1, 0.2], fur, layer),
        p("Nose", "Box", [0, 0.015, 0.3], [0.05, 0.04, 0.03], nose, layer),
        p("EarL", "Box", [-0.07, 0.14, -0.03], [0.06, 0.09, 0.03], dark, layer, [0, 0, 20]),
        p("EarR", "Box", [0.07, 0.14, -0.03], [0.06, 0.09, 0.03], dark, layer, [0, 0, -20]),
        p("EyeL", "Sphere", [-0.065, 0.05, 0.13], [0.03, 0.022, 0.02], eye, layer),
        p("EyeR", "Sphere", [0.065, 0.05, 0.13], [0.03, 0.022, 0.02], eye, layer),
        hu.joint("Jaw", [0, -0.07, 0.1], layer, [
            p("JawMesh", "Box", [0, -0.015, 0.09], [0.1, 0.04, 0.18], belly, layer),
            p("FangL", "Box", [-0.035, 0.015, 0.16], [0.012, 0.03, 0.012], fang, layer),
            p("FangR", "Box", [0.035, 0.015, 0.16], [0.012, 0.03, 0.012], fang, layer),
        ]),
    ]
    body = [
        p("Chest", "Box", [0, 0.0, 0.25], [0.34, 0.36, 0.5], fur, layer),
        p("Ruff", "Sphere", [0, 0.06, 0.4], [0.38, 0.4, 0.3], fur, layer),
        p("Loin", "Box", [0, 0.01, -0.22], [0.28, 0.28, 0.5], fur, layer),
        p("Belly", "Box", [0, -0.14, 0.05], [0.24, 0.08, 0.7], belly, layer),
        p("Back", "Box", [0, 0.17, 0.0], [0.2, 0.05, 0.9], dark, layer),
        hu.joint("Neck", [0, 0.1, 0.48], layer, [
            p("NeckMesh", "Box", [0, 0.08, 0.06], [0.2, 0.24, 0.2], fur, layer, [-30, 0, 0]),
            hu.joint("Head", [0, 0.2, 0.14], layer, head, node_id="head")]),
        hu.joint("Tail", [0, 0.08, -0.46], layer, [
            p("TailMesh", "Capsule", [0, 0, -0.2], [0.09, 0.24, 0.09], fur, layer, [90, 0, 0]),
            p("TailTip", "Sphere", [0, 0, -0.42], [0.08, 0.08, 0.1], dark, layer)]),
        leg("FL", [0.11, -0.06, 0.36], True), leg("FR", [0.11, -0.06, 0.36], True),
        leg("BL", [0.11, -0.04, -0.36], False), leg("BR", [0.11, -0.04, -0.36], False),
    ]
    return {
        "name": "Model", "id": "model", "layer": layer,
        "comment": "a grey wolf with a dark back and yellow eyes, 0.8 m at the shoulder, 1.4 m long",
        "components": [
            {"type": "Animator", "fields": {"controller": controller}},
            {"type": "BotVoice", "fields": {"_Steps": "Sounds/Standart/Steps/Cement/step", "_StepVolume": 0.35,
                                            "_Swing": "Sounds/Bots/swing"}},
        ],
        "children": [hu.joint("Body", BODY, layer, body)],
    }


def wolf():
    tag = layer = "BotEnemy"
    damage = {"_OwnerObject": {"ref": "root"}, "_FX": "Engine/FX/Blood", "_Color": "#FFFFFF"}
    return {
        "name": "Wolf", "id": "root", "tag": tag, "layer": layer,
        "comment": "the wolf of the towers: fast, short-sighted, growls; released by the level script in waves",
        "components": [
            hu.agent(0.9, 7, 0.4),
            {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 0.9, "center": [0, 0.45, 0]}},
            {"type": "Damage", "fields": dict(damage, _Mnojitel=1)},
            {"type": "Wolf0", "fields": {
                "_Model": {"ref": "model"}, "_Eye": {"ref": "eye"}, "_valueLifes": 50, "_ValueSpeed": 7,
                "_TimePointWait": 1, "_distanceSee": 20,
                "_BoxColliders": [{"ref": "hitBody"}, {"ref": "hitHead"}],
                "_wolfRrrr": "Sounds/Standart/growl"}},
            {"type": "BotsName", "fields": {"_Id": -1, "_IdTex": -1, "_Color": "#C03030"}},
        ],
        "children": [
            {"name": "Eye", "id": "eye", "layer": layer, "position": [0, 0.95, 0.85]},
            wolf_model(layer),
            {"name": "HitBody", "id": "hitBody", "tag": tag, "layer": layer, "position": [0, 0.62, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [0.4, 0.5, 1.2]}},
                            {"type": "Damage", "fields": dict(damage, _Mnojitel=1)}]},
            {"name": "HitHead", "id": "hitHead", "tag": tag, "layer": layer, "position": [0, 0.95, 0.72],
             "components": [{"type": "BoxCollider", "fields": {"size": [0.26, 0.26, 0.34]}},
                            {"type": "Damage", "fields": dict(damage, _Mnojitel=2, _Color="#FF4040")}]},
        ],
    }


# ---- the soldiers --------------------------------------------------------

def rifle(layer):
    black = hu.mat("#1A1A1A")
    wood = hu.mat("#4A3020")
    steel = hu.mat("#55585C")
    p = hu.part
    # Held in the right hand, pointing forward (+z) along the forearm's swing.
    return {"name": "Weapon", "id": "weapon", "position": [0, -0.02, 0.04], "rotation": [90, 0, 0], "layer": layer,
            "comment": "an assault rifle: wooden stock and grip, black receiver and magazine, a steel barrel",
            "components": [{"type": "BoxCollider", "fields": {"size": [0.06, 0.12, 0.9]}}],
            "children": [
                p("Receiver", "Box", [0, 0.03, 0.12], [0.055, 0.09, 0.42], black, layer),
                p("Stock", "Box", [0, 0.0, -0.22], [0.05, 0.11, 0.3], wood, layer),
                p("Grip", "Box", [0, -0.06, 0.0], [0.04, 0.1, 0.05], wood, layer, [-15, 0, 0]),
                p("Magazine", "Box", [0, -0.07, 0.16], [0.035, 0.14, 0.07], black, layer, [12, 0, 0]),
                p("Barrel", "Cylinder", [0, 0.045, 0.5], [0.022, 0.17, 0.022], steel, layer, [90, 0, 0]),
                {"name": "PointFire", "id": "muzzle", "layer": layer, "position": [0, 0.045, 0.68]},
            ]}


SOLDIER_LOOK = {
    "comment": "a soldier in an olive field uniform and a steel helmet, webbing over the chest, black boots",
    "width": 1.05, "thick": 1.0, "skin": "#C89878", "top": "#4B5320", "legs": "#3F4520", "shoes": "#151210",
    "hair": ["short", "#2A2622"], "steps": "Sounds/Standart/Steps/Cement/step", "stepVolume": 0.9,
}


def soldier(name, tag, layer):
    look = dict(SOLDIER_LOOK)
    look["weapon"] = rifle(layer)
    model = hu.figure(look, layer)
    # Soldiers turn their whole body; the head does not track.
    model["components"] = [c for c in model["components"] if c["type"] != "LookAt"]
    helmet = hu.mat("#3A4030")
    webbing = hu.mat("#2F3420")

    hu.find(model, "Head")["children"] += [
        hu.part("Helmet", "Sphere", [0, 0.19, -0.005], [0.3, 0.2, 0.31], helmet, layer),
        hu.part("HelmetRim", "Cylinder", [0, 0.17, 0], [0.31, 0.012, 0.32], helmet, layer)]
    hu.find(model, "Spine")["children"] += [
        hu.part("Webbing", "Box", [0, 0.3, 0.11], [0.34, 0.22, 0.05], webbing, layer),
        hu.part("Belt", "Box", [0, 0.0, 0], [0.4, 0.06, 0.24], webbing, layer)]
    h = 1.8
    hit = hu.hitboxes(tag, layer, h)
    for hb in hit:
        hb["id"] = "hitBody" if hb["name"] == "HitBody" else "hitHead"
    friendly = tag == "Bot"
    return {
        "name": name, "id": "root", "tag": tag, "layer": layer,
        "comment": ("a friendly" if friendly else "a hostile") + " soldier: patrols the BotsPoint markers, stops "
                   "to shoot at the other side, follows shots",
        "components": [
            hu.agent(h, 2.5, 0.4), hu.body_capsule(h, 0.35), hu.own_damage(),
            {"type": "BotShootData"},
            {"type": "SolderBot", "fields": {
                "_Model": {"ref": "model"}, "_Eye": {"ref": "eye"}, "_valueLifes": 80, "_ValueSpeed": 2.5,
                "_WeaponPosition": {"ref": "weapon"}, "_PointFire": {"ref": "muzzle"},
                # The level design's 0.9 s, 7 and 18 m took a player at the gate reader from full
                # health to dead in about 8 s through the wire, before any cover was in reach.
                "_speedShoot": 1.5, "_typeAmmo": "assaults", "_DamageShot": 5,
                "_shootDistance": 12, "_shootAngle": 30, "_HearShoot": 20, "_StayTimePoint": 3,
                "_Coins": 0 if friendly else 150,
                "_BoxColliders": [{"ref": "hitBody"}, {"ref": "hitHead"}]}},
            {"type": "BotsName", "fields": {"_Id": 27, "_IdTex": -1, "_Color": "#40A040" if friendly else "#C03030"}},
            {"type": "BotsPoint", "fields": {"className": "ClassPoints1"}},
        ],
        "children": [
            # In front of the head box, so that its own head never stops its sight.
            {"name": "Eye", "id": "eye", "layer": layer, "position": [0, 1.62, 0.3]},
            model,
        ] + hit,
    }


def main():
    for name, clip in WOLF_CLIPS.items():
        emit("Bots/Anims/Wolf/%s.clip.json" % name, clip)
    emit("Bots/Anims/Wolf/Wolf.ctrl.json", wolf_controller())
    emit("Bots/Anims/Wolf/WolfLunge.ctrl.json", wolf_controller("attack"))
    emit("_HollowLanterns/Bots/WolfFigure.tpl.json", {
        "name": "WolfFigure", "comment": "the wolf's figure alone, lunging (no behaviour): for the stagings",
        "children": [wolf_model("Default", "Bots/Anims/Wolf/WolfLunge")]})
    emit("_HollowLanterns/Bots/Wolf.tpl.json", wolf())
    emit("_HollowLanterns/Bots/Soldier.tpl.json", soldier("Soldier", "BotEnemy", "BotEnemy"))
    emit("_HollowLanterns/Bots/SoldierFriend.tpl.json", soldier("SoldierFriend", "Bot", "Default"))
    for key, doc in hu.materials.items():
        emit("Bots/Materials/%s.mat.json" % key, doc)
    bad = []
    for path, text in sorted(out.items()):
        full = os.path.join(ROOT, path)
        old = open(full).read() if os.path.exists(full) else None
        if CHECK:
            if old != text:
                bad.append(path)
        elif old != text:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
    if CHECK:
        if bad:
            print("out of date (run tools/models/towers_bots.py):\n  " + "\n  ".join(bad))
            sys.exit(1)
        print("%d files up to date" % len(out))
    else:
        print("%d files under %s" % (len(out), ROOT))


if __name__ == "__main__":
    main()
