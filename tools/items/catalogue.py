#!/usr/bin/env python3
"""The item catalogue in one table: writes every item template
assets/Objects/<name>.tpl.json and the table of docs/items.md from it.

    tools/items/catalogue.py BOUNDS.jsonl       # write
    tools/items/catalogue.py BOUNDS.jsonl --check

BOUNDS.jsonl is `build/hollow_icons assets Objects --bounds` (the colliders
are fitted to the models). Prices are in money units: one coin is 50.
"""
import json, sys, os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')

# name: (class kind, count per pick-up, price, triggerOn, backPackUse, _Trade, note)
F, T = False, True
CATALOGUE = [
    # firearms
    ("glock_17", "firearm", 1, 600, F, T, T, "pistol"),
    ("deagle", "firearm", 1, 900, F, T, T, "heavy pistol"),
    ("tmpsmg", "firearm", 1, 1000, F, T, T, "machine pistol"),
    ("tmpsmgmod", "firearm", 1, 1400, F, T, T, "machine pistol, silenced"),
    ("mp5", "firearm", 1, 1200, F, T, T, "submachine gun"),
    ("wepsmg", "firearm", 1, 1300, F, T, T, "submachine gun"),
    ("sawed_gun", "firearm", 1, 800, F, T, T, "sawn-off shotgun"),
    ("ak47", "firearm", 1, 1800, F, T, T, "assault rifle"),
    ("famas", "firearm", 1, 2000, F, T, T, "assault rifle"),
    ("sniper0", "sniper", 1, 2200, F, T, T, "bolt-action rifle"),
    ("sniper1", "sniper", 1, 2800, F, T, T, "tactical rifle"),
    ("sniper2", "sniper", 1, 3500, F, T, T, "anti-materiel rifle"),
    # ammunition: walked over to pick up; a box holds several rounds
    ("ammo_pistols", "ammo", 12, 100, T, F, T, "pistol rounds"),
    ("ammo_smgs", "ammo", 30, 150, T, F, T, "smg rounds"),
    ("ammo_shotguns", "ammo", 8, 150, T, F, T, "shotgun shells"),
    ("ammo_assaults", "ammo", 30, 200, T, F, T, "rifle rounds"),
    ("ammo_snipers", "ammo", 5, 250, T, F, T, "sniper rounds"),
    # food
    ("apple", "eat", 1, 20, F, T, T, "food +2"),
    ("applecore", "eat", 1, 5, F, T, T, "food +1"),
    ("banana", "eat", 1, 30, F, T, T, "food +4"),
    ("burger01", "eat", 1, 100, F, T, T, "food +12"),
    ("food_cookie0", "eat", 1, 60, F, T, T, "food +8"),
    ("food_cookie1", "eat", 1, 70, F, T, T, "food +10"),
    ("hotdog01", "eat", 1, 70, F, T, T, "food +8"),
    ("raspberries01", "eat", 3, 40, F, T, T, "food +2 each, a tray of three"),
    ("sandwich01", "eat", 1, 80, F, T, T, "food +10"),
    ("chocolateBar01", "eat", 1, 90, F, T, T, "food +8, speed boost"),
    # drinks
    ("cupCola01", "drink", 1, 100, F, T, T, "water +13, boost"),
    ("drinkSmall", "drink", 1, 50, F, T, T, "water +10, boost"),
    ("energy_drink0", "drink", 1, 80, F, T, T, "water +10, boost"),
    ("energy_drink1", "drink", 1, 80, F, T, T, "water +10, boost"),
    ("energy_drink2", "drink", 1, 80, F, T, T, "water +10, boost"),
    ("energy_drink0plus", "drink", 1, 120, F, T, T, "water +14, long boost"),
    ("energy_drink1plus", "drink", 1, 120, F, T, T, "water +14, long boost"),
    ("energy_drink2plus", "drink", 1, 120, F, T, T, "water +14, long boost"),
    ("first_aid_box", "medkit", 1, 150, F, T, T, "health +40"),
    # melee and tools
    ("axe", "melee", 1, 400, F, T, T, "melee 40; breaks crates"),
    ("machete", "melee", 1, 500, F, T, T, "melee 50"),
    ("hammer", "tool", 1, 150, F, T, T, "tool"),
    ("binokol", "binoculars", 1, 300, F, T, T, "binoculars"),
    # mission items: the trader neither buys nor prices them
    ("key_black", "tool", 1, 0, F, T, F, "key"),
    ("key_blue", "tool", 1, 0, F, T, F, "key"),
    ("key_green", "tool", 1, 0, F, T, F, "key"),
    ("key_orange", "tool", 1, 0, F, T, F, "key"),
    ("key_yellow", "tool", 1, 0, F, T, F, "key"),
    ("key_car0", "tool", 1, 0, F, T, F, "car key"),
    ("card_red", "tool", 1, 0, F, T, F, "access card"),
    ("card_yellow", "tool", 1, 0, F, T, F, "access card"),
    ("fuelCanister", "tool", 1, 0, F, T, F, "fuel for the van"),
    ("wheel", "tool", 1, 0, F, T, F, "the van's spare wheel"),
    ("conductive_wire", "collectible", 1, 0, F, F, F, "mends the bunker cable"),
    ("electrical_tape", "collectible", 1, 0, F, F, F, "mends the bunker cable"),
    # things the trader buys
    ("bookred", "collectible", 1, 40, F, F, T, "to sell"),
    ("bread", "collectible", 1, 40, F, F, T, "to sell"),
    ("briefcase", "collectible", 1, 150, F, F, T, "to sell"),
    ("football", "collectible", 1, 60, F, F, T, "to sell"),
    ("lampRoundTable", "collectible", 1, 100, F, F, T, "to sell"),
    ("mushroom", "collectible", 1, 20, F, F, T, "to sell"),
    ("oldphone", "collectible", 1, 120, F, F, T, "to sell"),
    ("pan", "collectible", 1, 60, F, F, T, "to sell"),
    ("radio", "collectible", 1, 150, F, F, T, "to sell"),
    ("toaster", "collectible", 1, 120, F, F, T, "to sell"),
    ("tv", "collectible", 1, 250, F, F, T, "to sell"),
    # money
    ("coin", "money", 1, 50, T, F, F, "+50 money on pick-up, not kept"),
    ("cash_doll", "money", 1, 50, F, F, F, "only in containers: 50 money a unit; no class of its own"),
]

# Firearms: magazine, seconds between shots, reload seconds, ammunition type,
# damage, muzzle height above the template's origin.
WEAPONS = {
    "glock_17": (17, 0.25, 1.4, "pistols", 12, 0.125),
    "deagle": (7, 0.45, 1.8, "pistols", 30, 0.135),
    "tmpsmg": (30, 0.08, 2.0, "smgs", 8, 0.195),
    "tmpsmgmod": (30, 0.07, 1.8, "smgs", 10, 0.195),
    "mp5": (30, 0.09, 2.2, "smgs", 10, 0.2),
    "wepsmg": (25, 0.08, 2.0, "smgs", 11, 0.205),
    "sawed_gun": (2, 0.3, 2.5, "shotguns", 45, 0.16),
    "ak47": (30, 0.12, 2.5, "assaults", 16, 0.215),
    "famas": (25, 0.1, 2.6, "assaults", 15, 0.21),
    "sniper0": (5, 1.2, 3.0, "snipers", 60, 0.2),
    "sniper1": (7, 1.0, 3.2, "snipers", 70, 0.21),
    "sniper2": (5, 1.5, 3.8, "snipers", 100, 0.21),
}

KIND_TITLE = {"firearm": "firearm", "sniper": "sniper", "ammo": "ammo", "eat": "eat", "drink": "drink",
              "medkit": "medkit", "melee": "melee", "tool": "tool", "binoculars": "binoculars",
              "collectible": "collectible", "money": "money"}

SOLID_MIN = 0.15   # smallest side of the solid box, so a small item can still be aimed at and tapped
TRIGGER_PAD = 0.1  # the trigger volume reaches this much past the solid box on every side
COIN_TRIGGER_PAD = 0.3


def r(v):
    return round(v, 3)


def template(name, kind, count, price, trigger, use, trade, bounds):
    lo, hi = bounds["min"], bounds["max"]
    centre = [r((a + b) / 2) for a, b in zip(lo, hi)]
    size = [r(max(b - a, SOLID_MIN)) for a, b in zip(lo, hi)]
    pad = COIN_TRIGGER_PAD if trigger else TRIGGER_PAD
    tsize = [r(s + 2 * pad) for s in size]
    fields = {"_MeshRenderer": {"ref": "renderer"}, "_Ico": "Icons/Objects/" + name, "_Name": name,
              "_Count": count, "triggerOn": trigger, "backPackUse": use, "price": price, "_Trade": trade}
    cls = "Objects" if name == "cash_doll" else name
    comps = [
        {"type": "MeshRenderer", "id": "renderer", "fields": {"model": "Objects/" + name}},
        {"type": "BoxCollider", "fields": {"size": size, "center": centre}},
        {"type": "BoxCollider", "fields": {"size": tsize, "center": centre, "isTrigger": True}},
        {"type": cls, "fields": fields},
    ]
    node = {"name": name, "layer": "Default"}
    children = []
    if name in WEAPONS:
        mag, interval, reload, ammo, damage, muzzle = WEAPONS[name]
        comps.append({"type": "Weapons", "fields": {
            "_magazinCount": mag, "_speedShoot": interval, "_timeReload": reload, "_typeAmmo": ammo,
            "_Damage": damage, "_PointFire": {"ref": "fire"}, "_PointDamage": {"ref": "sight"},
            "_PointSpeed": {"ref": "barrelEnd"}, "_PointCrit": {"ref": "underBarrel"},
            "_IcoWeapon": "Icons/Objects/" + name}})
        length = hi[0] - lo[0]
        children.append({"name": "FirePoint", "id": "fire", "position": [r(hi[0]), muzzle, 0]})
        # Where bought upgrades bolt on: a sight on top, a silencer on the
        # muzzle, a laser under the barrel.
        children.append({"name": "PointDamage", "id": "sight", "position": [r(lo[0] + length * 0.55), r(hi[1]), 0]})
        children.append({"name": "PointSpeed", "id": "barrelEnd", "position": [r(hi[0]), muzzle, 0]})
        children.append({"name": "PointCrit", "id": "underBarrel",
                         "position": [r(lo[0] + length * 0.75), r(muzzle - 0.035), 0]})
    node["components"] = comps
    if children:
        node["children"] = children
    return node


def dump_template(node, comment):
    out = ['{"name": %s, "layer": "Default",' % json.dumps(node["name"]),
           ' "comment": %s,' % json.dumps(comment), ' "components": [']
    out.append(',\n'.join('  ' + json.dumps(c) for c in node["components"]))
    out.append(' ]' + (',' if "children" in node else '}'))
    if "children" in node:
        out.append(' "children": [' + ', '.join(json.dumps(c) for c in node["children"]) + ']}')
    return '\n'.join(out) + '\n'


def doc_table():
    lines = ["| item | kind | per pick-up | price (money) | price (coins) | walk-in pick-up | Use button | trader buys | notes |",
             "|---|---|---|---|---|---|---|---|---|"]
    yes = lambda b: "yes" if b else "—"
    for name, kind, count, price, trigger, use, trade, note in CATALOGUE:
        coins = ("%g" % (price / 50)) if price else "—"
        lines.append("| %s | %s | %d | %d | %s | %s | %s | %s | %s |" % (
            name, KIND_TITLE[kind], count, price, coins, yes(trigger), yes(use), yes(trade), note))
    return '\n'.join(lines) + '\n'


def weapon_table():
    lines = ["| weapon | ammunition | magazine | s between shots | reload s | damage | damage per second |",
             "|---|---|---|---|---|---|---|"]
    for name, (mag, interval, reload, ammo, damage, _) in WEAPONS.items():
        lines.append("| %s | %s | %d | %g | %g | %d | %d |" % (name, ammo, mag, interval, reload, damage,
                                                          round(damage / interval)))
    return '\n'.join(lines) + '\n'


def replace_between(text, marker, body):
    opening, closing = '<!-- %s -->\n' % marker, '<!-- /%s -->' % marker
    start, end = text.index(opening) + len(opening), text.index(closing)
    return text[:start] + body + text[end:]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    check = '--check' in sys.argv
    bounds = {}
    for line in open(sys.argv[1]):
        b = json.loads(line)
        bounds[b["name"]] = b
    wanted = {}
    for name, kind, count, price, trigger, use, trade, note in CATALOGUE:
        if name not in bounds:
            print("no model for", name)
            return 1
        comment = json.load(open(os.path.join(ROOT, 'assets/Objects', name + '.model.json')))["comment"]
        wanted[os.path.join(ROOT, 'assets/Objects', name + '.tpl.json')] = dump_template(
            template(name, kind, count, price, trigger, use, trade, bounds[name]), comment)
    doc = os.path.join(ROOT, 'docs/items.md')
    text = open(doc).read()
    text = replace_between(text, 'catalogue', doc_table())
    wanted[doc] = replace_between(text, 'weapons', weapon_table())
    differ = 0
    for path, content in wanted.items():
        old = open(path).read() if os.path.exists(path) else None
        if old != content:
            differ += 1
            if check:
                print("differs:", os.path.relpath(path, ROOT))
            else:
                open(path, 'w').write(content)
    print(("%d file(s) differ" if check else "wrote %d file(s)") % differ)
    return 1 if check and differ else 0


if __name__ == '__main__':
    sys.exit(main())
