#pragma once
// Every pickable item derives from Objects: its identity (the item name),
// icon, pick-up count and price, and the shared mechanics of putting it into
// the backpack, consuming one from the backpack and taking it in hand. Each
// item of the catalogue is a small class of its own name (class key_blue
// for the item "key_blue"), with its template at "Objects/<name>".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/physics/physics_scene.h"
#include "game/core/records.h"
#include "game/items/interactable_object.h"

namespace game {

class Objects : public interactableObject {
  HL_COMPONENT(Objects, interactableObject)
 public:
  // --- designer-set on the item template, in this order --------------------
  std::string _Ico;         ///< picture path of the icon ("Icons/Objects/<name>")
  std::string _Name;        ///< the item name: its identity in the backpack and everywhere else
  std::int32_t _Count = 0;  ///< units one pick-up adds to the backpack
  bool triggerOn = false;   ///< picked up as soon as the player walks into its trigger volume
  bool backPackUse = false; ///< the backpack offers a Use button for it
  std::int32_t price = 0;   ///< coins for one pick-up (_Count units)
  bool _Trade = false;      ///< the trader buys it from the player
  engine::Ref<engine::GameObject> _MessageItemOut;  ///< the "out of stock" message on screen, if any

  // --- virtual operations, in slot order after _Action ---------------------
  /// Picking the item up: nearly every item puts itself into the backpack.
  void _Action() override { _AddToBackPack(); }
  /// The description in the backpack and the trader; empty for most items.
  virtual std::string _GetInfoAboutItem() { return {}; }
  /// The description of a firearm; empty.
  virtual std::string _GetInfoAboutWeapon() { return {}; }
  /// Using the item from the backpack; the base consumes one. Returns the count left.
  virtual std::int32_t _ActionInBackpack();
  /// The count of this item's backpack entry, 0 when it has none.
  virtual std::int32_t _GetCountInBackPack();
  /// Pick-up: the item sound, the count into the backpack entry (a new entry
  /// at the end for a new name), "updateBackPack" with the name, and the
  /// item leaves the scene. Nothing is saved here.
  virtual void _AddToBackPack();
  /// Takes the item in hand as a tool or melee weapon (held-items side).
  virtual void _SetTool(std::int32_t _Damage);
  /// Takes the item in hand as binoculars (held-items side).
  virtual void _SetToolViewFirst();
  /// Takes the item in hand as a firearm (held-items side).
  virtual void _SetWeapon();
  virtual void _createShootCanvas();
  virtual void _createShootCanvasSnipers();

  // --- non-virtual -----------------------------------------------------------
  /// Sets the layer of `obj` and everything below it.
  static void SetLayerRecursively(engine::GameObject* obj, int newLayer);
  static void _destroyShootObject();
  static void _destroyToolFirst();
  static void _destroyToolObject();

  static void registerType(engine::ClassBuilder<Objects>& c);

 protected:
  /// The trigger handler: walking into an item with triggerOn picks it up.
  void onTriggerEnter(engine::Collider& other) override;
  /// Removes one unit the base way and returns the count (the consuming
  /// kinds call it after their effect).
  std::int32_t consumeOne() { return Objects::_ActionInBackpack(); }
};

/// An item template read for its data: the instance is made under a hidden
/// holder, so it never lives in the level (no physics, drawing, sound or
/// first frame); its Objects stays usable after the instance is removed.
struct ItemRead {
  engine::Strong<Objects> item;
  engine::GameObject* instance = nullptr;  ///< remove it when done (releaseItem)
  bool weapon = false;                     ///< the template carries a Weapons record
};
/// Reads the template at "Objects/<name>"; none, logged once per name, when
/// there is no such template or it carries no Objects behaviour.
std::optional<ItemRead> readItem(const std::string& name);
/// Removes the instance of a read item (its data stays readable).
void releaseItem(ItemRead& read);
/// Forgets which bad names were told (tests start each case from it).
void forgetItemReads();

/// The first backpack entry named `name` (names are exact and case-sensitive), or none.
std::shared_ptr<BackPacks> findBackPackEntry(const std::string& name);

/// Plays a one-shot sound template through the scene's template cache.
void playSound(const std::string& path, engine::Vec3 position);

}  // namespace game
