/*
 * Gives bots their shared start, hit reaction and helper steps. The start links the parts, the
 * name tag and the Damage component that showHitEffect later reads. A hit then lowers the lives,
 * tells the observers and may bring up the enemy life bar. The turning, measuring and
 * switching-off helpers hold no state of their own and are called from the state machines of
 * derived bots.
 */
#include "game/bots/nav_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim.h"
#include "engine/core/log.h"
#include "engine/nav/nav_scene.h"
#include "game/bots/bots_name.h"
#include "game/bots/canvas_enemy_lifes.h"
#include "game/combat/damage.h"
#include "game/core/prefab_s.h"

namespace game {

void NavBot::onStart() {
  // A figure placed from a people template leaves its parts to be found.
  if (!_Model)
    if (engine::Transform* m = transform().find("Model")) _Model = engine::Ref<engine::GameObject>(&m->gameObject());
  if (!_Eye)
    if (engine::Transform* e = transform().find("Eye")) _Eye = engine::Ref<engine::GameObject>(&e->gameObject());
  // The base start runs after the lookup, so it already sees the _Model and _Eye found above.
  Bots::onStart();
  _BotsName = engine::Ref<BotsName>(getComponent<BotsName>());
  // The word class is needed because the member function Damage hides the type of the same name
  // inside this class.
  class Damage* own = getComponent<class Damage>();
  if (!own) {
    const auto boxes = ownDamages();
    if (!boxes.empty()) own = boxes.front();
  }
  _Damage = engine::Ref<class Damage>(own);
  if (!_Model) logOnce("model", "no model: the bot stands without animation");
}

std::vector<class Damage*> NavBot::ownDamages() const {
  std::vector<class Damage*> out;
  // A Damage further down with another owner, or with none, is left out, so an object carried by
  // the bot does not count as its body.
  for (class Damage* d : gameObject().getComponentsInChildren<class Damage>(true))
    if (d->_OwnerObject.get() == &gameObject()) out.push_back(d);
  return out;
}

std::vector<engine::Ref<engine::BoxCollider>> NavBot::ownHitBoxes() const {
  std::vector<engine::Ref<engine::BoxCollider>> out;
  for (class Damage* d : ownDamages())
    if (auto* box = d->getComponent<engine::BoxCollider>()) out.emplace_back(box);
  return out;
}

// Does not call the base version. _valueLifes may drop below zero here, while the bar is given 0
// in that case.
void NavBot::Damage(float damageTmp, std::string) {
  _valueLifes -= truncatedDamage(damageTmp);
  std::string name;
  engine::Color colour{1, 1, 1, 1};
  if (BotsName* tag = _BotsName.get()) {
    name = tag->_GetName();
    colour = tag->_GetColor();
  }
  _EventsChangeLifes();
  if (_WhoMeKill == "Bot") return;  // bot against bot never shows the bar
  if (_valueLifes > 0) {
    // A living bot creates the bar when there is none; a killed one only updates a bar that
    // already exists. The instance is read again below because the new object may have set it.
    if (!CanvasEnemyLifes::instance) {
      if (PrefabS* cache = PrefabS::instance.get()) {
        if (auto t = cache->_Load("Engine/UI/CanvasEnemyLifes"))
          world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
      }
    }
    if (CanvasEnemyLifes* bar = CanvasEnemyLifes::instance.get()) bar->_setLifes(_valueLifes, _maxLifes, name, colour);
  } else if (CanvasEnemyLifes* bar = CanvasEnemyLifes::instance.get()) {
    bar->_setLifes(0, _maxLifes, name, colour);
  }
}

float NavBot::degreesBetween(engine::Vec3 a, engine::Vec3 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0.f;
  // Rounding can push the cosine of parallel vectors slightly above 1, where acos gives NaN, hence
  // the clamp.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
}

float NavBot::distanceTo(engine::Vec3 p) const { return glm::distance(position(), p); }

void NavBot::turnTowards(engine::Vec3 point, float t) {
  engine::Vec3 d = point - position();
  // Dropping the height keeps the bot upright when the point lies above or below it. With t = dt *
  // 5 and a frame of 0.02 s, a tenth of the remaining turn is made.
  d.y = 0;
  const float len = glm::length(d);
  if (len < 1e-5f) return;
  transform().setRotation(engine::slerpClamped(transform().rotation(), engine::lookRotation(d / len), t));
}

void NavBot::showHitEffect() {
  class Damage* own = _Damage.get();
  if (!own || own->_FX.empty()) return;
  PrefabS* cache = PrefabS::instance.get();
  auto t = cache ? cache->_Load(own->_FX) : nullptr;
  if (!t) return;
  if (engine::GameObject* fx = world().instantiate(*t, &gameObject()))
    fx->transform().setLocalPosition({0, 1.3f, 0});
}

// ManiacHunter calls this on each frame it handles in its death state, so the steps must bear
// repeating. Trigger colliders on the root stay as they are.
void NavBot::switchOffBody(const std::vector<engine::Ref<engine::BoxCollider>>& boxes) {
  if (engine::NavAgent* agent = _NavigationAgent.get()) agent->setEnabled(false);
  for (const auto& b : boxes)
    if (engine::BoxCollider* box = b.get()) box->setEnabled(false);
  // The body's own capsule stands where the bot stood, upright, while the
  // figure lies on the ground: left on, it would stop shots meant for whoever
  // is behind the body, and with a Damage on the root it would count them too.
  for (engine::Collider* body : gameObject().getComponents<engine::Collider>())
    if (!body->isTrigger) body->setEnabled(false);
}

engine::LookAt* NavBot::findLookAt() const {
  engine::GameObject* model = _Model.get();
  return model ? model->getComponent<engine::LookAt>() : nullptr;
}

void NavBot::logOnce(const std::string& topic, const std::string& message) {
  if (std::find(logged_.begin(), logged_.end(), topic) != logged_.end()) return;
  logged_.push_back(topic);
  engine::log::warn(gameObject().path(), message);
}

}  // namespace game
