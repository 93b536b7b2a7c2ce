#pragma once
// The firing panel of the firearm in hand ("UI/PanelShoot"). It is the
// weapon: a shot is a ray along the line of sight that hurts the hit box it
// meets, costs one cartridge from the magazine and one from the backpack's
// ammunition entry, kicks the view and flashes at the muzzle. The magazine
// only counts how many of the backpack's cartridges may go before the next
// reload. The panel shows the count and the reload's progress, and takes
// the fire, reload and zoom controls of every device.
#include <cstdint>
#include <memory>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/core/records.h"

namespace engine {
class Animator;
}

namespace game {

class ZoomWeapon;
class valueWeapon;

class CanvasShoot : public engine::Behaviour {
  HL_COMPONENT(CanvasShoot, engine::Behaviour)
 public:
  static engine::Ref<CanvasShoot> instance;  ///< the open firing panel

  // --- designer -------------------------------------------------------------
  engine::Ref<engine::Text> _countMagazin;   ///< "cartridges/magazine"
  engine::Ref<engine::Image> reloadImage;    ///< the weapon's icon, filling up during a reload

  // --- run time -------------------------------------------------------------
  engine::Ref<ZoomWeapon> _ZoomWeapon;        ///< a sniper rifle's zoom, or none
  float _shootCoolDown = -1000;               ///< engine time of the last shot
  bool _processReload = false;                ///< a reload runs; no shots meanwhile
  std::shared_ptr<BackPacks> _ammoItem;       ///< the backpack entry of the ammunition, or none
  engine::Ref<engine::GameObject> _messageAmmoOut;   ///< the "No ammo" popup while it shows
  engine::Ref<engine::GameObject> _messageGunReload; ///< the "Reload" popup while it shows
  float _TimerDetectEnemy = 0;                ///< engine time of the last automatic-fire look
  std::uint32_t layerMask = 0;                ///< every layer but "Player" and "Ignore Raycast"
  engine::Ref<engine::Animator> _handAnimation;

  /// One shot attempt.
  void _Shoot();
  /// Starts a reload unless one runs.
  void _ReloadClick();
  /// Finds the ammunition entry and loads the magazine from it.
  void _SetAmmoItem();
  void _SetTextMagazinCouns();
  /// Takes the panel and the weapon in hand down.
  void _Destroy();

  static void registerType(engine::ClassBuilder<CanvasShoot>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine _ReloadAmmo(float time);
  engine::Routine reloadIndicator(float time);
  /// True when an ally is in the sights (nothing else fires this frame).
  bool autoFire();
  bool refused() const;
  void playReloadSound();
};

/// The held firearm's record, or none.
valueWeapon* heldWeapon();

/// Tilt (degrees) of the view kick of a shot of `type`; 0 for an unknown type.
float shakeTiltOf(const std::string& type);

}  // namespace game
