/*
 * Stages the opening bubble and the wolves of this level through timed routines started from
 * onStart, a trigger or the frame update. The level script places the items, waits for its first
 * wolf, and only then lets onUpdate run the later waves, with _StateManiac as the switch between
 * the two. The trigger's wolves use the same template and marker but do not draw on _MaxWolf.
 */
#include "game/levels/towers_level.h"

#include "game/bots/sn_maniac.h"
#include "game/core/translate.h"
#include "game/levels/level_common.h"
#include "game/ui/canvas_message_dialog.h"

namespace game {

// ---- BubbleIntro ----------------------------------------------------------------------

void BubbleIntro::registerType(engine::ClassBuilder<BubbleIntro>& c) {
  c.field("_Player", &BubbleIntro::_Player).field("_Camera", &BubbleIntro::_Camera);
}

void BubbleIntro::onStart() { startRoutine(bubble()); }

engine::Routine BubbleIntro::bubble() {
  if (bubbleDelay() > 0) co_await engine::WaitSeconds{bubbleDelay()};
  // Read after the wait, so a target that is gone by then ends the routine without a bubble.
  engine::GameObject* over = _Player.get();
  if (!over) co_return;
  if (engine::GameObject* b = ui::createCanvasMessageDialog(world(), *over, Translate::text(line()), _Camera.get()))
    if (auto* dialog = b->getComponent<ui::CanvasMessageDialog>()) dialog->_TimerDestroy = bubbleSeconds();
}

// ---- ScNeLevel1 -----------------------------------------------------------------------

void ScNeLevel1::registerType(engine::ClassBuilder<ScNeLevel1>& c) {
  c.field("_StateManiac", &ScNeLevel1::_StateManiac)
      .field("_TimerInterval", &ScNeLevel1::_TimerInterval)
      .field("_MaxWolf", &ScNeLevel1::_MaxWolf);
}

void ScNeLevel1::onStart() {
  placeOnMarker(world(), "card_yellow", "YellowCardPoint", true);
  placeOnMarker(world(), "conductive_wire", "conductiveWirePoint");
  placeOnMarker(world(), "electrical_tape", "electricalTapePoint");
  placeOnMarker(world(), "key_green", "keyGreenPoint", true);
  placeOnMarker(world(), "card_red", "RedCardPoint", true);
  startRoutine(firstWolf());
}

engine::Routine ScNeLevel1::firstWolf() {
  co_await engine::WaitSeconds{kFirstWolf};
  spawnAtMarker(world(), kWolf, "ScNeSpawnWolf");
  _StateManiac = 1;
}

void ScNeLevel1::onUpdate() {
  if (_StateManiac != 1 || !ManiacList::ListManiacs.empty()) return;
  // Time adds up only while ListManiacs is empty; otherwise the count pauses and keeps its value.
  _TimerInterval += world().time().deltaTime;
  if (_TimerInterval < kInterval) return;
  _TimerInterval = 0;
  --_MaxWolf;
  // Decremented before the test, so a start of 10 gives nine spawns here, which with the first
  // wolf makes ten.
  if (_MaxWolf > 0) spawnAtMarker(world(), kWolf, "ScNeSpawnWolf");
}

// ---- ShLvl1TriggerCallEnemy -----------------------------------------------------------

void ShLvl1TriggerCallEnemy::registerType(engine::ClassBuilder<ShLvl1TriggerCallEnemy>& c) {
  c.field("_State", &ShLvl1TriggerCallEnemy::_State);
}

void ShLvl1TriggerCallEnemy::onTriggerEnter(engine::Collider& other) {
  if (_State != 0 || !other.gameObject().compareTag("Player")) return;
  _State = 1;
  // Three routines wait side by side, so the delays all run from the moment of entry and do not
  // add up.
  for (float s : {2.f, 4.f, 6.f}) startRoutine(wolfAfter(s));
}

engine::Routine ShLvl1TriggerCallEnemy::wolfAfter(float seconds) {
  co_await engine::WaitSeconds{seconds};
  spawnAtMarker(world(), ScNeLevel1::kWolf, "ScNeSpawnWolf");
}

}  // namespace game
