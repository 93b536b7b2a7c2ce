/*
 * Drives the firing panel of the held weapon, from the trigger to the hit, the ammo count and the
 * reload. Keys and automatic fire both end in _Shoot, which checks the game state, the ammo and
 * the firing interval before it casts a ray from the player's view. Reloading runs as a timed
 * routine, and _processReload blocks shots until the magazine is filled. The magazine count lives
 * on the weapon and the total in the backpack entry, so the two have to change together.
 */
#include "game/combat/canvas_shoot.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/anim/anim.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/input.h"
#include "game/player/camera_shake_tilt.h"
#include "game/combat/damage.h"
#include "game/combat/player_view.h"
#include "game/combat/zoom_weapon.h"
#include "game/core/event_manager.h"
#include "game/core/held_items.h"
#include "game/core/prefab_s.h"
#include "game/core/setup_main.h"
#include "game/core/start_values.h"
#include "game/core/state_constants.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/backpack/back_pack.h"
#include "game/items/objects.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"

namespace game {

engine::Ref<CanvasShoot> CanvasShoot::instance = startValue(CanvasShoot::instance);

namespace {

constexpr int kTextNoAmmo = 28;   // "No ammo"
constexpr int kTextReload = 30;   // "Reload"
constexpr float kPopupSeconds = 2.f;
constexpr float kShakeSeconds = 0.1f;
constexpr float kAutoFireLook = 0.1f;  // s between automatic-fire looks
const char* const kReloadSound = "Sounds/Standart/Weapons/gun-reload";

const engine::Quat kNoRotation(1, 0, 0, 0);

}  // namespace

// Zero means a type outside the table. _SetAmmoItem relies on this too, using a tilt above zero as
// the test for a known ammo type.
float shakeTiltOf(const std::string& type) {
  static constexpr std::array<std::pair<const char*, float>, 5> kTilt{
      {{"pistols", 3}, {"shotguns", 4}, {"smgs", 3}, {"assaults", 3}, {"snipers", 6}}};
  for (const auto& [name, tilt] : kTilt)
    if (type == name) return tilt;
  return 0;
}

valueWeapon* heldWeapon() {
  FPSController* p = heldPlayer();
  return p ? p->_valueWeapon.get() : nullptr;
}

void CanvasShoot::registerType(engine::ClassBuilder<CanvasShoot>& c) {
  c.field("_countMagazin", &CanvasShoot::_countMagazin)
      .field("reloadImage", &CanvasShoot::reloadImage)
      .field("_ZoomWeapon", &CanvasShoot::_ZoomWeapon)
      .field("_shootCoolDown", &CanvasShoot::_shootCoolDown)
      .field("_processReload", &CanvasShoot::_processReload)
      .field("_TimerDetectEnemy", &CanvasShoot::_TimerDetectEnemy)
      .method("_Shoot", &CanvasShoot::_Shoot)
      .method("_ReloadClick", &CanvasShoot::_ReloadClick)
      .method("_Destroy", &CanvasShoot::_Destroy);
}

void CanvasShoot::onStart() {
  instance = engine::Ref<CanvasShoot>(this);
  _processReload = false;
  layerMask = ~engine::layers::mask({"Player", "Ignore Raycast"});
  // Shares the panel's object through CanvasControll; onDestroy takes it back only if it is still
  // this one.
  CanvasControll::firingPanel = engine::Ref<engine::GameObject>(&gameObject());
  FPSController* player = heldPlayer();
  if (!player) return;
  setWeaponView(*player, true);
  _handAnimation = engine::Ref<engine::Animator>(armsAnimator(*player));
  // Only shotguns and pistols get a holding pose here; for other types the arms keep the animation
  // they are in.
  if (valueWeapon* held = heldWeapon(); held && _handAnimation) {
    if (held->_typeAmmo == "shotguns") _handAnimation->crossFade("rifle", 0.2f);
    else if (held->_typeAmmo == "pistols") _handAnimation->crossFade("pistol", 0.2f);
  }
  setBodyShadowsOnly(*player, true);
}

void CanvasShoot::onDestroy() {
  if (instance == this) instance.reset();
  if (CanvasControll::firingPanel == &gameObject()) CanvasControll::firingPanel.reset();
}

// Any open window, the backpack, a reload, a pause or a player state other than normal blocks the
// shot.
bool CanvasShoot::refused() const {
  return !Vostrel::_openedWindows.empty() || BackPack::instance || _processReload || Vostrel::_GamePause ||
         Vostrel::_StatePlayer != StatePlayerConst::_Norm;
}

void CanvasShoot::_Shoot() {
  if (refused()) return;
  valueWeapon* held = heldWeapon();
  FPSController* player = heldPlayer();
  if (!held || !player) return;

  // The backpack count includes the rounds in the magazine, so zero here means that nothing is
  // left to load either.
  if (!_ammoItem || _ammoItem->_Count <= 0) {
    // The reference to the message keeps repeated trigger pulls from stacking popups while one is
    // still up.
    if (!_messageAmmoOut)
      _messageAmmoOut = engine::Ref<engine::GameObject>(
          Vostrel::_Message(VostrelTranslateConts::text(kTextNoAmmo), kPopupSeconds, ""));
    return;
  }
  // An empty magazine starts the reload by itself, together with the message.
  if (held->_magazinCountCurrent <= 0) {
    if (!_messageGunReload) {
      _messageGunReload = engine::Ref<engine::GameObject>(
          Vostrel::_Message(VostrelTranslateConts::text(kTextReload), kPopupSeconds, ""));
      _ReloadClick();
    }
    return;
  }

  const float now = float(world().time().time);
  // With a _speedShoot of 0.5, a pull 0.3 s after the last shot does nothing but refresh the
  // counter below.
  if (now - _shootCoolDown > held->_speedShoot) {
    _shootCoolDown = now;
    // Both counts drop by one, since a reload copies rounds into the magazine without taking them
    // from the backpack: 12 and 12 become 11 and 11.
    held->_magazinCountCurrent -= 1;
    _ammoItem->_Count -= 1;
    EventManager::TriggerEvent("updateBackPack");

    if (engine::GameObject* muzzle = held->_PointFire.get()) {
      if (engine::GameObject* spark = spawnCached("Engine/FX/GunSpark", muzzle->transform().position())) {
        // Bound to the muzzle so that the flash follows the weapon while it lasts.
        spark->transform().setParent(&muzzle->transform(), false);
        spark->transform().setLocalPosition(engine::Vec3(0));
      }
    }

    if (player->_cameraR) {
      const engine::Transform& eye = player->_cameraR->transform();
      // The ray starts at the eye and not at the muzzle, so shots land where the player looks; the
      // mask leaves out the player's own layer.
      if (auto hit = engine::physicsRay(world(), eye.position(), eye.forward(), engine::physics::kUnlimited, layerMask)) {
        engine::GameObject* target = hit->gameObject();
        Damage* box = target ? target->getComponent<Damage>() : nullptr;
        // Something without a Damage component only gets a bullet mark at the point of the hit.
        if (!box) {
          if (PrefabS::instance) PrefabS::instance->_LoadAsync("Engine/FX/Bullets/BulletMissing", hit->point, kNoRotation);
        } else if (SetupMain::_dontShootMyBots && !target->compareTag("Bot")) {
          float damage = float(held->_Damage);
          // With a _Critical of 25, rolls of 0 to 24 double the damage; zero skips the roll.
          if (held->_Critical > 0 && world().random().rangeInclusive(0, 100) < held->_Critical) damage *= 2;
          // The shooter is named before the damage is dealt, so the name and position are already
          // there if this hit kills.
          box->WhoKill("Player", player->transform().position());
          box->_SetDamage(damage, hit->point);
          box->showHitEffects(hit->point);
        }
      }
    }

    EventManager::TriggerEvent("PlayerShoot");
    playSound("Sounds/Standart/Weapons/" + held->_typeAmmo, player->transform().position());
    const float tilt = shakeTiltOf(held->_typeAmmo);
    if (tilt > 0 && player->_cameraShoot)
      if (auto* shake = player->_cameraShoot->gameObject().getComponent<CameraShakeTilt>())
        shake->TriggerShake(tilt, kShakeSeconds);
    if (_handAnimation) _handAnimation->crossFade("HandsGunShoot", 0.01f);
  }
  _SetTextMagazinCouns();
}

// The flag is raised before the routine starts, so a second click cannot begin another reload.
// Without a weapon the time is zero.
void CanvasShoot::_ReloadClick() {
  if (_processReload) return;
  if (_handAnimation) _handAnimation->crossFade("HandsGunReload", 0.2f);
  _processReload = true;
  valueWeapon* held = heldWeapon();
  startRoutine(_ReloadAmmo(held ? held->_timeReload : 0.f));
}

void CanvasShoot::playReloadSound() { playSound(kReloadSound, playerPosition()); }

// The indicator runs beside this routine for the same time. The weapon is looked up again after
// the wait, because it may have changed meanwhile, and _processReload falls only after
// _SetAmmoItem has set the count.
engine::Routine CanvasShoot::_ReloadAmmo(float time) {
  playReloadSound();
  startRoutine(reloadIndicator(time));
  co_await engine::WaitSeconds{time};
  if (valueWeapon* held = heldWeapon()) held->_magazinCountCurrent = held->_magazinCount;
  _SetAmmoItem();
  _processReload = false;
  playReloadSound();
  if (_handAnimation) _handAnimation->crossFade("HandsGun", 0.2f);
}

// Shows the reload as a filling image: 0.5 s into a 2 s reload it stands at 0.25. A time of zero
// skips the loop, and with it the division, and leaves the image full.
engine::Routine CanvasShoot::reloadIndicator(float time) {
  float elapsed = 0;
  while (elapsed < time) {
    elapsed += world().time().deltaTime;
    if (engine::Image* image = reloadImage.get()) image->fillAmount = std::min(elapsed / time, 1.f);
    if (elapsed >= time) break;
    co_await engine::NextFrame{};
  }
  if (engine::Image* image = reloadImage.get()) image->fillAmount = 1;
}

// Finds the backpack entry for the weapon's type, such as "ammo_pistols", and fills the magazine
// from it. The count starts at zero, so it stays empty without an entry; 12 rounds for a magazine
// of 30 load 12.
void CanvasShoot::_SetAmmoItem() {
  valueWeapon* held = heldWeapon();
  if (!held) return;
  held->_magazinCountCurrent = 0;
  if (shakeTiltOf(held->_typeAmmo) > 0) _ammoItem = findBackPackEntry("ammo_" + held->_typeAmmo);
  if (_ammoItem) held->_magazinCountCurrent = std::min(_ammoItem->_Count, held->_magazinCount);
  _SetTextMagazinCouns();
  playReloadSound();
}

void CanvasShoot::_SetTextMagazinCouns() {
  valueWeapon* held = heldWeapon();
  if (!held || !_countMagazin) return;
  _countMagazin->text = std::to_string(held->_magazinCountCurrent) + "/" + std::to_string(held->_magazinCount);
}

// Looks along the view at most once per 0.1 s and fires at a target that still has life. The
// result does not tell whether a shot was fired: true means an ally is in the sights and the
// caller should drop manual fire for this frame.
bool CanvasShoot::autoFire() {
  if (!Vostrel::_AutoShoot || !SetupMain::_AutoShootInMobile) return false;
  const float now = float(world().time().time);
  if (now - _TimerDetectEnemy <= kAutoFireLook) return false;
  // The time is stored before the player is checked, so a failed look also waits for its next
  // turn.
  _TimerDetectEnemy = now;
  FPSController* player = heldPlayer();
  if (!player || !player->_cameraR) return false;
  const engine::Transform& eye = player->_cameraR->transform();
  engine::GameObject* seen = engine::physicsRayObject(world(), eye.position(), eye.forward(), engine::physics::kUnlimited,
                                                      ~engine::layers::mask({"Ignore Raycast"}));
  if (!seen) return false;
  // An ally in the sights holds every other shot of this frame too.
  if (seen->compareTag("Bot")) return true;
  // _Shoot applies the weapon's own interval, so looking more often than that does not raise the
  // rate of fire.
  if (Damage* box = seen->getComponent<Damage>(); box && box->_GetLifes() > 0) _Shoot();
  return false;
}

void CanvasShoot::onUpdate() {
  // Automatic fire is tried on every device, before the mobile check; the keys below are for the
  // others. Reload acts on release and fire on the press, so holding the key gives one shot.
  if (autoFire()) return;
  if (isMobile()) return;
  const auto* input = world().service<engine::InputState>();
  if (!input) return;
  if (input->actionUp(engine::Action::Reload)) _ReloadClick();
  if (input->actionDown(engine::Action::Fire)) _Shoot();
}

void CanvasShoot::_Destroy() {
  instance.reset();
  FPSController* player = heldPlayer();
  if (!player) return;
  // The weapon drops its reference to this panel before the panel is closed.
  if (valueWeapon* held = player->_valueWeapon.get()) held->_weaponCanvas.reset();
  closeWeaponPanel(*player, gameObject());
}

}  // namespace game
