#pragma once
// What the kinds of items do when used from the backpack. Each catalogue
// item is a class of its own name deriving from one of these, with its
// numbers given to the kind's constructor (items.h).
#include <cstdint>
#include <string>

#include "game/items/objects.h"

namespace game {

/// Food: raises the food level (at most 100), "changeFood", the eating
/// sound at the world origin, then consumes one. Some food also boosts the
/// walking speed.
class FoodItem : public Objects {
  HL_COMPONENT(FoodItem, Objects)
 public:
  const std::int32_t food;        ///< food points one unit gives
  const float boostSpeed, boostTime;  ///< speed boost (m/s, s); 0 s: none

  std::int32_t _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;

 protected:
  explicit FoodItem(std::int32_t food, float boostSpeed = 0, float boostTime = 0)
      : food(food), boostSpeed(boostSpeed), boostTime(boostTime) {}
};

/// Drinks: raise the water level (at most 100), "changeWater", a speed
/// boost, the drinking sound at the world origin, then consume one.
class DrinkItem : public Objects {
  HL_COMPONENT(DrinkItem, Objects)
 public:
  const std::int32_t water;
  const float boostSpeed, boostTime;

  std::int32_t _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;

 protected:
  DrinkItem(std::int32_t water, float boostSpeed, float boostTime)
      : water(water), boostSpeed(boostSpeed), boostTime(boostTime) {}
};

/// The medkit: +40 health (at most 100), "changeLifes", the click sound at
/// the player, then consumes one.
class MedkitItem : public Objects {
  HL_COMPONENT(MedkitItem, Objects)
 public:
  static constexpr std::int32_t kHeal = 40;
  std::int32_t _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;
};

/// Firearms: taken in hand with the firing panel; nothing is consumed.
class FirearmItem : public Objects {
  HL_COMPONENT(FirearmItem, Objects)
 public:
  std::int32_t _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override { return _GetInfoAboutWeapon(); }
};

/// Sniper rifles: as firearms, then the zoom panel.
class SniperItem : public FirearmItem {
  HL_COMPONENT(SniperItem, FirearmItem)
 public:
  std::int32_t _ActionInBackpack() override;
};

/// Ammunition: a short speed boost unless one runs, consuming one box;
/// described by the weapon type it feeds.
class AmmoItem : public Objects {
  HL_COMPONENT(AmmoItem, Objects)
 public:
  const char* const weaponType;  ///< "pistols", "assaults", "shotguns", "smgs" or "snipers"

  std::int32_t _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;

 protected:
  explicit AmmoItem(const char* weaponType) : weaponType(weaponType) {}
};

/// Tools (keys, cards, the fuel can, the wheel, the hammer): taken in hand,
/// nothing consumed.
class ToolItem : public Objects {
  HL_COMPONENT(ToolItem, Objects)
 public:
  std::int32_t _ActionInBackpack() override;
};

/// Melee weapons: taken in hand with their damage and the attack panel.
class MeleeItem : public Objects {
  HL_COMPONENT(MeleeItem, Objects)
 public:
  const std::int32_t damage;
  std::int32_t _ActionInBackpack() override;

 protected:
  explicit MeleeItem(std::int32_t damage) : damage(damage) {}
};

/// Binoculars: taken in hand with their zoom panel.
class BinocularsItem : public Objects {
  HL_COMPONENT(BinocularsItem, Objects)
 public:
  std::int32_t _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;
};

}  // namespace game
