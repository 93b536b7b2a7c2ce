/*
 * Decides once, when an object starts, whether it stays in the scene, from shared state: the
 * chosen character, the achievement list or the player's level. The first two filters remove the
 * object for good, while LevelDestroy only deactivates it. None of them looks again later, so that
 * state must be set before onStart runs.
 */
#include "game/core/scene_filters.h"

#include "engine/core/log.h"
#include "game/core/scene_helpers.h"
#include "game/core/setup_achivments.h"
#include "game/core/shared_statics.h"
#include "game/core/vostrel.h"

namespace game {

void IfCharacterDelete::onStart() {
  if (_CharacterId == SelectCharacterCStatics::_SelectIdCharacter) removeObject(gameObject());
}

void IfCharacterDelete::registerType(engine::ClassBuilder<IfCharacterDelete>& c) {
  c.field("_CharacterId", &IfCharacterDelete::_CharacterId);
}

void IfAchivComplete::onStart() {
  // An unknown number, or a list not yet built by SetupAchivments::Initializate, leaves the object
  // in place.
  const auto a = SetupAchivments::find(IdAchievement);
  if (!a) {
    engine::log::warn(gameObject().path(), "IfAchivComplete: no achievement " + std::to_string(IdAchievement));
    return;
  }
  // With both flags set the object goes in either state; with neither it stays.
  if ((showIfComplete && !a->_Completed) || (hideIfComplete && a->_Completed)) removeObject(gameObject());
}

void IfAchivComplete::registerType(engine::ClassBuilder<IfAchivComplete>& c) {
  c.field("IdAchievement", &IfAchivComplete::IdAchievement)
      .field("showIfComplete", &IfAchivComplete::showIfComplete)
      .field("hideIfComplete", &IfAchivComplete::hideIfComplete);
}

bool LevelDestroy::decide(std::int32_t level) const {
  const auto set = [](std::int32_t bound) { return bound != -1; };
  // No bounds at all, or just one of _LevelStart and _LevelFinish, leaves this false and the
  // object hidden.
  bool show = false;
  if (set(_LevelStart) && set(_LevelFinish) && _LevelStart <= level && level <= _LevelFinish) show = true;
  // A single open bound adds to the start..finish range: 2..4 with _LevelAfter 10 shows at 3 and
  // 12 but not at 7.
  if (set(_LevelAfter) && level >= _LevelAfter) show = true;
  if (set(_LevelTo) && level <= _LevelTo) show = true;
  // Both open bounds together make a closed range, whatever the two rules above said.
  if (set(_LevelAfter) && set(_LevelTo)) show = _LevelAfter <= level && level <= _LevelTo;
  return show;
}

void LevelDestroy::onStart() {
  _Show = decide(Vostrel::_LevelPlayer);
  if (!_Show) gameObject().setActive(false);
}

void LevelDestroy::registerType(engine::ClassBuilder<LevelDestroy>& c) {
  c.field("_LevelStart", &LevelDestroy::_LevelStart)
      .field("_LevelFinish", &LevelDestroy::_LevelFinish)
      .field("_LevelAfter", &LevelDestroy::_LevelAfter)
      .field("_LevelTo", &LevelDestroy::_LevelTo)
      .field("_Show", &LevelDestroy::_Show);
}

}  // namespace game
