/*
 * Gives each catalogue item its own type, while what happens on use sits in the kind it derives
 * from. A class here adds at most a constructor that hands its numbers or weapon type to the kind,
 * which keeps them in const members for the item's whole life. The backpack action and the
 * description then read those members, so balancing an item means changing its constructor
 * arguments and nothing else in the class.
 */
#pragma once
// Every item of the catalogue as a class of its own name. The numbers each one
// gives its kind (food and water points, speed boosts, melee damage) are the
// items' own; prices, pick-up counts and the rest are on their templates
// (docs/items.md). "coin" and the crate are in coin.h and box.h; "cash_doll"
// has a template but no class of its own.
#include "game/items/catalogue/kinds.h"

namespace game {

// --- Firearms (a firearm is taken in hand with its firing panel)
class glock_17 : public FirearmItem {
  // Needs no numbers: FirearmItem takes the weapon in hand, opens the firing panel and returns the
  // backpack count without consuming a unit.
  HL_COMPONENT(glock_17, FirearmItem)
};
class deagle : public FirearmItem {
  HL_COMPONENT(deagle, FirearmItem)
};
class tmpsmg : public FirearmItem {
  HL_COMPONENT(tmpsmg, FirearmItem)
};
class tmpsmgmod : public FirearmItem {
  HL_COMPONENT(tmpsmgmod, FirearmItem)
};
class mp5 : public FirearmItem {
  HL_COMPONENT(mp5, FirearmItem)
};
class wepsmg : public FirearmItem {
  HL_COMPONENT(wepsmg, FirearmItem)
};
class sawed_gun : public FirearmItem {
  HL_COMPONENT(sawed_gun, FirearmItem)
};
class ak47 : public FirearmItem {
  HL_COMPONENT(ak47, FirearmItem)
};
class famas : public FirearmItem {
  HL_COMPONENT(famas, FirearmItem)
};

// --- Sniper rifles
class sniper0 : public SniperItem {
  // SniperItem builds on the firearm action, so a rifle gets the firing panel first and the sniper
  // panel after it.
  HL_COMPONENT(sniper0, SniperItem)
};
class sniper1 : public SniperItem {
  HL_COMPONENT(sniper1, SniperItem)
};
class sniper2 : public SniperItem {
  HL_COMPONENT(sniper2, SniperItem)
};

// --- Ammunition
class ammo_pistols : public AmmoItem {
  HL_COMPONENT(ammo_pistols, AmmoItem)
 public:
  // The kind stores this pointer, not a copy of the text, so the argument must outlive the item,
  // as a string literal does. The type selects the description; the speed boost is the same for
  // all five ammunition classes.
  ammo_pistols() : AmmoItem("pistols") {}
};
class ammo_smgs : public AmmoItem {
  HL_COMPONENT(ammo_smgs, AmmoItem)
 public:
  ammo_smgs() : AmmoItem("smgs") {}
};
class ammo_shotguns : public AmmoItem {
  HL_COMPONENT(ammo_shotguns, AmmoItem)
 public:
  ammo_shotguns() : AmmoItem("shotguns") {}
};
class ammo_assaults : public AmmoItem {
  HL_COMPONENT(ammo_assaults, AmmoItem)
 public:
  ammo_assaults() : AmmoItem("assaults") {}
};
class ammo_snipers : public AmmoItem {
  HL_COMPONENT(ammo_snipers, AmmoItem)
 public:
  ammo_snipers() : AmmoItem("snipers") {}
};

// --- Food
class apple : public FoodItem {
  HL_COMPONENT(apple, FoodItem)
 public:
  // With one argument the boost time stays 0, so eating gives food points alone and the
  // description mentions hunger but not speed.
  apple() : FoodItem(2) {}
};
class applecore : public FoodItem {
  HL_COMPONENT(applecore, FoodItem)
 public:
  applecore() : FoodItem(1) {}
};
class banana : public FoodItem {
  HL_COMPONENT(banana, FoodItem)
 public:
  banana() : FoodItem(4) {}
};
class burger01 : public FoodItem {
  HL_COMPONENT(burger01, FoodItem)
 public:
  // The largest food value here; the total is still capped, so eating it at 90 gives 100, not 102.
  burger01() : FoodItem(12) {}
};
class food_cookie0 : public FoodItem {
  HL_COMPONENT(food_cookie0, FoodItem)
 public:
  food_cookie0() : FoodItem(8) {}
};
class food_cookie1 : public FoodItem {
  HL_COMPONENT(food_cookie1, FoodItem)
 public:
  food_cookie1() : FoodItem(10) {}
};
class hotdog01 : public FoodItem {
  HL_COMPONENT(hotdog01, FoodItem)
 public:
  hotdog01() : FoodItem(8) {}
};
class raspberries01 : public FoodItem {
  HL_COMPONENT(raspberries01, FoodItem)
 public:
  raspberries01() : FoodItem(2) {}
};
class sandwich01 : public FoodItem {
  HL_COMPONENT(sandwich01, FoodItem)
 public:
  sandwich01() : FoodItem(10) {}
};
class chocolateBar01 : public FoodItem {
  HL_COMPONENT(chocolateBar01, FoodItem)
 public:
  // The one food here with a boost: 2 m/s for 14 s on top of 8 food points. A boost time above 0
  // also puts the speed text in front of the hunger text.
  chocolateBar01() : FoodItem(8, 2.f, 14.f) {}
};

// --- Drinks
class cupCola01 : public DrinkItem {
  HL_COMPONENT(cupCola01, DrinkItem)
 public:
  // Drinks have no default boost, so all three numbers must be given: water points, m/s and
  // seconds. At 92 water, these 13 points stop at 100.
  cupCola01() : DrinkItem(13, 2.f, 14.f) {}
};
class drinkSmall : public DrinkItem {
  HL_COMPONENT(drinkSmall, DrinkItem)
 public:
  // Shares its numbers with the three plain energy drinks, a weaker but longer boost than the
  // cola's: 1 m/s for 20 s against 2 m/s for 14 s.
  drinkSmall() : DrinkItem(10, 1.f, 20.f) {}
};
class energy_drink0 : public DrinkItem {
  HL_COMPONENT(energy_drink0, DrinkItem)
 public:
  energy_drink0() : DrinkItem(10, 1.f, 20.f) {}
};
class energy_drink1 : public DrinkItem {
  HL_COMPONENT(energy_drink1, DrinkItem)
 public:
  energy_drink1() : DrinkItem(10, 1.f, 20.f) {}
};
class energy_drink2 : public DrinkItem {
  HL_COMPONENT(energy_drink2, DrinkItem)
 public:
  energy_drink2() : DrinkItem(10, 1.f, 20.f) {}
};
class energy_drink0plus : public DrinkItem {
  HL_COMPONENT(energy_drink0plus, DrinkItem)
 public:
  // The plus drinks beat the plain ones on all three numbers: 14 water against 10, 1.3 m/s against
  // 1, and 25 s against 20.
  energy_drink0plus() : DrinkItem(14, 1.3f, 25.f) {}
};
class energy_drink1plus : public DrinkItem {
  HL_COMPONENT(energy_drink1plus, DrinkItem)
 public:
  energy_drink1plus() : DrinkItem(14, 1.3f, 25.f) {}
};
class energy_drink2plus : public DrinkItem {
  HL_COMPONENT(energy_drink2plus, DrinkItem)
 public:
  energy_drink2plus() : DrinkItem(14, 1.3f, 25.f) {}
};

// --- The medkit
class first_aid_box : public MedkitItem {
  // The amount healed is the kind's constant kHeal, so there is nothing to pass: 70 health becomes
  // 100, as 110 is capped.
  HL_COMPONENT(first_aid_box, MedkitItem)
};

// --- Melee weapons
class axe : public MeleeItem {
  HL_COMPONENT(axe, MeleeItem)
 public:
  // MeleeItem passes this damage to _SetTool when the axe is taken in hand. The crate does not
  // read it: box::_Action asks PlayerUpgrades for the strength of a blow.
  axe() : MeleeItem(40) {}
};
class machete : public MeleeItem {
  HL_COMPONENT(machete, MeleeItem)
 public:
  // Ten points more damage than the axe, but the crate accepts only a held tool named "axe".
  machete() : MeleeItem(50) {}
};

// --- Tools, keys, cards and the van's parts
class hammer : public ToolItem {
  // ToolItem takes these in hand with a damage of 0 and creates no panel, unlike the melee
  // weapons.
  HL_COMPONENT(hammer, ToolItem)
};
class key_black : public ToolItem {
  HL_COMPONENT(key_black, ToolItem)
};
class key_blue : public ToolItem {
  HL_COMPONENT(key_blue, ToolItem)
};
class key_green : public ToolItem {
  HL_COMPONENT(key_green, ToolItem)
};
class key_orange : public ToolItem {
  HL_COMPONENT(key_orange, ToolItem)
};
class key_yellow : public ToolItem {
  HL_COMPONENT(key_yellow, ToolItem)
};
class key_car0 : public ToolItem {
  HL_COMPONENT(key_car0, ToolItem)
};
class card_red : public ToolItem {
  HL_COMPONENT(card_red, ToolItem)
};
class card_yellow : public ToolItem {
  HL_COMPONENT(card_yellow, ToolItem)
};
class fuelCanister : public ToolItem {
  HL_COMPONENT(fuelCanister, ToolItem)
};
class wheel : public ToolItem {
  HL_COMPONENT(wheel, ToolItem)
};

// --- Binoculars
class binokol : public BinocularsItem {
  // Using it again while the held tool still has a panel does not create a second one.
  HL_COMPONENT(binokol, BinocularsItem)
};

// --- Collectibles (no use of their own)
class conductive_wire : public Objects {
  // These derive straight from Objects, so no kind's action or description applies and they keep
  // whatever the base class does.
  HL_COMPONENT(conductive_wire, Objects)
};
class electrical_tape : public Objects {
  HL_COMPONENT(electrical_tape, Objects)
};
class bookred : public Objects {
  HL_COMPONENT(bookred, Objects)
};
class bread : public Objects {
  HL_COMPONENT(bread, Objects)
};
class briefcase : public Objects {
  HL_COMPONENT(briefcase, Objects)
};
class football : public Objects {
  HL_COMPONENT(football, Objects)
};
class lampRoundTable : public Objects {
  HL_COMPONENT(lampRoundTable, Objects)
};
class mushroom : public Objects {
  HL_COMPONENT(mushroom, Objects)
};
class oldphone : public Objects {
  HL_COMPONENT(oldphone, Objects)
};
class pan : public Objects {
  HL_COMPONENT(pan, Objects)
};
class radio : public Objects {
  HL_COMPONENT(radio, Objects)
};
class toaster : public Objects {
  HL_COMPONENT(toaster, Objects)
};
class tv : public Objects {
  HL_COMPONENT(tv, Objects)
};

/// Registers the kinds and every catalogue class (idempotent).
void registerCatalogue();

}  // namespace game
