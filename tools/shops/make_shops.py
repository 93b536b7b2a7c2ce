#!/usr/bin/env python3
"""Writes the templates of the trade and shop windows into assets/.

The trader window, its two cell kinds, the price label over a trade stand,
the stand, the money chest, the skins mirror and the shops, the weapon
upgrade screen and the reward windows. They share the menus' look and
their 1280 x 720 reference (tools/menus/make_menus.py). Run it after
changing a layout: python3 tools/shops/make_shops.py; --check compares
the files with what it would write (a ctest runs it).
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "menus"))
import make_menus as m  # noqa: E402

ROOT = m.ROOT
COIN = "#F2C27A"
SELL = "#3E6B4A"
BUY = "#7A4A1E"
CELL = "#232A36"
CELL_IN = "#2E3746"
WRITTEN = {}


def write(path, obj):
    WRITTEN[path] = json.dumps(obj, indent=1, ensure_ascii=False) + "\n"


def bar(name, pos, size, color, amin=(0.5, 0.5), pivot=(0.5, 0.5), id=None, children=(), ray=False, picture=None):
    n = {"name": name, "components": [m.rect(amin, amin, pivot, pos, size), m.image(color, ray, picture)],
         "children": list(children)}
    if id:
        n["id"] = id
    return n


def grid_list(name, list_id, content_id, pos, size, cell=(96, 116), amin=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A scrolling grid of cells (the backpack's list)."""
    return {"name": name, "id": list_id, "components": [
        m.rect(amin, amin, pivot, pos, size), m.image("#10141A", True),
        {"type": "ScrollView", "fields": {"content": {"ref": content_id}, "vertical": True, "horizontal": False,
                                           "wheelStep": 60}}],
        "children": [{"name": "Content", "id": content_id, "components": [
            m.rect((0, 1), (1, 1), (0, 1), (0, 0), (0, 0)),
            {"type": "GridLayout", "fields": {"cellSize": list(cell), "spacing": [10, 10], "padding": [10, 10, 10, 10],
                                              "fitContent": True}}]}]}


def label_text(name, s, pos, size, font=24, align="middleCenter", color=m.TEXT, id=None, amin=(0.5, 0.5),
               pivot=(0.5, 0.5), slot=None):
    n = m.textbox(name, s, pos, size, font=font, align=align, color=color, id=id, amin=amin, pivot=pivot, slot=slot)
    return n


# --- the trader ------------------------------------------------------------------------

def trade_cell(name, cls, fields, with_count):
    kids = [
        bar("Icon", (0, 10), (76, 76), "#FFFFFF", id="icon"),
        label_text("Price", "", (0, 6), (92, 26), font=20, color=COIN, id="price", amin=(0.5, 0), pivot=(0.5, 0)),
    ]
    kids[0]["components"][1]["fields"]["color"] = "#FFFFFF"
    if with_count:
        kids.append(label_text("Count", "", (-6, -4), (60, 24), font=18, align="upperRight", id="count",
                               amin=(1, 1), pivot=(1, 1)))
    f = dict(fields)
    return {"name": name, "layer": "UI", "comment": "one cell of the trader window: icon, price in coins" +
            (", units owned" if with_count else ""),
            "components": [m.rect(size=(96, 116)), {"type": "Image", "id": "bg", "fields": {"color": CELL}},
                           {"type": "Button", "fields": {"targetGraphic": {"ref": "bg"},
                                                          "pressedColor": [0.8, 0.8, 0.8, 1],
                                                          "onClick": [{"method": "_Click"}]}},
                           {"type": cls, "fields": f}],
            "children": kids}


def trader():
    write("Engine/Trader/TraderItem.tpl.json", trade_cell(
        "TraderItem", "TraderItem", {"_Image": {"ref": "icon"}, "_Text": {"ref": "price"},
                                     "_TextCount": {"ref": "count"}}, True))
    write("Engine/Trader/TradeItemTrader.tpl.json", trade_cell(
        "TradeItemTrader", "TradeItemTrader", {"_Image": {"ref": "icon"}, "_Text": {"ref": "price"}}, False))

    def side(name, title, list_id, content_id, x, image_id, text_id, button_name, caption, slot, method, color,
             label_id):
        return bar(name, (x, -10), (520, 560), "#1A2029", children=[
            label_text("Heading", title[1], (0, -8), (480, 40), font=26, color=m.DIM, amin=(0.5, 1), pivot=(0.5, 1),
                       slot=title[0]),
            grid_list("List", list_id, content_id, (0, -52), (496, 268), amin=(0.5, 1), pivot=(0.5, 1)),
            bar("Selected", (16, 88), (120, 120), "#000000", amin=(0, 0), pivot=(0, 0), id=image_id),
            label_text("Info", "", (150, 88), (354, 130), font=20, align="upperLeft", id=text_id, amin=(0, 0),
                       pivot=(0, 0)),
            m.button(button_name, caption, "self", method, (0, 16), (300, 60), color=color, amin=(0.5, 0),
                     pivot=(0.5, 0), label_id=label_id),
        ])

    t = m.canvas("Trader", [{"type": "Trader", "fields": {
        "_PlayerTransform": {"ref": "playerContent"}, "_TraderTransform": {"ref": "traderContent"},
        "_TextPlayerSelect": {"ref": "playerInfo"}, "_TextTraderSelect": {"ref": "traderInfo"},
        "_ImagePlayer": {"ref": "playerImage"}, "_ImageTrader": {"ref": "traderImage"}, "_PriceModificator": 0,
        "_TitleText": {"ref": "title"}, "_BuyText": {"ref": "buyLabel"}, "_SellText": {"ref": "sellLabel"},
        "_MoneyText": {"ref": "money"}}}], [
        bar("Panel", (0, 0), (1120, 680), m.PANEL, children=[
            label_text("Title", "Trader", (24, -12), (400, 56), font=36, color=m.ACCENT, align="middleLeft",
                       id="title", amin=(0, 1), pivot=(0, 1)),
            label_text("Money", "", (-100, -12), (300, 56), font=30, color=COIN, align="middleRight", id="money",
                       amin=(1, 1), pivot=(1, 1)),
            m.button("Close", "X", "self", "_Close", (-16, -16), (56, 56), color="#5A2D2D", amin=(1, 1),
                     pivot=(1, 1), font=30),
            side("Yours", (103, "Backpack"), "playerList", "playerContent", -270, "playerImage",
                 "playerInfo", "Sell", "Sell", 101, "_Sell", m.BUTTON, "sellLabel"),
            side("Wares", (46, "Shop"), "traderList", "traderContent", 270, "traderImage", "traderInfo",
                 "Buy", "Buy", 6, "_Buy", BUY, "buyLabel"),
        ]),
    ], order=30, comment="the trader: the player's tradeable items on the left (sell), the trader's goods on the "
                         "right (buy, never out of stock); Escape or X closes and saves")
    write("Engine/Trader/Trader.tpl.json", t)


# --- the world pieces: price label, stand, trader booth, money chest ------------------------

def mesh(name, pos, scale, material, prim="Box", rot=None, id=None, layer=None):
    n = {"name": name, "position": list(pos), "scale": scale if isinstance(scale, (int, float)) else list(scale),
         "components": [{"type": "MeshRenderer", "fields": {"mesh": prim, "materials": [material]}}]}
    if rot:
        n["rotation"] = list(rot)
    if id:
        n["id"] = id
    if layer:
        n["layer"] = layer
    return n


def world_pieces():
    write("UI3D/text3Dprice.tpl.json", {
        "name": "text3Dprice", "layer": "Ignore Raycast",
        "comment": "the price floating over a trade stand; turns to face the camera. The text stands 0.3 m above "
                   "the label's point, clear of the item on show",
        "components": [{"type": "text3Dprice", "fields": {"_RichText": {"ref": "text"}}}],
        "children": [{"name": "Text", "layer": "Ignore Raycast", "position": [0, 0.3, 0], "components": [
            {"type": "Text3D", "id": "text", "fields": {"text": "", "fontSize": 28, "characterSize": 0.1,
                                                         "color": COIN}}]}]})

    write("Services/TradeStand.tpl.json", {
        "name": "TradeStand",
        "comment": "a trade stand: a 0.8 m plinth with the item on show on top and its price above; a tap buys. "
                   "Set TradeObjects._nameObject (the item), _Count (units per purchase), _oneCopy",
        "components": [
            {"type": "BoxCollider", "fields": {"size": [0.7, 1.2, 0.7], "center": [0, 0.6, 0]}},
            {"type": "TradeObjects", "fields": {"_nameObject": "first_aid_box", "_Count": 1, "_oneCopy": False,
                                                 "_PositionPlace": {"ref": "place"}, "_Name": "TradeObjects"}}],
        "children": [
            mesh("Plinth", (0, 0.4, 0), (0.6, 0.8, 0.6), "Materials/planks"),
            mesh("Top", (0, 0.81, 0), (0.68, 0.03, 0.68), "Materials/metal_dark"),
            {"name": "Place", "id": "place", "position": [0, 0.83, 0]},
        ]})

    write("Services/TraderBooth.tpl.json", trader_booth(
        "TraderBooth", "a trader behind a counter; walking into the 2 x 2 x 2 volume in front (the EnterTrader "
        "child, 1.5 m towards +Z) opens the trader window", (0, 1, 1.5), (2, 2, 2)))
    write("Services/TraderWindow.tpl.json", trader_booth(
        "TraderWindow", "a trader behind a counter and a wall's window 1.3 m in front of him (towards +Z): only "
        "stepping up to the window outside, into the shallow EnterTrader volume against the wall (1.3..1.55 m, "
        "1 m wide), opens the trader window, so a path along the wall passes it by", (0, 1, 1.425), (1.0, 2, 0.25)))

    write("Services/MoneyChest.tpl.json", {
        "name": "MoneyChest", "layer": "Ignore Raycast",
        "comment": "the money chest: walking into it offers 1490 coins for a video (ChestADmoney); it goes once "
                   "a video is really watched",
        "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1.2, 1.2], "center": [0, 0.5, 0],
                                                          "isTrigger": True}},
                       {"type": "ChestADmoney"}],
        "children": [
            mesh("Box", (0, 0.25, 0), (1.0, 0.5, 0.6), "Materials/planks", layer="Default"),
            mesh("Lid", (0, 0.55, 0), (1.02, 0.1, 0.62), "Materials/rust", layer="Default"),
            mesh("Band", (0, 0.3, 0.305), (1.02, 0.08, 0.02), "Materials/metal_dark", layer="Default"),
            mesh("Coins", (0, 0.62, 0), (0.5, 0.06, 0.3), "Bots/Materials/d8b030", "Cylinder", layer="Default"),
            {"name": "Solid", "layer": "Default", "position": [0, 0.3, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [1.0, 0.6, 0.6]}}]},
        ]})


# --- the reward windows ---------------------------------------------------------------------

def rewards():
    t = m.canvas("CanvasReward", [{"type": "CanvasReward", "fields": {
        "_Description": {"ref": "desc"}, "_WatchText": {"ref": "watchLabel"}, "_CloseText": {"ref": "closeLabel"}}}], [
        bar("Panel", (0, 0), (760, 380), m.PANEL, children=[
            label_text("Description", "", (0, 60), (680, 160), font=32, id="desc"),
            m.button("Watch", "Watch", "self", "_ShowAD", (-170, -110), (300, 70), color=BUY, label_id="watchLabel"),
            m.button("CloseReward", "Close", "self", "_Close", (170, -110), (300, 70), label_id="closeLabel"),
        ])], order=45, comment="the reward offer: what a video gives; Watch asks for the video, Close or Escape "
                               "goes")
    write("UI/CanvasReward.tpl.json", t)

    t = m.canvas("CanvasMessageReward", [{"type": "CanvasMessageReward", "fields": {
        "_textTmp": {"ref": "text"}, "_Ico": {"ref": "ico"}}}], [
        bar("Panel", (0, 0), (640, 360), m.PANEL, children=[
            bar("Ico", (0, 70), (120, 120), "#FFFFFF", id="ico"),
            label_text("Text", "", (0, -40), (580, 80), font=38, color=COIN, id="text"),
            m.button("OkReward", "OK", "self", "_Close", (0, -130), (240, 64), color=BUY),
        ])], order=55, comment="the reward notice: what was granted; OK also closes the offer behind it")
    write("UI/CanvasMessageReward.tpl.json", t)

    t = m.canvas("ImageGift", [{"type": "ImageGift", "fields": {
        "_ImageGift": {"ref": "picture"}, "_RawImageGift": {"ref": "raw"}}}], [
        bar("Panel", (0, 0), (520, 520), m.PANEL, children=[
            bar("Glow", (0, 40), (340, 340), "#F2C27A22"),
            bar("Picture", (0, 40), (300, 300), "#FFFFFF", id="picture"),
            {"name": "Raw", "id": "raw", "active": False, "components": [
                m.rect(pos=(0, 40), size=(320, 320)), {"type": "RawImage", "fields": {"raycastTarget": False}}]},
            m.button("CloseGift", "OK", "self", "_Close", (0, -200), (240, 64), color=BUY),
        ])], order=50, comment="the gift window: what was just bought, as an icon or a rendered preview")
    write("UI/ImageGift.tpl.json", t)


# --- skins, hats and the shops ------------------------------------------------------------------

# name: (title, character is a man, body colour, skin colour, lives, speed, strength, cooldown, jump,
#        price, minimum level, hair colour or None, note)
SKINS = {
    "2": ("Ranger", False, "#3E6B3A", "#E8C3A0", 4, 3.8, 9, 4.5, 6.5, 1500, 0, "#5A3A20",
          "a forest ranger: an extra life, but slower"),
    "3": ("Runner", True, "#D8B030", "#C89878", 2, 5.2, 10, 3.5, 7.5, 3000, 1, None,
          "a sprinter: the fastest, but two lives"),
    "4": ("Bruiser", True, "#4A4D52", "#9C7E62", 3, 4.2, 20, 3.0, 7.0, 5000, 2, None,
          "a heavy: breaks crates in fewer blows"),
    "5": ("Nurse", False, "#D8D4C8", "#F0CDB0", 5, 4.0, 6, 5.0, 6.5, 8000, 3, "#1E1E22",
          "a nurse: five lives, little strength"),
}

HAT = "Bots/Materials/"
# name: (title, price, parts: (primitive, position, scale, colour))
HATS = {
    "Cap": ("Cap", 150, [("Cylinder", (0, 0.0, 0), (0.25, 0.08, 0.25), "2e4f7a"),
                         ("Box", (0, -0.03, 0.14), (0.22, 0.015, 0.12), "2e4f7a")]),
    "Beanie": ("Beanie", 450, [("Sphere", (0, -0.01, 0), (0.255, 0.16, 0.255), "a02c32"),
                               ("Sphere", (0, 0.08, 0), (0.06, 0.06, 0.06), "d8d4c8")]),
    "Bowler": ("Bowler", 700, [("Sphere", (0, 0.01, 0), (0.24, 0.17, 0.24), "1a1a1a"),
                               ("Cylinder", (0, -0.04, 0), (0.34, 0.012, 0.34), "1a1a1a")]),
    "TopHat": ("Top hat", 1200, [("Cylinder", (0, 0.08, 0), (0.22, 0.2, 0.22), "1e1e22"),
                                 ("Cylinder", (0, 0.0, 0), (0.23, 0.03, 0.23), "a02c32"),
                                 ("Cylinder", (0, -0.03, 0), (0.36, 0.012, 0.36), "1e1e22")]),
    "Cowboy": ("Cowboy hat", 1600, [("Cylinder", (0, 0.03, 0), (0.22, 0.12, 0.24), "8a7350"),
                                    ("Cylinder", (0, -0.035, 0), (0.46, 0.012, 0.42), "8a7350"),
                                    ("Cylinder", (0, 0.0, 0), (0.225, 0.025, 0.245), "3a2a1e")]),
    "Crown": ("Crown", 5000, [("Cylinder", (0, 0.01, 0), (0.24, 0.07, 0.24), "d8b030"),
                              ("Box", (0.09, 0.07, 0), (0.03, 0.06, 0.03), "d8b030"),
                              ("Box", (-0.09, 0.07, 0), (0.03, 0.06, 0.03), "d8b030"),
                              ("Box", (0, 0.07, 0.09), (0.03, 0.06, 0.03), "d8b030"),
                              ("Box", (0, 0.07, -0.09), (0.03, 0.06, 0.03), "d8b030"),
                              ("Sphere", (0, 0.01, 0.12), (0.035, 0.035, 0.02), "c03030")]),
}


def skins_and_hats():
    for name, (title, man, body, skin, lives, speed, power, cool, jump, price, level, hair, note) in SKINS.items():
        write("Skins/Players/%s.mat.json" % name, {"color": body})
        write("Skins/Players/%s_.mat.json" % name, {"color": skin})
        write("Skins/Players/%s.tpl.json" % name, {"name": title, "comment": note, "components": [
            {"type": "SkinData", "fields": {"nameSkin": title, "description": note, "lifes": lives, "speed": speed,
                                             "power": power, "coolDown": cool, "jumpHeight": jump,
                                             "moneyToUnlock": price, "stateUnlock": False, "minLevel": level,
                                             "hair": hair is not None, "isMan": man}}]})
        if hair:
            write("Skins/Players/%s_Hair.mat.json" % name, {"color": hair})
            write("Skins/Players/%s_Hair.tpl.json" % name, {
                "name": title + "Hair", "comment": "hair of the skin " + title + ", under the head's hair point",
                "children": [
                    mesh("Top", (0, 0.09, -0.01), (0.25, 0.12, 0.26), "Skins/Players/%s_Hair" % name, "Sphere"),
                    mesh("Back", (0, -0.02, -0.1), (0.2, 0.22, 0.08), "Skins/Players/%s_Hair" % name),
                    mesh("Tail", (0, -0.12, -0.16), (0.07, 0.18, 0.07), "Skins/Players/%s_Hair" % name, "Capsule"),
                ]})
    for name, (title, price, parts) in HATS.items():
        write("Hats/Players/%s.tpl.json" % name, {
            "name": name, "comment": "the hat " + title + ": its origin sits on the top of the head",
            "children": [mesh("Part%d" % i, pos, scale, HAT + colour, prim)
                         for i, (prim, pos, scale, colour) in enumerate(parts)]})
        write("Hats/Players/%s_data.tpl.json" % name, {
            "name": name + "_data", "components": [{"type": "HatData", "fields": {
                "nameSkin": title, "description": "", "moneyToUnlock": price, "stateUnlock": False}}]})


def figure(prefix, with_hat_point):
    """A 1.8 m figure of boxes: (children, body renderer ids, skin renderer ids)."""
    m0 = "Skins/Players/0"
    kids = [
        mesh("Legs", (0, 0.45, 0), (0.3, 0.9, 0.18), "Engine/LoadWorld/Materials/trousers"),
        mesh("Torso", (0, 1.16, 0), (0.38, 0.52, 0.22), m0, id=prefix + "torso"),
        mesh("ArmL", (-0.25, 1.1, 0), (0.1, 0.56, 0.11), m0, id=prefix + "armL"),
        mesh("ArmR", (0.25, 1.1, 0), (0.1, 0.56, 0.11), m0, id=prefix + "armR"),
        mesh("HandL", (-0.25, 0.78, 0), (0.09, 0.1, 0.09), m0 + "_", "Sphere", id=prefix + "handL"),
        mesh("HandR", (0.25, 0.78, 0), (0.09, 0.1, 0.09), m0 + "_", "Sphere", id=prefix + "handR"),
        mesh("Head", (0, 1.58, 0), (0.23, 0.25, 0.24), m0 + "_", "Sphere", id=prefix + "head"),
        mesh("ShoeL", (-0.08, 0.04, 0.04), (0.13, 0.08, 0.24), "Engine/LoadWorld/Materials/shoes"),
        mesh("ShoeR", (0.08, 0.04, 0.04), (0.13, 0.08, 0.24), "Engine/LoadWorld/Materials/shoes"),
    ]
    if with_hat_point:
        kids.append({"name": "PointHat", "id": prefix + "hat", "position": [0, 1.7, 0]})
    return kids


def shop_stages():
    full = figure("f_", True)
    stage = {"name": "CameraSkin", "comment": "the preview stage of one skin, far below the level: a camera, a lamp "
                                              "and three figures (upper body, legs, whole); the chosen one turns",
             "components": [{"type": "CameraSkin", "fields": {
                 "_Camera": {"ref": "camera"}, "_pointBody": {"ref": "pBody"}, "_pointLegs": {"ref": "pLegs"},
                 "_pointFull": {"ref": "pFull"}, "_MeshRendererBody": {"ref": "b_torso"},
                 "_MeshRendererLegs": {"ref": "l_legs"}, "_MeshRendererFull": {"ref": "f_torso"},
                 "_FullBody": [{"ref": "f_armL"}, {"ref": "f_armR"}, {"ref": "b_armL"}, {"ref": "b_armR"}],
                 "_FullSkin": [{"ref": "f_head"}, {"ref": "f_handL"}, {"ref": "f_handR"}, {"ref": "b_head"}],
                 "_pointHatFull": {"ref": "f_hat"}}},
                 {"type": "CameraSkinClass"}],
             "children": [
                 {"name": "Camera", "id": "camera", "position": [0, 1.05, 2.9], "rotation": [4, 180, 0],
                  "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.1,
                                                                 "farClipPlane": 6, "depth": -5,
                                                                 "backgroundColor": "#262C38"}}]},
                 {"name": "Lamp", "position": [1.2, 2.4, 2.2], "components": [
                     {"type": "Light", "fields": {"type": "Point", "color": "#FFE6C8", "intensity": 2.5, "range": 7,
                                                  "shadows": False}}]},
                 {"name": "Fill", "position": [-1.5, 1.2, 1.5], "components": [
                     {"type": "Light", "fields": {"type": "Point", "color": "#9AB0D8", "intensity": 1.0, "range": 6,
                                                  "shadows": False}}]},
                 {"name": "Floor", "position": [0, -0.02, 0], "scale": [1.6, 0.04, 1.6], "components": [
                     {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "materials": ["Materials/metal_dark"]}}]},
                 {"name": "Full", "id": "pFull", "children": full},
                 {"name": "Body", "id": "pBody", "active": False, "position": [0, -0.6, 0], "children": [
                     mesh("Torso", (0, 1.16, 0), (0.38, 0.52, 0.22), "Skins/Players/0", id="b_torso"),
                     mesh("ArmL", (-0.25, 1.1, 0), (0.1, 0.56, 0.11), "Skins/Players/0", id="b_armL"),
                     mesh("ArmR", (0.25, 1.1, 0), (0.1, 0.56, 0.11), "Skins/Players/0", id="b_armR"),
                     mesh("Head", (0, 1.58, 0), (0.23, 0.25, 0.24), "Skins/Players/0_", "Sphere", id="b_head")]},
                 {"name": "Legs", "id": "pLegs", "active": False, "children": [
                     mesh("Legs", (0, 0.45, 0), (0.3, 0.9, 0.18), "Skins/Players/0", id="l_legs")]},
             ]}
    write("Skins/UI/CameraSkin.tpl.json", stage)
    write("Skins/UI/CameraHat.tpl.json", {
        "name": "CameraHat", "comment": "the preview stage of one hat: the hat on a plain head, a camera, a lamp",
        "components": [{"type": "CameraHat", "fields": {"_Camera": {"ref": "camera"}, "_pointHat": {"ref": "point"}}},
                       {"type": "CameraSkinClass"}],
        "children": [
            {"name": "Camera", "id": "camera", "position": [0, 0.12, 0.75], "rotation": [12, 180, 0],
             "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.05, "farClipPlane": 3,
                                                            "depth": -5, "backgroundColor": "#262C38"}}]},
            {"name": "Lamp", "position": [0.6, 0.8, 0.8], "components": [
                {"type": "Light", "fields": {"type": "Point", "color": "#FFE6C8", "intensity": 2.2, "range": 4,
                                             "shadows": False}}]},
            mesh("Head", (0, -0.12, 0), (0.23, 0.25, 0.24), "Bots/Materials/b8afa3", "Sphere"),
            mesh("Neck", (0, -0.3, 0), (0.1, 0.12, 0.1), "Bots/Materials/b8afa3", "Cylinder"),
            {"name": "PointHat", "id": "point", "position": [0, 0.005, 0]},
        ]})


def shop_cell(name, cls, comment):
    return {"name": name, "layer": "UI", "comment": comment,
            "components": [m.rect(size=(150, 180)), {"type": "Image", "id": "bg", "fields": {"color": CELL}},
                           {"type": "Button", "fields": {"targetGraphic": {"ref": "bg"},
                                                          "pressedColor": [0.8, 0.8, 0.8, 1],
                                                          "onClick": [{"method": "_Click"}]}},
                           {"type": cls, "fields": {"_Text": {"ref": "price"}, "_ImageLock": {"ref": "lock"},
                                                    "_RawImage": {"ref": "preview"}, "_Frame": {"ref": "frame"}}}],
            "children": [
                {"name": "Frame", "id": "frame", "components": [m.fill(), m.image(COIN, False)], "children": [
                    {"name": "Inner", "components": [m.rect((0, 0), (1, 1), size=(-8, -8)), m.image(CELL_IN, False)]}]},
                {"name": "Preview", "id": "preview", "components": [
                    m.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -8), (134, 134)),
                    {"type": "RawImage", "fields": {"raycastTarget": False}}]},
                bar("Lock", (-8, -8), (34, 34), "#FFFFFF", amin=(1, 1), pivot=(1, 1), id="lock",
                    picture="Textures/UI/lock"),
                label_text("Price", "", (0, 4), (140, 30), font=22, color=COIN, id="price", amin=(0.5, 0),
                           pivot=(0.5, 0)),
            ]}


def shop_window(name, cls, fields, title, extra_buttons, comment):
    f = {"_content": {"ref": "content"}, "_ButtonBuy": {"ref": "buy"}, "_ButtonUse": {"ref": "use"},
         "_ImageHeroSelect": {"ref": "hero"}, "_TextPrice": {"ref": "priceText"}, "_TextDesk": {"ref": "desk"},
         "_TitleText": {"ref": "title"}, "_BuyText": {"ref": "buyLabel"}, "_UseText": {"ref": "useLabel"},
         "_MoneyText": {"ref": "money"}}
    f.update(fields)
    return m.canvas(name, [{"type": cls, "fields": f}], [
        bar("Panel", (0, 0), (1180, 680), m.PANEL, children=[
            label_text("Title", title, (24, -12), (600, 56), font=36, color=m.ACCENT, align="middleLeft",
                       id="title", amin=(0, 1), pivot=(0, 1)),
            label_text("Money", "", (-100, -12), (300, 56), font=30, color=COIN, align="middleRight", id="money",
                       amin=(1, 1), pivot=(1, 1)),
            m.button("CloseShop" if cls == "SkinsShop" else "CloseHats", "X", "self", "_Close", (-16, -16), (56, 56),
                     color="#5A2D2D", amin=(1, 1), pivot=(1, 1), font=30),
            grid_list("List", "list", "content", (24, -84), (660, 572), cell=(150, 180), amin=(0, 1), pivot=(0, 1)),
            bar("Selected", (-24, -84), (446, 572), "#1A2029", amin=(1, 1), pivot=(1, 1), children=[
                {"name": "Hero", "id": "hero", "components": [
                    m.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -12), (260, 260)),
                    {"type": "RawImage", "fields": {"raycastTarget": False}}]},
                label_text("PriceText", "", (0, -280), (420, 40), font=28, color=COIN, id="priceText", amin=(0.5, 1),
                           pivot=(0.5, 1)),
                label_text("Desk", "", (24, -326), (398, 160), font=22, align="upperLeft", id="desk", amin=(0, 1),
                           pivot=(0, 1)),
                m.button("BuyShop" if cls == "SkinsShop" else "BuyHat", "Buy", "self", "_BuySkin" if cls == "SkinsShop" else "_BuyHat",
                         (0, 16), (300, 64), color=BUY, amin=(0.5, 0), pivot=(0.5, 0), id="buy", label_id="buyLabel"),
                m.button("UseShop" if cls == "SkinsShop" else "UseHat", "Use", "self", "_UseSelectSkin", (0, 16),
                         (300, 64), color=SELL, amin=(0.5, 0), pivot=(0.5, 0), id="use", label_id="useLabel"),
            ]),
        ] + extra_buttons),
    ], order=35 if cls == "SkinsShop" else 40, comment=comment)


def shops():
    write("Skins/UI/PanelSkinItem.tpl.json", shop_cell("PanelSkinItem", "PanelSkinItem",
                                                       "one skin of the shop: its live preview, price and lock"))
    write("Skins/UI/CanvasHatsItem.tpl.json", shop_cell("CanvasHatsItem", "CanvasHatsItem",
                                                        "one hat of the shop: its live preview, price and lock"))
    write("Skins/UI/PanelSkinItemNull.tpl.json", {"name": "PanelSkinItemNull", "layer": "UI",
                                                  "comment": "an empty cell after the last entry",
                                                  "components": [m.rect(size=(150, 180))]})
    write("Skins/UI/PanelSkins.tpl.json", shop_window(
        "PanelSkins", "SkinsShop", {"_HatsText": {"ref": "hatsLabel"}}, "Shop", [
            m.button("Hats", "Hats", "self", "_OpenHats", (-100, -12), (150, 56), amin=(1, 1), pivot=(1, 0.5),
                     label_id="hatsLabel")],
        "the skins shop: a turning preview of every skin, its statistics; Buy, Use, and the hats shop"))
    # The coins counter moves left of the Hats button in the skins shop.
    sk = json.loads(WRITTEN["Skins/UI/PanelSkins.tpl.json"])
    panel = sk["children"][1]
    for c in panel["children"]:
        if c["name"] == "Money":
            c["components"][0]["fields"]["anchoredPosition"] = [-270, -12]
        if c["name"] == "Hats":
            c["components"][0]["fields"].update({"anchoredPosition": [-92, -12], "pivot": [1, 1], "sizeDelta": [150, 56]})
    write("Skins/UI/PanelSkins.tpl.json", sk)
    write("Skins/UI/CanvasHats.tpl.json", shop_window(
        "CanvasHats", "CanvasHats", {}, "Hats", [],
        "the hats shop: every hat on a plain head, turning; Buy, then Use to wear it"))
    write("Services/SkinsMirror.tpl.json", {
        "name": "SkinsMirror",
        "comment": "a tall mirror in a wooden frame; walking into the 2 x 2 x 2 volume in front (local +Z) opens "
                   "the skins shop",
        "children": [
            mesh("Frame", (0, 1.0, 0), (1.0, 2.0, 0.08), "Materials/planks"),
            mesh("Glass", (0, 1.0, 0.045), (0.86, 1.86, 0.01), "Materials/glass"),
            mesh("FootL", (-0.4, 0.03, 0), (0.12, 0.06, 0.5), "Materials/planks"),
            mesh("FootR", (0.4, 0.03, 0), (0.12, 0.06, 0.5), "Materials/planks"),
            {"name": "Solid", "position": [0, 1, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [1.0, 2.0, 0.1]}}]},
            {"name": "ShopTrigger", "layer": "Ignore Raycast", "position": [0, 1, 1.1], "components": [
                {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": True}},
                {"type": "ShopTrigger", "fields": {"_path": "Skins/Players/", "_SetupFull": True}}]},
        ]})


# --- the weapon upgrade screen ----------------------------------------------------------------

def upgrade_screen():
    rows = [("Damage", "_Damage", "_Damage_Price", "_imgDamage", "_upgradeDamage", "Damage"),
            ("Magazine", "_Magazine", "_Magazine_Price", "_imgMagazinCount", "_upgradeMagazinCount", "Magazine"),
            ("Critical", "_Critical", "_Critical_Price", "_imgCritical", "_upgradeCritical", "Critical damage"),
            ("FireRate", "_SpeedShoot", "_SpeedShoot_Price", "_imgSpeedShoot", "_upgradeSpeedShoot", "Fire rate"),
            ("Reload", "_SpeedReload", "_SpeedReload_Price", "_imgSpeedReload", "_upgradeSpeedReload", "Reload speed")]
    fields = {"_CameraWeapon": {"ref": "camera"}, "_RawImage": {"ref": "preview"}, "_PointRender": {"ref": "point"},
              "_TitleText": {"ref": "title"}, "_NameText": {"ref": "name"}, "_MoneyText": {"ref": "money"},
              "_Labels": []}
    row_nodes = []
    for i, (key, value, price, pips, method, caption) in enumerate(rows):
        k = key.lower()
        fields[value] = {"ref": k + "Value"}
        fields[price] = {"ref": k + "Price"}
        fields[pips] = [{"ref": "%sPip%d" % (k, j)} for j in range(3)]
        fields["_Labels"].append({"ref": k + "Label"})
        y = -20 - i * 96
        row_nodes.append(bar("Row" + key, (0, y), (560, 84), CELL, amin=(0.5, 1), pivot=(0.5, 1), children=[
            label_text("Label", caption, (16, 0), (200, 70), font=24, align="middleLeft", id=k + "Label",
                       amin=(0, 0.5), pivot=(0, 0.5)),
            label_text("Value", "", (220, 0), (96, 70), font=28, color=m.TEXT, id=k + "Value", amin=(0, 0.5),
                       pivot=(0, 0.5)),
        ] + [bar("Pip%d" % j, (326 + j * 30, 0), (22, 22), "#A1A1A1", amin=(0, 0.5), pivot=(0, 0.5),
                 id="%sPip%d" % (k, j)) for j in range(3)] + [
            label_text("Price", "", (-84, 0), (96, 70), font=26, color=COIN, align="middleRight", id=k + "Price",
                       amin=(1, 0.5), pivot=(1, 0.5)),
            m.button("Upgrade" + key, "+", "self", method, (-12, 0), (64, 60), color=BUY, amin=(1, 0.5),
                     pivot=(1, 0.5), font=34),
        ]))
    t = m.canvas("WeaponUpdate", [{"type": "WeaponUpdate", "fields": fields}], [
        bar("Panel", (0, 0), (1120, 640), m.PANEL, children=[
            label_text("Title", "Upgrade weapon", (24, -12), (600, 56), font=36, color=m.ACCENT, align="middleLeft",
                       id="title", amin=(0, 1), pivot=(0, 1)),
            label_text("Money", "", (-100, -12), (300, 56), font=30, color=COIN, align="middleRight", id="money",
                       amin=(1, 1), pivot=(1, 1)),
            m.button("CloseUpgrade", "X", "self", "_Close", (-16, -16), (56, 56), color="#5A2D2D", amin=(1, 1),
                     pivot=(1, 1), font=30),
            bar("Stage", (24, -84), (456, 532), "#1A2029", amin=(0, 1), pivot=(0, 1), children=[
                {"name": "Preview", "id": "preview", "components": [
                    m.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -12), (432, 432)),
                    {"type": "RawImage", "fields": {"raycastTarget": False}}]},
                label_text("Name", "", (0, 16), (420, 50), font=30, color=m.TEXT, id="name", amin=(0.5, 0),
                           pivot=(0.5, 0)),
            ]),
            bar("Rows", (-24, -84), (592, 532), "#1A2029", amin=(1, 1), pivot=(1, 1), children=row_nodes),
        ]),
        {"name": "WeaponStage", "layer": "Default", "position": [0, -2000, 0], "comment": "where the weapon turns, "
         "far below the level, filmed by its own camera", "children": [
            {"name": "Camera", "id": "camera", "position": [0, 0.18, -1.7], "rotation": [6, 0, 0], "components": [
                {"type": "Camera", "fields": {"fieldOfView": 32, "nearClipPlane": 0.1, "farClipPlane": 5, "depth": -5,
                                               "backgroundColor": "#1A2029"}}]},
            {"name": "Lamp", "position": [0.8, 1.2, -1.2], "components": [
                {"type": "Light", "fields": {"type": "Point", "color": "#FFE6C8", "intensity": 2.4, "range": 5,
                                             "shadows": False}}]},
            {"name": "Fill", "position": [-1.0, 0.3, -0.8], "components": [
                {"type": "Light", "fields": {"type": "Point", "color": "#9AB0D8", "intensity": 1.2, "range": 4,
                                             "shadows": False}}]},
            {"name": "PointRender", "id": "point", "position": [0, 0, 0]},
        ]},
    ], order=42, comment="the weapon upgrade screen: the weapon turning, five statistics with three levels each, "
                         "the price of the next level and a buy button per row; X or Escape closes and saves")
    write("Engine/Backpack/WeaponUpdate.tpl.json", t)


def check_or_write(check):
    return m.check_or_write(WRITTEN, check, "tools/shops/make_shops.py")


def trader_booth(name, comment, volume_at, volume_size):
    """A trader figure behind a counter, facing +Z; walking into its EnterTrader volume opens the trader window."""
    skin = "Bots/Materials/e0b090"
    coat = "Bots/Materials/4a3020"
    return {
        "name": name,
        "comment": comment,
        "children": [
            mesh("Counter", (0, 0.5, 0.2), (2.0, 1.0, 0.6), "Materials/planks"),
            mesh("CounterTop", (0, 1.02, 0.2), (2.1, 0.05, 0.7), "Materials/metal_dark"),
            mesh("Legs", (0, 0.42, -0.4), (0.36, 0.84, 0.22), "Engine/LoadWorld/Materials/trousers"),
            mesh("Body", (0, 1.15, -0.4), (0.44, 0.62, 0.26), coat),
            mesh("ArmL", (-0.27, 1.12, -0.3), (0.1, 0.56, 0.11), coat, rot=(-20, 0, 0)),
            mesh("ArmR", (0.27, 1.12, -0.3), (0.1, 0.56, 0.11), coat, rot=(-20, 0, 0)),
            mesh("Neck", (0, 1.5, -0.4), (0.1, 0.08, 0.1), skin, "Cylinder"),
            mesh("Head", (0, 1.64, -0.4), (0.22, 0.25, 0.23), skin, "Sphere"),
            mesh("Cap", (0, 1.76, -0.4), (0.24, 0.05, 0.24), "Bots/Materials/2e4f7a", "Cylinder"),
            mesh("Brim", (0, 1.74, -0.28), (0.22, 0.015, 0.1), "Bots/Materials/2e4f7a"),
            mesh("Lamp", (0.7, 1.2, 0.2), (0.12, 0.3, 0.12), "Materials/lantern_glass", "Cylinder"),
            {"name": "Blocker", "position": [0, 1, 0.2], "components": [
                {"type": "BoxCollider", "fields": {"size": [2.0, 2.0, 0.6]}}]},
            {"name": "EnterTrader", "layer": "Ignore Raycast", "position": list(volume_at), "components": [
                {"type": "BoxCollider", "fields": {"size": list(volume_size), "isTrigger": True}},
                {"type": "EnterTrader"}]},
        ]}


def main():
    trader()
    world_pieces()
    rewards()
    skins_and_hats()
    shop_stages()
    shops()
    upgrade_screen()
    return check_or_write("--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
