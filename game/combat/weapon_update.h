#pragma once
// The weapon-upgrade screen ("Engine/Backpack/WeaponUpdate"), opened from
// the backpack for the selected firearm: the weapon turning on a stage, its
// five statistics with their effective values, three levels each shown as
// pips, and the coin price of the next level. The parts a level adds show on
// the model. Purchases are saved when the screen closes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"
#include "game/core/held_items.h"
#include "game/core/records.h"
#include "game/items/backpack/upgrade_screen.h"

namespace game {

class WeaponUpdate : public engine::Behaviour, public IUpgradeScreen {
  HL_COMPONENT(WeaponUpdate, engine::Behaviour)
 public:
  static constexpr const char* kTemplate = "Engine/Backpack/WeaponUpdate";

  // --- designer-set ---------------------------------------------------------
  engine::Ref<engine::Camera> _CameraWeapon;
  engine::Ref<engine::RawImage> _RawImage;
  engine::Ref<engine::GameObject> _PointRender;
  engine::Ref<engine::Text> _Damage, _Magazine, _Critical, _SpeedShoot, _SpeedReload;
  engine::Ref<engine::Text> _Damage_Price, _Magazine_Price, _Critical_Price, _SpeedShoot_Price, _SpeedReload_Price;
  std::vector<engine::Ref<engine::Image>> _imgDamage, _imgMagazinCount, _imgCritical, _imgSpeedShoot, _imgSpeedReload;
  engine::Ref<engine::Text> _TitleText, _NameText, _MoneyText;
  std::vector<engine::Ref<engine::Text>> _Labels;  ///< the five statistic names, in row order

  // --- run time ---------------------------------------------------------------
  std::int32_t _Damage_Price_int = 0, _Magazine_Price_int = 0, _Critical_Price_int = 0, _SpeedShoot_Price_int = 0,
               _SpeedReload_Price_int = 0;
  engine::render::TargetId _RenderTexture;
  engine::Ref<engine::GameObject> _Weapon;
  std::int32_t _ObjectPrice = 0;  ///< the weapon item's price, read before its behaviour goes
  engine::Ref<Weapons> _Weapons;
  std::shared_ptr<weaponUpgrade> _weaponUpgrade;
  std::string _Name;
  engine::Ref<engine::GameObject> _message;

  void showWeapon(const std::string& itemName) override { _Name = itemName; }

  void _upgradeDamage();
  void _upgradeMagazinCount();
  void _upgradeCritical();
  void _upgradeSpeedShoot();
  void _upgradeSpeedReload();
  void _Close();

  /// The price of the next level, with P the weapon's price and L the level now.
  enum class Stat { Damage, Magazine, Critical, SpeedShoot, SpeedReload };
  static std::int32_t price(Stat stat, std::int32_t P, std::int32_t level);

  static void registerType(engine::ClassBuilder<WeaponUpdate>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void buy(Stat stat, std::int32_t& level);
  void showValues();
  void showPips();
  float stickRepeat_ = 0;
  bool closing_ = false;
};

}  // namespace game
