#!/usr/bin/env python3
"""Writes the food sources and the hunger and thirst prompts into assets/.

The apple tree and the raspberry bush (their models and templates, with the
fruit items hanging on them), the two prompt windows (the menus' look and
1280 x 720 reference, tools/menus/make_menus.py) and the Sandbox's orchard
corner. Run it after changing one: python3 tools/food/make_food.py; --check
compares the files with what it would write (a ctest runs it).
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "menus"))
import make_menus as m  # noqa: E402

ROOT = m.ROOT
WRITTEN = {}
VIDEO = "#7A4A1E"


def write(path, obj):
    WRITTEN[path] = json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def r3(v):
    return [round(x, 3) for x in v]


# --- models ---------------------------------------------------------------------------------

def tree_model():
    # A 3.2 m apple tree: a leaning trunk, three boughs and a crown of five
    # leaf balls whose underside hangs at about 1.7 m, in reach of a hand.
    crown = [(0, 2.55, 0, 0.95), (0.6, 2.25, 0.3, 0.7), (-0.55, 2.3, -0.25, 0.72), (0.15, 2.3, -0.65, 0.65),
             (-0.2, 2.35, 0.65, 0.66)]
    parts = [{"shape": "cone", "material": "bark", "radius": 0.16, "radiusTop": 0.1, "height": 1.9,
              "position": [0, 0.95, 0]}]
    for yaw in (20, 140, 260):
        a = math.radians(yaw)
        parts.append({"shape": "cylinder", "material": "bark", "radius": 0.05, "height": 0.8,
                      "position": r3([0.25 * math.sin(a), 1.95, 0.25 * math.cos(a)]), "rotation": [35, yaw, 0]})
    for c in crown:
        parts.append({"shape": "sphere", "material": "leaves", "radius": c[3], "position": r3(c[:3]), "flat": True})
    return {"comment": "an apple tree, 3.2 m: a trunk, three boughs and a crown of leaf balls; its apples are items "
                       "placed by the tree's template",
            "materials": {"bark": {"color": "#5A3D26"}, "leaves": {"color": "#3C6B2E"}},
            "parts": parts, "icon": {"yaw": 30, "pitch": 15, "roll": 0, "zoom": 1}}


def bush_model():
    balls = [(0, 0.45, 0, 0.5), (0.45, 0.38, 0.15, 0.38), (-0.42, 0.4, -0.1, 0.4), (0.1, 0.42, -0.42, 0.36),
             (-0.1, 0.36, 0.42, 0.36)]
    parts = [{"shape": "sphere", "material": "leaves", "radius": b[3], "position": r3(b[:3]), "flat": True}
             for b in balls]
    # A few loose berries in the leaves (the ones to take are items).
    parts.append({"shape": "sphere", "material": "berry", "radius": 0.025,
                  "at": [[0.3, 0.7, 0.3], [-0.35, 0.72, 0.2], [0.05, 0.88, 0.1], [-0.2, 0.6, -0.45], [0.5, 0.55, -0.2]]})
    return {"comment": "a raspberry bush, 1 m: leaf balls with a few berries; the trays to take are items placed by "
                       "the bush's template",
            "materials": {"leaves": {"color": "#355E2B"}, "berry": {"color": "#C2203F"}},
            "parts": parts, "icon": {"yaw": 30, "pitch": 20, "roll": 0, "zoom": 1}}


# --- the sources ----------------------------------------------------------------------------

APPLES = [(0.8, 1.38, 0.55), (-0.85, 1.42, 0.3), (0.2, 1.35, -0.95), (-0.3, 1.4, 1.0), (1.0, 1.45, -0.3)]
TRAYS = [(0.55, 0.0, 0.55), (-0.6, 0.0, 0.35), (0.05, 0.0, -0.7)]


def sources():
    write("Props/Food/apple_tree.model.json", tree_model())
    write("Props/Food/raspberry_bush.model.json", bush_model())
    apples = [{"template": "Objects/apple", "name": "Apple%d" % i, "id": "apple%d" % i, "position": list(p)}
              for i, p in enumerate(APPLES)]
    write("Props/Food/AppleTree.tpl.json", {
        "name": "AppleTree", "comment": "an apple tree whose apples (items) hang under its crown; at level start half "
                                        "the trees are bare and on the others each apple stays with even odds",
        "components": [{"type": "MeshRenderer", "fields": {"model": "Props/Food/apple_tree"}},
                       {"type": "BoxCollider", "fields": {"size": [0.3, 1.9, 0.3], "center": [0, 0.95, 0]}},
                       {"type": "apple_tree", "fields": {"_apples": [{"ref": a["id"]} for a in apples]}}],
        "children": apples})
    trays = [{"template": "Objects/raspberries01", "name": "Raspberries%d" % i, "id": "berries%d" % i,
              "position": list(p)} for i, p in enumerate(TRAYS)]
    write("Props/Food/RaspberryBush.tpl.json", {
        "name": "RaspberryBush", "comment": "a raspberry bush with trays of berries (items) at its foot; at level start "
                                            "half the bushes are bare and on the others each tray stays with even odds",
        "components": [{"type": "MeshRenderer", "fields": {"model": "Props/Food/raspberry_bush"}},
                       {"type": "BoxCollider", "fields": {"size": [1.2, 0.9, 1.2], "center": [0, 0.45, 0]}},
                       {"type": "raspberry_bush", "fields": {"_raspberrys": [{"ref": t["id"]} for t in trays]}}],
        "children": trays})


# --- the prompts ----------------------------------------------------------------------------

def bar(name, pos, size, color, id=None, children=()):
    n = {"name": name, "components": [m.rect(pos=pos, size=size), m.image(color, True)], "children": list(children)}
    if id:
        n["id"] = id
    return n


def prompt(cls, title_slot, title, text_slot, text, reward_slot, reward, comment):
    t = m.canvas(cls, [{"type": cls, "fields": {"_ButtonClose": {"ref": "close"}, "_ButtonAds": {"ref": "ads"}}}], [
        bar("Panel", (0, 0), (760, 400), m.PANEL, children=[
            m.textbox("Title", title, (0, 120), (680, 80), slot=title_slot, font=44),
            m.textbox("Text", text, (0, 20), (680, 110), slot=text_slot, font=30),
            m.button("Ads", reward, "self", "_showAds", (-170, -120), (300, 72), slot=reward_slot, id="ads",
                     color=VIDEO),
            m.button("Close", "Close", "self", "_Close", (170, -120), (300, 72), slot=26, id="close"),
        ])], order=40, comment=comment)
    write("UI/%s.tpl.json" % cls, t)


def prompts():
    prompt("CanvasFoodWant", 77, "I'm hungry!", 78, "Your character is hungry. Eat something!", 79, "+100 Food",
           "the hunger prompt: its buttons come after 2 s; the video button offers +100 food through the reward "
           "window")
    prompt("CanvasWaterWant", 74, "I'm thirsty!", 75, "Your character is thirsty. Drink something!", 76,
           "+100 Water", "the thirst prompt: its buttons come after 2 s; the video button offers +100 water through "
           "the reward window")


# --- the Sandbox's orchard ------------------------------------------------------------------

def orchard():
    def post(name, x, z, prompt_path, color):
        return {"name": name, "position": [x, 0, z], "children": [
            {"name": "Volume", "layer": "Ignore Raycast", "components": [
                {"type": "BoxCollider", "fields": {"size": [1.4, 2, 1.4], "center": [0, 1, 0], "isTrigger": True}},
                {"type": "WantPromptTrigger", "fields": {"_Prompt": prompt_path}}]},
            {"name": "Plate", "position": [0, 0.01, 0], "scale": [1.2, 0.02, 1.2], "layer": "Ignore Raycast",
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": [color]}}]}]}
    write("Sandbox/Orchard.tpl.json", {
        "name": "Orchard", "position": [-9, 0, 36],
        "comment": "west of the low roof: three apple trees and three raspberry bushes (which fruit exist is decided "
                   "at the start), and two plates that open the hunger prompt (the green one) and the thirst "
                   "prompt (the blue one)",
        "children": [
            {"template": "Props/Food/AppleTree", "name": "AppleTreeA", "position": [-1.5, 0, -2]},
            {"template": "Props/Food/AppleTree", "name": "AppleTreeB", "position": [1.5, 0, 2.5],
             "rotation": [0, 70, 0]},
            {"template": "Props/Food/AppleTree", "name": "AppleTreeC", "position": [-2.6, 0, 0.5],
             "rotation": [0, 150, 0]},
            {"template": "Props/Food/RaspberryBush", "name": "BushA", "position": [-1.8, 0, 3]},
            {"template": "Props/Food/RaspberryBush", "name": "BushC", "position": [2.4, 0, 0.4],
             "rotation": [0, 110, 0]},
            {"template": "Props/Food/RaspberryBush", "name": "BushB", "position": [1.8, 0, -2.5],
             "rotation": [0, 40, 0]},
            post("HungerPlate", 0, -4.5, "UI/CanvasFoodWant", "Sandbox/plate_hunger"),
            post("ThirstPlate", 0, 5.5, "UI/CanvasWaterWant", "Sandbox/plate_thirst"),
        ]})
    WRITTEN["Sandbox/plate_hunger.mat.json"] = json.dumps({"color": "#4E7A2E", "emissive": [0.12, 0.25, 0.05]}) + "\n"
    WRITTEN["Sandbox/plate_thirst.mat.json"] = json.dumps({"color": "#2E5A8A", "emissive": [0.05, 0.14, 0.3]}) + "\n"


def check_or_write(check):
    return m.check_or_write(WRITTEN, check, "tools/food/make_food.py")


def main():
    sources()
    prompts()
    orchard()
    return check_or_write("--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
