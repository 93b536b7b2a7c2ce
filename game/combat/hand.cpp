#include "game/combat/hand.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/ui/ui.h"
#include "game/combat/canvas_shoot.h"
#include "game/combat/player_view.h"
#include "game/combat/upgrade_attachments.h"
#include "game/combat/weapon_statistics.h"
#include "game/combat/zoom_weapon.h"
#include "game/core/held_items.h"
#include "game/core/prefab_s.h"
#include "game/core/rooms.h"
#include "game/core/vostrel.h"
#include "game/items/objects.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {

constexpr std::int32_t kSmallestMagazine = 1;
constexpr float kShortestInterval = 0.05f;  // s between shots
constexpr float kShortestReload = 0.1f;     // s

std::string templatePath(const Objects& item) { return "Objects/" + item._Name; }

// A copy of the item's template, not yet placed anywhere; none without one.
engine::GameObject* instantiateItem(const Objects& item) {
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  const std::string path = templatePath(item);
  std::shared_ptr<const engine::Template> t =
      PrefabS::instance ? PrefabS::instance->_Load(path) : world->resources().load<engine::Template>(path);
  if (!t) return nullptr;
  return world->instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
}

void mountAt(engine::GameObject& copy, engine::GameObject* mount) {
  copy.transform().setParent(mount ? &mount->transform() : nullptr, false);
  copy.transform().setLocalPosition(engine::Vec3(0));
  RoomsFollower::takeHoldersRooms(copy);
}

// A held copy can be neither picked up nor clicked.
void makeInert(engine::GameObject& copy) {
  if (auto* item = copy.getComponent<Objects>()) copy.removeComponent(item);
  for (engine::BoxCollider* box : copy.getComponents<engine::BoxCollider>()) copy.removeComponent(box);
}

// The binoculars the player sees, in the frame of the first-person arms:
// held in both fists (the arms' rest pose puts them 0.12 m either side,
// 0.33 m ahead and a little up), the eyecups (the model's +z) towards the face.
constexpr engine::Vec3 kBinocularsInArms{0, 0.037f, 0.333f};
constexpr engine::Vec3 kBinocularsTurn{0, 180, 0};

// Hangs `copy` under a head mount, placed at `inArms` in the frame of the
// mount's parent (the arms), whatever the mount's own placement there.
void mountInArms(engine::GameObject& copy, engine::GameObject* mount, engine::Vec3 inArms, engine::Vec3 turn) {
  mountAt(copy, mount);
  if (!mount) return;
  const engine::Transform& m = mount->transform();
  const engine::Quat back = glm::inverse(m.localRotation());
  copy.transform().setLocalPosition(back * (inArms - m.localPosition()));
  copy.transform().setLocalRotation(back * engine::fromEuler(turn));
}

void setLayer(engine::GameObject& copy, const char* layer) {
  const int index = layerNamed(layer);
  if (index >= 0) Objects::SetLayerRecursively(&copy, index);
}

void discard(engine::GameObject* copy) {
  if (!copy) return;
  copy->setActive(false);
  copy->destroy();
}

// Refuses a firearm template the panels could not work with; says why once.
bool usableWeapon(const Weapons* w, const std::string& path) {
  if (!w) {
    engine::log::warn(path, "the firearm template carries no Weapons record: nothing is taken in hand");
    return false;
  }
  if (!w->_PointFire) {
    engine::log::warn(path, "the firearm template has no fire point (_PointFire): nothing is taken in hand");
    return false;
  }
  if (!isKnownAmmoType(w->_typeAmmo)) {
    engine::log::warn(path, "the firearm template names an unknown ammunition type \"" + w->_typeAmmo +
                                "\": nothing is taken in hand");
    return false;
  }
  return true;
}

// Designer values that would jam the firing panel are raised to the least that works.
void clampBaseValues(Weapons& w, const std::string& path) {
  if (w._magazinCount < kSmallestMagazine) {
    engine::log::warn(path, "magazine size " + std::to_string(w._magazinCount) + " is raised to 1");
    w._magazinCount = kSmallestMagazine;
  }
  if (!(w._speedShoot >= kShortestInterval)) {
    engine::log::warn(path, "shot interval " + std::to_string(w._speedShoot) + " s is raised to 0.05 s");
    w._speedShoot = kShortestInterval;
  }
  if (!(w._timeReload >= kShortestReload)) {
    engine::log::warn(path, "reload time " + std::to_string(w._timeReload) + " s is raised to 0.1 s");
    w._timeReload = kShortestReload;
  }
}

void clearAll(HandHolder& holder) {
  holder.destroyToolObject();
  holder.destroyShootObject();
  holder.destroyToolFirst();
}

}  // namespace

HandHolder& handHolder() {
  static HandHolder holder;
  return holder;
}

void HandHolder::setTool(Objects& item, std::int32_t damage) {
  clearAll(*this);
  FPSController* player = heldPlayer();
  if (!player) return;
  engine::GameObject* copy = instantiateItem(item);
  if (!copy) return;
  if (damage != 0) {
    mountAt(*copy, player->_pointWeaponMeleeHead.get());
    setLayer(*copy, "FX");
  } else {
    mountAt(*copy, player->_pointWeapon.get());
  }
  if (valueTool* tool = player->_valueTool.get()) {
    tool->_name = item._Name;
    tool->_Damage = damage;
  }
  makeInert(*copy);
}

void HandHolder::setToolViewFirst(Objects& item) {
  clearAll(*this);
  FPSController* player = heldPlayer();
  if (!player) return;
  engine::GameObject* first = instantiateItem(item);
  if (!first) return;
  mountAt(*first, player->_pointWeapon.get());
  if (valueTool* tool = player->_valueTool.get()) tool->_name = item._Name;
  makeInert(*first);
  setLayer(*first, "Skins");
  // The copy the world sees hangs in the body's hand; the one drawn over the
  // view (the "FX" camera draws only what sits before the eyes) is held in
  // the first-person arms.
  engine::GameObject* second = first->world().instantiate(*first, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  mountInArms(*second, player->_pointWeaponPistolHead.get(), kBinocularsInArms, kBinocularsTurn);
  makeInert(*second);
  setLayer(*second, "FX");
}

void HandHolder::setWeapon(Objects& item) {
  clearAll(*this);
  FPSController* player = heldPlayer();
  valueWeapon* held = player ? player->_valueWeapon.get() : nullptr;
  if (!held) return;
  const std::string path = templatePath(item);
  engine::GameObject* a = instantiateItem(item);
  if (!a) return;
  engine::GameObject* b = a->world().instantiate(*a, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  Weapons* base = b->getComponent<Weapons>();
  if (!usableWeapon(base, path)) {
    discard(a);
    discard(b);
    return;
  }
  clampBaseValues(*base, path);

  held->_weapon = engine::Ref<engine::GameObject>(a);
  weaponName_ = item._Name;
  auto* aItem = a->getComponent<Objects>();
  held->_IcoWeapon = aItem ? aItem->_Ico : item._Ico;
  mountAt(*a, player->_pointWeapon.get());
  setLayer(*a, "Player");

  const weaponUpgrade& levels = *upgradeLevelsOf(item._Name);
  setViewUpgrades(a->getComponent<Weapons>(), levels, "Player");
  setViewUpgrades(base, levels, "FX");

  const WeaponStatistics s = upgradedStatistics(*base, levels);
  held->_magazinCount = s.magazine;
  held->_Damage = s.damage;
  held->_typeAmmo = base->_typeAmmo;
  held->_timeReload = s.reload;
  held->_speedShoot = s.interval;
  held->_PointFire = base->_PointFire;
  held->_Critical = s.critical;

  makeInert(*b);
  makeInert(*a);
  engine::GameObject* head = base->_typeAmmo == "pistols" ? player->_pointWeaponPistolHead.get()
                                                          : player->_pointWeaponRifleHead.get();
  mountAt(*b, head);
  setLayer(*b, "FX");
}

void HandHolder::createShootCanvas(Objects&) {
  destroyShootObject();
  FPSController* player = heldPlayer();
  valueWeapon* held = player ? player->_valueWeapon.get() : nullptr;
  // A refused firearm leaves nothing in hand, and so no panel either.
  if (!held || !held->_weapon) return;
  engine::GameObject* panel = spawnCached("UI/PanelShoot", engine::Vec3(0));
  if (!panel) return;
  CanvasShoot* shoot = panel->getComponentInChildren<CanvasShoot>();
  if (!shoot) {
    discard(panel);
    return;
  }
  held->_weaponCanvas = engine::Ref<engine::Behaviour>(shoot);
  if (engine::Image* image = shoot->reloadImage.get()) image->picture = held->_IcoWeapon;
  shoot->_SetAmmoItem();
}

void HandHolder::createShootCanvasSnipers(Objects&) {
  FPSController* player = heldPlayer();
  valueWeapon* held = player ? player->_valueWeapon.get() : nullptr;
  auto* shoot = held ? engine::GameObject::castTo<CanvasShoot>(held->_weaponCanvas.get()) : nullptr;
  if (!shoot) return;
  engine::GameObject* zoom = spawnCached("UI/ZoomWeapon", engine::Vec3(0));
  if (!zoom) return;
  zoom->transform().setParent(&shoot->transform(), false);
  shoot->_ZoomWeapon = engine::Ref<ZoomWeapon>(zoom->getComponentInChildren<ZoomWeapon>());
}

void HandHolder::destroyShootObject() {
  FPSController* player = heldPlayer();
  valueWeapon* held = player ? player->_valueWeapon.get() : nullptr;
  auto* shoot = held ? engine::GameObject::castTo<CanvasShoot>(held->_weaponCanvas.get()) : nullptr;
  if (!shoot) return;
  if (ZoomWeapon* zoom = shoot->_ZoomWeapon.get()) zoom->_Destroy();
  shoot->_Destroy();
}

void HandHolder::destroyToolFirst() {
  FPSController* player = heldPlayer();
  valueTool* tool = player ? player->_valueTool.get() : nullptr;
  if (tool && tool->_toolCanvas) tool->_toolCanvas->_Destroy();
}

void HandHolder::destroyToolObject() {
  FPSController* player = heldPlayer();
  if (!player) return;
  if (valueTool* tool = player->_valueTool.get(); tool && !tool->_name.empty()) {
    tool->_name.clear();
    tool->_Damage = 0;
  }
  clearWeaponMounts(*player);
  // The firearm model went with the mounts; its record says so.
  if (valueWeapon* held = player->_valueWeapon.get()) held->_weapon.reset();
}

std::string HandHolder::weaponName() const {
  valueWeapon* held = heldPlayer() ? heldPlayer()->_valueWeapon.get() : nullptr;
  return held && held->_weapon ? weaponName_ : std::string();
}

}  // namespace game
