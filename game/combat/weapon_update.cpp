/*
 * Runs the screen that sells upgrades for one weapon. Opening it clears the player's hands,
 * fetches the weapon's shared level record and builds a turning preview that a camera draws into a
 * texture shown on the panel. Each purchase goes through buy(), which takes the money, raises the
 * level in that record and redraws prices, statistics, pips and attachments. Closing saves and
 * removes the preview and the screen; onDestroy gives back the render target and the place among
 * the open windows.
 */
#include "game/combat/weapon_update.h"

#include "engine/physics/physics_scene.h"
#include "game/combat/upgrade_attachments.h"
#include "game/combat/weapon_statistics.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/rotate_object.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/objects.h"
#include "game/player/window_rules.h"

namespace game {

namespace {

constexpr int kTextUpgrade = 88, kTextNotEnough = 16, kTextCoins = 24, kTextMax = 237;
constexpr int kLabelSlots[5] = {45, 230, 89, 231, 90};  // damage, magazine, critical, fire rate, reload
constexpr int kMaxLevel = 3;
constexpr int kPreviewSize = 512;
const engine::Color kPipGrey{161 / 255.f, 161 / 255.f, 161 / 255.f, 1};
const engine::Color kPipYellow{200 / 255.f, 200 / 255.f, 0, 1};

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Pips with an index below the level turn yellow: level 2 lights the first two. The list's own
// size is the bound, so a level beyond it just lights them all.
void colourPips(std::vector<engine::Ref<engine::Image>>& pips, int level) {
  for (int i = 0; i < int(pips.size()); ++i)
    if (engine::Image* p = pips[size_t(i)].get()) p->color = i < level ? kPipYellow : kPipGrey;
}

}  // namespace

// Cost of going from `level` to the next one. The division comes first and drops its remainder:
// with P = 100 and level 1, damage costs 2 x 50 = 100, magazine 33 x 2 = 66 and fire rate 25 x 2 =
// 50.
std::int32_t WeaponUpdate::price(Stat stat, std::int32_t P, std::int32_t level) {
  switch (stat) {
    case Stat::Damage: return (level + 1) * (P / 2);
    case Stat::Magazine: return (P / 3) * (level + 1);
    case Stat::Critical: return (P / 2) * (level + 1);
    case Stat::SpeedShoot: return (P / 4) * (level + 1);
    case Stat::SpeedReload: return (P / 3) * (level + 1);
  }
  return 0;
}

void WeaponUpdate::registerType(engine::ClassBuilder<WeaponUpdate>& c) {
  c.field("_CameraWeapon", &WeaponUpdate::_CameraWeapon)
      .field("_RawImage", &WeaponUpdate::_RawImage)
      .field("_PointRender", &WeaponUpdate::_PointRender)
      .field("_Damage", &WeaponUpdate::_Damage)
      .field("_Magazine", &WeaponUpdate::_Magazine)
      .field("_Critical", &WeaponUpdate::_Critical)
      .field("_SpeedShoot", &WeaponUpdate::_SpeedShoot)
      .field("_SpeedReload", &WeaponUpdate::_SpeedReload)
      .field("_Damage_Price", &WeaponUpdate::_Damage_Price)
      .field("_Magazine_Price", &WeaponUpdate::_Magazine_Price)
      .field("_Critical_Price", &WeaponUpdate::_Critical_Price)
      .field("_SpeedShoot_Price", &WeaponUpdate::_SpeedShoot_Price)
      .field("_SpeedReload_Price", &WeaponUpdate::_SpeedReload_Price)
      .field("_imgDamage", &WeaponUpdate::_imgDamage)
      .field("_imgMagazinCount", &WeaponUpdate::_imgMagazinCount)
      .field("_imgCritical", &WeaponUpdate::_imgCritical)
      .field("_imgSpeedShoot", &WeaponUpdate::_imgSpeedShoot)
      .field("_imgSpeedReload", &WeaponUpdate::_imgSpeedReload)
      .field("_TitleText", &WeaponUpdate::_TitleText)
      .field("_NameText", &WeaponUpdate::_NameText)
      .field("_MoneyText", &WeaponUpdate::_MoneyText)
      .field("_Labels", &WeaponUpdate::_Labels)
      .field("_Name", &WeaponUpdate::_Name)
      .method("_upgradeDamage", &WeaponUpdate::_upgradeDamage)
      .method("_upgradeMagazinCount", &WeaponUpdate::_upgradeMagazinCount)
      .method("_upgradeCritical", &WeaponUpdate::_upgradeCritical)
      .method("_upgradeSpeedShoot", &WeaponUpdate::_upgradeSpeedShoot)
      .method("_upgradeSpeedReload", &WeaponUpdate::_upgradeSpeedReload)
      .method("_Close", &WeaponUpdate::_Close)
      .implements<IUpgradeScreen>();
}

void WeaponUpdate::onStart() {
  // Whatever is in hand goes: the player takes the weapon up again afterwards.
  Objects::_destroyToolObject();
  Objects::_destroyShootObject();
  // Paired with leaveOpenWindows in onDestroy.
  joinOpenWindows(gameObject());
  setText(_TitleText, uiText(kTextUpgrade));
  for (int i = 0; i < int(_Labels.size()) && i < 5; ++i) setText(_Labels[size_t(i)], uiText(kLabelSlots[i]));
  // Owned by this screen from here on and released in onDestroy.
  if (engine::RenderSystem* rs = world().subsystem<engine::RenderSystem>())
    _RenderTexture = rs->createTarget(kPreviewSize, kPreviewSize);
  for (auto* pips : {&_imgDamage, &_imgMagazinCount, &_imgCritical, &_imgSpeedShoot, &_imgSpeedReload}) colourPips(*pips, 0);
  // Has to be set before showValues and showPips, which dereference it unchecked. It is the stored
  // record itself, so purchases need no copying back.
  _weaponUpgrade = upgradeLevelsOf(_Name);

  auto t = engine::resources().load<engine::Template>("Objects/" + _Name);
  // Without a template the screen still opens, only with no preview model.
  if (t) {
    const engine::Vec3 at = _PointRender ? _PointRender->transform().position() : transform().position();
    engine::GameObject* w = world().instantiate(*t, at, engine::Quat(1, 0, 0, 0));
    _Weapon = engine::Ref<engine::GameObject>(w);
    // Price and name must be read before the component is removed; after that only the model
    // matters, as this copy is for show and not an item to pick up.
    if (auto* item = w->getComponent<Objects>()) {
      _ObjectPrice = item->price;
      setText(_NameText, item->_Name);
      w->removeComponent(item);
    }
    // The preview is only looked at, so it must not collide with anything in the world.
    for (engine::Collider* c : w->getComponents<engine::Collider>()) w->removeComponent(c);
    auto* turn = w->addComponent<RotateObject>();
    turn->rotateY = true;
    turn->rotationSpeed = 20;
    // Set before showValues, which reads the base statistics from it; it stays empty when the
    // model has no such component.
    _Weapons = engine::Ref<Weapons>(w->getComponent<Weapons>());
  }
  // Camera and panel image get the same target: one draws into it, the other shows it.
  if (engine::Camera* cam = _CameraWeapon.get()) cam->targetTexture = _RenderTexture;
  if (engine::RawImage* r = _RawImage.get()) r->setTarget(_RenderTexture);
  showValues();
  showPips();
}

void WeaponUpdate::showValues() {
  const weaponUpgrade& L = *_weaponUpgrade;
  const std::int32_t P = _ObjectPrice;
  _Damage_Price_int = price(Stat::Damage, P, L._Damage);
  _Magazine_Price_int = price(Stat::Magazine, P, L._magazinCount);
  _Critical_Price_int = price(Stat::Critical, P, L._critical);
  _SpeedShoot_Price_int = price(Stat::SpeedShoot, P, L._speedShoot);
  _SpeedReload_Price_int = price(Stat::SpeedReload, P, L._timeReload);
  // At the top level the price gives way to a fixed text, although the number behind it is still
  // computed.
  const auto priceText = [](std::int32_t p, std::int32_t level) {
    return level >= kMaxLevel ? uiText(kTextMax) : std::to_string(p);
  };
  setText(_Damage_Price, priceText(_Damage_Price_int, L._Damage));
  setText(_Magazine_Price, priceText(_Magazine_Price_int, L._magazinCount));
  setText(_Critical_Price, priceText(_Critical_Price_int, L._critical));
  setText(_SpeedShoot_Price, priceText(_SpeedShoot_Price_int, L._speedShoot));
  setText(_SpeedReload_Price, priceText(_SpeedReload_Price_int, L._timeReload));
  Weapons* base = _Weapons.get();
  // Prices are already written at this point; without a weapon record only the statistics keep
  // their previous text.
  if (!base) return;
  // Shows the weapon at its present levels, not what the next purchase would give.
  const WeaponStatistics s = upgradedStatistics(*base, L);
  setText(_Damage, std::to_string(s.damage));
  setText(_Magazine, std::to_string(s.magazine));
  setText(_Critical, std::to_string(s.critical) + "%");
  setText(_SpeedShoot, shortestDecimal(s.interval));
  setText(_SpeedReload, shortestDecimal(s.reload));
}

void WeaponUpdate::showPips() {
  const weaponUpgrade& L = *_weaponUpgrade;
  colourPips(_imgDamage, L._Damage);
  colourPips(_imgMagazinCount, L._magazinCount);
  colourPips(_imgCritical, L._critical);
  colourPips(_imgSpeedShoot, L._speedShoot);
  colourPips(_imgSpeedReload, L._timeReload);
  if (Weapons* w = _Weapons.get()) {
    // setViewUpgrades only adds, and this runs after every purchase, so the old parts have to go
    // first. The empty layer leaves the parts on their own layers.
    clearViewUpgrades(w);
    setViewUpgrades(w, L, "");
  }
}

// `level` refers to a field of the shared record, so raising it here is the whole purchase. A
// missing record or a level already at the maximum changes nothing.
void WeaponUpdate::buy(Stat stat, std::int32_t& level) {
  if (!_weaponUpgrade || level >= kMaxLevel) return;
  const std::int32_t cost = price(stat, _ObjectPrice, level);
  // Exactly the price is enough, as in every other shop of the game.
  if (cost <= Vostrel::_Money) {
    // Taken before the event, so a listener that reads the balance finds the new one.
    Vostrel::_Money -= cost;
    EventManager::TriggerEvent("changeMoney");
    // Raised before both redraws, since they read the level from the record.
    level += 1;
    showPips();
    showValues();
    playSound("Sounds/Standart/click", transform().position());
  } else if (!_message) {
    // The notice is remembered so that repeated presses do not stack a second one on top of it.
    _message = engine::Ref<engine::GameObject>(Vostrel::_Message(uiText(kTextNotEnough), 2, ""));
  }
}

void WeaponUpdate::_upgradeDamage() {
  // The check has to come before the call, because the argument already forms a reference into the
  // record. The four methods below follow the same pattern.
  if (_weaponUpgrade) buy(Stat::Damage, _weaponUpgrade->_Damage);
}
void WeaponUpdate::_upgradeMagazinCount() {
  if (_weaponUpgrade) buy(Stat::Magazine, _weaponUpgrade->_magazinCount);
}
void WeaponUpdate::_upgradeCritical() {
  if (_weaponUpgrade) buy(Stat::Critical, _weaponUpgrade->_critical);
}
void WeaponUpdate::_upgradeSpeedShoot() {
  if (_weaponUpgrade) buy(Stat::SpeedShoot, _weaponUpgrade->_speedShoot);
}
void WeaponUpdate::_upgradeSpeedReload() {
  if (_weaponUpgrade) buy(Stat::SpeedReload, _weaponUpgrade->_timeReload);
}

void WeaponUpdate::_Close() {
  // A button and the close key can both ask to close; the flag keeps the save and the removal to a
  // single run.
  if (closing_) return;
  closing_ = true;
  // Saving happens here and not in buy(), so several purchases in one visit need one save.
  LoadSaveClass::_SaveData();
  if (engine::GameObject* w = _Weapon.get()) {
    w->setActive(false);
    w->destroy();
  }
  // Read before the object is destroyed, because the click sound is played afterwards.
  const engine::Vec3 at = transform().position();
  gameObject().setActive(false);
  gameObject().destroy();
  playSound("Sounds/Standart/click", at);
}

void WeaponUpdate::onUpdate() {
  holdWindowOpen(world());
  // Rewritten every frame, so a balance changed elsewhere shows up without listening for the
  // event.
  setText(_MoneyText, uiText(kTextCoins) + ": " + std::to_string(Vostrel::_Money));
  // Uses unscaled time, so the stick's repeat timing does not depend on the game's time scale.
  if (auto* input = world().service<engine::InputState>();
      input && WindowKeys::read(*input, world().time().unscaledDelta, stickRepeat_).close)
    _Close();
}

void WeaponUpdate::onDestroy() {
  // The preview was created without a parent, so it does not go with the screen; this covers a
  // removal that did not pass through _Close.
  if (engine::GameObject* w = _Weapon.get()) w->destroy();
  if (engine::RenderSystem* rs = world().subsystem<engine::RenderSystem>(); rs && _RenderTexture) rs->releaseTarget(_RenderTexture);
  leaveOpenWindows(gameObject());
}

}  // namespace game
