/*
 * Decides whether a press opens a lock, and takes the lock apart when it does. _Action compares
 * the item in the player's hand with _name; a match leads to _animUnlock, or straight to
 * removeLock when the timer is 0, and anything else shows a message. _State leaves 0 before either
 * path starts, so further presses are ignored. The falling pieces must be detached before
 * removeLock destroys the lock's object.
 */
#include "game/items/doors/lock_by_key.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/core/destroy_object.h"
#include "game/core/held_items.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/items/objects.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {

// A falling piece gets a box around what it draws (in its own frame); a
// piece that draws nothing gets a small one.
void fitBox(engine::GameObject& piece, engine::BoxCollider& box) {
  auto* renderer = piece.getComponentInChildren<engine::MeshRenderer>();
  const auto bounds = renderer ? renderer->bounds() : std::nullopt;
  if (!bounds) {
    box.setSize(engine::Vec3(0.1f));
    return;
  }
  const engine::Transform& t = piece.transform();
  // The absolute value handles mirrored scales, and the floor prevents a division by zero below.
  const engine::Vec3 scale = glm::max(glm::abs(t.lossyScale()), engine::Vec3(1e-3f));
  box.setCenter(t.inverseTransformPoint((bounds->min + bounds->max) * 0.5f));
  // World size is divided by scale because the box is sized in the piece's own frame: 2 units at
  // scale 4 give 0.5. The minimum of 0.02 keeps a flat piece from getting a box with no thickness.
  box.setSize(glm::max((bounds->max - bounds->min) / scale, engine::Vec3(0.02f)));
}

}  // namespace

void LockByKey::registerType(engine::ClassBuilder<LockByKey>& c) {
  c.field("_name", &LockByKey::_name)
      .field("_timerUnlock", &LockByKey::_timerUnlock)
      .field("_Key", &LockByKey::_Key)
      .field("_Lock", &LockByKey::_Lock)
      .field("_message", &LockByKey::_message)
      .field("_State", &LockByKey::_State);
}

void LockByKey::onStart() {
  if (_Key) _Key->setActive(false);
}

void LockByKey::_Action() {
  if (_State != 0) return;
  FPSController* player = Vostrel::_FPSController.get();
  const valueTool* tool = player ? player->_valueTool.get() : nullptr;
  // An empty _name matches nothing, so a lock without a key name stays shut even if the held
  // tool's name is empty too.
  if (tool && !_name.empty() && tool->_name == _name) {
    _State = 1;
    // The direct path skips _animUnlock entirely, so with a timer of 0 no pieces fall.
    if (_timerUnlock != 0) startRoutine(_animUnlock());
    else removeLock();
  } else {
    // A key name that no item has can never be held: the level is wrong, and
    // the log says so once; the lock stays shut.
    if (!toldMissingKey_ && !world().resources().exists<engine::Template>("Objects/" + _name)) {
      toldMissingKey_ = true;
      engine::log::warn(gameObject().path(), "LockByKey: no item \"" + _name + "\" opens this lock");
    }
    auto entry = findBackPackEntry(_name);
    // Reached only when the key is not in the hand. An entry with a count of 0 is treated like no
    // entry and gives the "locked" text.
    const int text = entry && entry->_Count > 0 ? kTextKeyInBackpack : kTextLocked;
    // While this lock's last message is still up, another press adds no second one.
    if (!_message)
      _message = engine::Ref<engine::GameObject>(Vostrel::_Message(VostrelTranslateConts::text(text), kMessageSeconds, ""));
  }
  playSound("Sounds/Standart/clickObject", transform().position());
}

engine::Routine LockByKey::_animUnlock() {
  if (_Key) _Key->setActive(true);
  // The key turns a quarter round in the padlock while it is shown.
  const engine::Quat from = _Key ? _Key->transform().localRotation() : engine::Quat(1, 0, 0, 0);
  float elapsed = 0;
  while (elapsed < _timerUnlock) {
    const float share = std::min(elapsed / std::max(_timerUnlock, 1e-3f), 1.f);
    // Each step is computed from the starting rotation, so rounding does not build up. Halfway
    // through the timer the key stands at 45 degrees about its own z axis.
    if (_Key) _Key->transform().setLocalRotation(from * engine::fromEuler({0, 0, kKeyTurn * share}));
    co_await engine::NextFrame{};
    elapsed += world().time().deltaTime;
  }
  if (!_Lock.empty()) {
    for (const auto& piece : _Lock) {
      engine::GameObject* p = piece.get();
      // Empty slots in the list, or pieces already gone, are skipped.
      if (!p) continue;
      // A piece left under the lock would be destroyed along with it. Detaching also comes before
      // fitBox, which reads the piece's final scale.
      p->transform().setParent(nullptr, true);
      // A piece that already has its own body or box keeps it, so a shape set in the level is not
      // replaced.
      if (!p->getComponent<engine::Rigidbody>()) p->addComponent<engine::Rigidbody>();
      if (!p->getComponent<engine::BoxCollider>()) {
        auto* box = p->addComponent<engine::BoxCollider>();
        fitBox(*p, *box);
      }
      p->addComponent<DestroyObjectDistance>();
    }
    playSound("Sounds/Standart/clickObject", transform().position());
  }
  removeLock();
}

void LockByKey::removeLock() {
  gameObject().setActive(false);
  gameObject().destroy();
}

}  // namespace game
