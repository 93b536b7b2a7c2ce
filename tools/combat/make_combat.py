#!/usr/bin/env python3
"""Writes the combat content from the short descriptions below: the firing,
zoom, melee and binoculars panels (assets/UI), the floating damage number
(assets/UI3D), the muzzle spark, miss puff, smoke and binocular mark
(assets/Engine/FX), the melee blow and the explosion (assets/Objects/damage),
the upgrade attachments (assets/Objects/weaponUpgrade), the panels'
pictures, and the shooting range of the Sandbox (assets/Sandbox/Range).

    tools/combat/make_combat.py          # write
    tools/combat/make_combat.py --check  # say which files differ (exit 1)
"""
import json, math, os, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')

sys.path.insert(0, os.path.join(ROOT, 'tools', 'pictures'))
from make_hud_pictures import paint, smooth  # noqa: E402

files = {}


def put(path, node):
    files[path] = json.dumps(node, indent=1) + '\n'


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                  "pivot": list(pivot), "anchoredPosition": list(pos),
                                                  "sizeDelta": list(size)}}


def full_rect():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


def canvas(order):
    return {"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": [1280, 720],
                                          "matchWidthOrHeight": 0.5}}


def touch_button(name, id_, anchor, pos, size, label, calls):
    """A round on-screen button shown on touch devices only."""
    return {"name": name, "id": id_, "components": [
        rect(anchor, pos, size),
        {"type": "Image", "fields": {"picture": "Engine/LoadWorld/Controls/stick_knob", "color": [0.85, 0.9, 1, 0.55]}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": t}, "method": m} for t, m in calls]}},
        {"type": "MobileOnlyControl"}],
        "children": [{"name": "Label", "components": [
            full_rect(),
            {"type": "Text", "fields": {"text": label, "fontSize": 22, "alignment": "MiddleCenter",
                                        "color": [0.1, 0.12, 0.16, 1], "raycastTarget": False}}]}]}


# --- panels ------------------------------------------------------------------

put('assets/UI/PanelShoot.tpl.json', {
    "name": "PanelShoot", "id": "panel", "layer": "UI",
    "comment": "the firing panel: cartridges in the magazine over the magazine size, the weapon's icon filling up during a reload; fire and reload buttons on touch devices",
    "components": [canvas(12), {"type": "RectTransform"},
                   {"type": "CanvasShoot", "fields": {"_countMagazin": {"ref": "count"}, "reloadImage": {"ref": "reload"}}}],
    "children": [
        {"name": "Ammo", "components": [rect([1, 0], [-40, 40], [260, 120], (1, 0)),
                                        {"type": "Image", "fields": {"color": [0.03, 0.04, 0.05, 0.45], "raycastTarget": False}}],
         "children": [
             {"name": "ReloadImage", "components": [rect([0, 0.5], [14, 0], [110, 70], (0, 0.5)),
                                                    {"type": "Image", "id": "reload", "fields": {
                                                        "imageType": "filled", "fillMethod": "horizontal", "fillAmount": 1,
                                                        "color": [1, 1, 1, 0.9], "raycastTarget": False}}]},
             {"name": "CountMagazin", "components": [rect([1, 0.5], [-14, 0], [130, 60], (1, 0.5)),
                                                     {"type": "Text", "id": "count", "fields": {
                                                         "text": "0/0", "fontSize": 34, "alignment": "MiddleRight",
                                                         "color": [0.95, 0.93, 0.85, 1], "raycastTarget": False}}]}]},
        touch_button("ButtonFire", "fire", [1, 0], [-150, 330], [150, 150], "FIRE", [("panel", "_Shoot")]),
        touch_button("ButtonReload", "reloadButton", [1, 0], [-330, 200], [110, 110], "R", [("panel", "_ReloadClick")]),
    ]})

put('assets/UI/ZoomWeapon.tpl.json', {
    "name": "ZoomWeapon", "id": "zoom", "layer": "UI",
    "comment": "a sniper rifle's zoom (under the firing panel): the right mouse button or the zoom button; the scope's dark ring shows while zoomed",
    "components": [full_rect(), {"type": "ZoomWeapon", "fields": {"_Overlay": {"ref": "scope"}}}],
    "children": [
        {"name": "Scope", "id": "scope", "active": False, "components": [
            full_rect(), {"type": "Image", "fields": {"picture": "UI/Pictures/scope", "color": [0, 0, 0, 1],
                                                      "raycastTarget": False}}]},
        touch_button("ButtonZoom", "zoomButton", [1, 0], [-330, 360], [110, 110], "ZOOM", [("zoom", "_Click")]),
    ]})

put('assets/UI/BinokolCanvas.tpl.json', {
    "name": "BinokolCanvas", "id": "panel", "layer": "UI",
    "comment": "the binoculars: the right mouse button or the zoom button looks through them (two round fields of view); a bot looked at is marked",
    "components": [canvas(12), {"type": "RectTransform"},
                   {"type": "BinokolCanvas", "fields": {"_Overlay": {"ref": "lenses"}}}],
    "children": [
        {"name": "Lenses", "id": "lenses", "active": False, "components": [
            full_rect(), {"type": "Image", "fields": {"picture": "UI/Pictures/binoculars", "color": [0, 0, 0, 1],
                                                      "raycastTarget": False}}]},
        touch_button("ButtonZoom", "zoomButton", [1, 0], [-150, 330], [150, 150], "ZOOM", [("panel", "_Click")]),
    ]})

put('assets/UI/toolWeaponCanvas.tpl.json', {
    "name": "toolWeaponCanvas", "id": "panel", "layer": "UI",
    "comment": "the melee panel of an axe or a machete: the left mouse button or the attack button swings",
    "components": [canvas(12), {"type": "RectTransform"}, {"type": "toolWeaponCanvas"}],
    "children": [touch_button("ButtonAttack", "attack", [1, 0], [-150, 330], [150, 150], "HIT", [("panel", "_Click")])]})

put('assets/UI3D/text3Ddamage.tpl.json', {
    "name": "text3Ddamage", "layer": "Ignore Raycast",
    "comment": "a damage number: rises, drifts aside and is gone within two seconds",
    "components": [{"type": "text3Ddamage", "fields": {"_Text3D": {"ref": "text"}}}],
    # The text stands a little toward the reader (its -Z), so the surface it came from never covers it.
    "children": [{"name": "Number", "position": [0, 0, -0.3], "layer": "Ignore Raycast", "components": [
        {"type": "Text3D", "id": "text", "fields": {"text": "0", "fontSize": 48, "characterSize": 0.045,
                                                    "color": [1, 0.85, 0.3, 1], "alignment": "MiddleCenter"}}]}]})

# --- effects -------------------------------------------------------------------

def glow(name, color, emissive):
    files['assets/Engine/FX/%s.mat.json' % name] = json.dumps({"color": color, "emissive": emissive}) + '\n'


glow('spark', '#FFD27A', [1.6, 1.1, 0.45])
glow('dust', '#8C8272', [0.05, 0.04, 0.03])
glow('smoke', '#3A3A3C', [0.02, 0.02, 0.02])
glow('mark', '#FF3B2F', [1.2, 0.15, 0.1])


def ball(name, pos, scale, material, layer):
    return {"name": name, "position": pos, "scale": scale, "layer": layer, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "materials": [material], "shadowCastingMode": "Off"}}]}


put('assets/Engine/FX/GunSpark.tpl.json', {
    "name": "GunSpark", "layer": "FX",
    "comment": "the muzzle flash: a hot core, a flame tongue forward and a flash of light, gone after 0.06 s",
    "components": [{"type": "DestroyObject", "fields": {"_TimeLeft": 0.06}},
                   {"type": "Light", "fields": {"type": "Point", "color": [1, 0.8, 0.45, 1], "intensity": 3, "range": 6}}],
    "children": [ball("Core", [0, 0, 0], 0.05, "Engine/FX/spark", "FX"),
                 ball("Tongue", [0.05, 0, 0], [0.09, 0.035, 0.035], "Engine/FX/spark", "FX"),
                 ball("Side", [0.02, 0.02, 0.01], 0.025, "Engine/FX/spark", "FX")]})

put('assets/Engine/FX/Bullets/BulletMissing.tpl.json', {
    "name": "BulletMissing", "layer": "Ignore Raycast",
    "comment": "where a shot hits something that cannot be hurt: a puff of dust and the knock, gone after 0.3 s",
    "components": [{"type": "DestroyObject", "fields": {"_TimeLeft": 0.3}}],
    "children": [ball("Puff", [0, 0, 0], 0.08, "Engine/FX/dust", "Ignore Raycast"),
                 ball("Puff", [0.04, 0.05, 0], 0.05, "Engine/FX/dust", "Ignore Raycast"),
                 ball("Chip", [-0.03, 0.02, 0.03], 0.03, "Engine/FX/spark", "Ignore Raycast"),
                 {"template": "Sounds/Standart/hit"}]})

put('assets/Engine/FX/Smoke.tpl.json', {
    "name": "Smoke", "layer": "Ignore Raycast",
    "comment": "the smoke and fire of an explosion, with the bang: the fire burns down, the smoke swells and rises; gone after 4 s",
    "components": [{"type": "DestroyObject", "fields": {"_TimeLeft": 4}},
                   {"type": "SmokeBillow", "fields": {"_Fire": {"ref": "fire"}}},
                   {"type": "Light", "fields": {"type": "Point", "color": [1, 0.55, 0.2, 1], "intensity": 4, "range": 9,
                                                "flicker": 0.8}}],
    "children": [dict(ball("Fire", [0, -0.4, 0], 1.1, "Engine/FX/spark", "Ignore Raycast"), id="fire"),
                 ball("Smoke", [0, 0.4, 0], 1.6, "Engine/FX/smoke", "Ignore Raycast"),
                 ball("Smoke", [0.6, 0.9, 0.3], 1.2, "Engine/FX/smoke", "Ignore Raycast"),
                 ball("Smoke", [-0.5, 1.2, -0.4], 1.3, "Engine/FX/smoke", "Ignore Raycast"),
                 {"template": "Sounds/Standart/boom"}]})

put('assets/Engine/FX/Mark.tpl.json', {
    "name": "Mark", "layer": "FX",
    "comment": "the binocular mark over a bot: a red diamond seen through walls",
    "components": [],
    "children": [{"name": "Diamond", "rotation": [0, 0, 45], "scale": [0.22, 0.22, 0.04], "layer": "FX", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": ["Engine/FX/mark"], "shadowCastingMode": "Off"}}]}]})

put('assets/Objects/damage/DamageMeleeWeapon.tpl.json', {
    "name": "DamageMeleeWeapon", "layer": "Ignore Raycast",
    "comment": "the blow of a melee weapon: a trigger ball live for 0.1 s that hurts the first hit box it meets",
    "components": [{"type": "SphereCollider", "fields": {"radius": 0.55, "isTrigger": True}},
                   {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                   {"type": "DamageMeleeWeapon"}]})

put('assets/Objects/damage/Explosion.tpl.json', {
    "name": "Explosion", "layer": "Ignore Raycast",
    "comment": "an explosion: what explodes goes after 0.1 s, then the blast hurts a player within 3 m once",
    "components": [{"type": "SphereCollider", "id": "blast", "fields": {"radius": 3, "isTrigger": True}},
                   {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                   {"type": "SphereDamageBoom", "fields": {"_BlastVolume": {"ref": "blast"}, "_DamageToPlayer": 20,
                                                           "_Radius": 3, "_SoundBoom": ""}}]})

# --- upgrade attachments (weapon models point +x) --------------------------------

glow('attachment', '#1B1C1F', [0, 0, 0])
glow('laser', '#FF2A2A', [1.5, 0.1, 0.1])


def part(shape, pos, scale, material, rotation=(0, 0, 0)):
    return {"name": shape, "position": list(pos), "rotation": list(rotation), "scale": list(scale), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": shape, "materials": [material]}}]}


ATTACHMENTS = {
    "SA_Wep_Attachment_Reddot": ("a red-dot sight on a low rail", [
        part("Box", (0, 0.008, 0), (0.05, 0.016, 0.02), "Engine/FX/attachment"),
        part("Cylinder", (0, 0.028, 0), (0.026, 0.02, 0.026), "Engine/FX/attachment", (0, 0, 90)),
        part("Sphere", (-0.011, 0.028, 0), (0.006, 0.006, 0.006), "Engine/FX/laser")]),
    "SA_Wep_Attachment_Silencer": ("a silencer screwed onto the muzzle", [
        part("Cylinder", (0.06, 0, 0), (0.03, 0.06, 0.03), "Engine/FX/attachment", (0, 0, 90))]),
    "SA_Wep_Attachment_Laser": ("a laser sight under the barrel", [
        part("Box", (0, -0.008, 0), (0.045, 0.018, 0.022), "Engine/FX/attachment"),
        part("Sphere", (0.024, -0.008, 0), (0.008, 0.008, 0.008), "Engine/FX/laser")]),
}
for name, (comment, parts) in ATTACHMENTS.items():
    put('assets/Objects/weaponUpgrade/%s.tpl.json' % name,
        {"name": name, "layer": "Default", "comment": comment, "components": [], "children": parts})

# --- the Sandbox's range -------------------------------------------------------------

glow('target', '#5C636C', [0, 0, 0])
glow('target_red', '#B32A22', [0, 0, 0])
glow('barrel', '#A3261B', [0, 0, 0])
glow('dummy', '#7A6A52', [0, 0, 0])


def box(name, pos, size, material, extra=None, layer="Default"):
    comps = [{"type": "MeshRenderer", "fields": {"mesh": "Box", "materials": [material]}},
             {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]
    return {"name": name, "position": list(pos), "scale": list(size), "layer": layer,
            "components": comps + (extra or [])}


def hit_box(owner, mult, color, fx=""):
    return {"type": "Damage", "fields": {"_OwnerObject": {"ref": owner}, "_Mnojitel": mult, "_Color": color,
                                         "_FX": fx, "_FXSound": "Sounds/Standart/hit"}}


def dummy(name, id_, pos):
    """A training dummy with a head (x2), a body (x1) and legs (x0.5)."""
    return {"name": name, "id": id_, "position": list(pos), "components": [
        {"type": "RangeDummy", "fields": {"_LifesMax": 500, "_Label": {"ref": id_ + "Label"}}}],
        "children": [
            box("Post", (0, 0.45, 0), (0.12, 0.9, 0.12), "Engine/FX/dummy",
                [hit_box(id_, 0.5, [0.75, 0.75, 0.75, 1], "Engine/FX/Bullets/BulletMissing")]),
            box("Body", (0, 1.25, 0), (0.5, 0.7, 0.28), "Engine/FX/target",
                [hit_box(id_, 1, [1, 0.85, 0.3, 1], "Engine/FX/Bullets/BulletMissing")]),
            box("Head", (0, 1.8, 0), (0.26, 0.3, 0.26), "Engine/FX/target_red",
                [hit_box(id_, 2, [1, 0.25, 0.2, 1], "Engine/FX/Bullets/BulletMissing")]),
            {"name": "Lifes", "position": [0, 2.25, 0], "components": [
                {"type": "NIckName3D"},
                {"type": "Text3D", "id": id_ + "Label", "fields": {"text": "500", "fontSize": 40,
                                                                    "characterSize": 0.012, "color": [0.6, 1, 0.6, 1]}}]}]}


def barrel(name, id_, pos):
    return {"name": name, "id": id_, "position": list(pos), "components": [
        {"type": "ExplosiveBarrel", "fields": {"_Lifes": 30, "_Explosion": "Objects/damage/Explosion"}}],
        "children": [{"name": "Drum", "position": [0, 0.45, 0], "scale": [0.6, 0.45, 0.6], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": ["Engine/FX/barrel"]}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2}},
            hit_box(id_, 1, [1, 0.6, 0.2, 1])]}]}


put('assets/Sandbox/Range.tpl.json', {
    "name": "Range", "comment": "the shooting range east of the start, south of the house corner: three dummies (head x2, body x1, legs x0.5) that show their health, two barrels that explode, a crate for the axe, and a table with a pistol, a rifle, a sniper rifle, their rounds, an axe and binoculars",
    "components": [],
    "children": [
        box("RangeFloorMark", (7.5, 0.005, 5), (6, 0.01, 0.1), "Engine/FX/target_red"),
        dummy("DummyNear", "dummyNear", (5, 0, 8)),
        dummy("DummyMid", "dummyMid", (8, 0, 11)),
        dummy("DummyFar", "dummyFar", (10.5, 0, 14.5)),
        barrel("BarrelA", "barrelA", (11, 0, 11)),
        barrel("BarrelB", "barrelB", (3.2, 0, 13)),
        {"name": "RangeCrate", "position": [8.5, 0, 5.5], "template": "Objects/box"},
        box("WeaponTable", (10.5, 0.4, 7.0), (2.4, 0.8, 0.9), "Engine/FX/dummy"),
        {"name": "TableGlock", "position": [9.5, 0.85, 6.8], "template": "Objects/glock_17"},
        {"name": "TableAmmo", "position": [9.5, 0.85, 7.2], "template": "Objects/ammo_pistols"},
        {"name": "TableAxe", "position": [10.0, 0.85, 7.1], "rotation": [0, 0, 90], "template": "Objects/axe"},
        {"name": "TableRifle", "position": [10.5, 0.85, 6.8], "template": "Objects/ak47"},
        {"name": "TableRifleAmmo", "position": [10.5, 0.85, 7.25], "template": "Objects/ammo_assaults"},
        {"name": "TableSniper", "position": [11.1, 0.85, 6.8], "template": "Objects/sniper0"},
        {"name": "TableSniperAmmo", "position": [11.1, 0.85, 7.25], "template": "Objects/ammo_snipers"},
        {"name": "TableBinoculars", "position": [11.5, 0.85, 7.2], "template": "Objects/binokol"},
    ]})

# --- pictures: clear where one looks through, opaque around ------------------------


def scope(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    cross = (abs(x - 0.5) < 0.003 or abs(y - 0.5) < 0.003) and d < 0.42
    return 1.0 if cross else smooth((d - 0.40) / 0.05)


def binoculars(x, y):
    d = min(math.hypot(x - 0.32, (y - 0.5) * 1.15), math.hypot(x - 0.68, (y - 0.5) * 1.15))
    return smooth((d - 0.27) / 0.04)


PICTURES = {'assets/UI/Pictures/scope.png': scope, 'assets/UI/Pictures/binoculars.png': binoculars}


def main():
    check = '--check' in sys.argv
    differ = 0
    for path, content in sorted(files.items()):
        full = os.path.join(ROOT, path)
        old = open(full).read() if os.path.exists(full) else None
        if old != content:
            differ += 1
            if check:
                print('differs:', path)
            else:
                os.makedirs(os.path.dirname(full), exist_ok=True)
                open(full, 'w').write(content)
    for path, coverage in PICTURES.items():
        full = os.path.join(ROOT, path)
        if check:
            if not os.path.exists(full):
                differ += 1
                print('missing:', path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        paint(full, 256, coverage, samples=2)
    print(('%d file(s) differ' if check else 'wrote %d file(s)') % differ)
    return 1 if check and differ else 0


if __name__ == '__main__':
    sys.exit(main())
