/*
 * Runs a staged dialog as independent timed routines: a start queues every line, its blips and the
 * ending up front, each with its own delay, so no line waits on the one before it. The start takes
 * the view and the controls from the player, and handBack returns them on both ways out. A dialog
 * that runs to its end deactivates its object, while a stopped one cancels its routines and stays
 * active for another go. AnyDialog drives this from its trigger and watches the player's state
 * each frame.
 */
#include "game/ui/dialogs.h"

#include "engine/physics/physics_scene.h"
#include "game/core/prefab_s.h"
#include "game/core/state_constants.h"
#include "game/core/scene_helpers.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"
#include "game/ui/canvas_message_dialog.h"
#include "game/ui/message.h"
#include "game/ui/ui_common.h"

namespace game::ui {

engine::Ref<Dialogs> Dialogs::instance;

namespace {

bool playerIs(std::string_view state) { return Vostrel::_StatePlayer == state; }

}  // namespace

void Dialogs::registerType(engine::ClassBuilder<Dialogs>& c) {
  c.field("_CameraPosition", &Dialogs::_CameraPosition)
      .field("_PlayerPosition", &Dialogs::_PlayerPosition)
      .field("_CameraDialog", &Dialogs::_CameraDialog)
      .field("_StateDialog", &Dialogs::_StateDialog)
      .method("_StartDialog", &Dialogs::_StartDialog)
      .method("_CorrectPosition", &Dialogs::_CorrectPosition)
      .method("_EndDialog", &Dialogs::_EndDialog)
      .method("_StopDialogDead", &Dialogs::_StopDialogDead)
      .method("_StopDialogs", &Dialogs::_StopDialogs)
      .method("_Voice", &Dialogs::_Voice);
}

void Dialogs::onStart() { instance = this; }

void Dialogs::onDestroy() {
  // A dialog that started later may hold the slot by now, so only the current holder clears it.
  if (instance.get() == this) instance = nullptr;
  if (_CameraDialog) removeObject(*_CameraDialog);
}

void Dialogs::_StartDialog() {
  _isShowDialog = true;
  if (_CameraDialog) removeObject(*_CameraDialog);  // a restart keeps one camera
  // Without a mark or a loadable template no camera is made, and the dialog still goes on.
  if (_CameraPosition) {
    const engine::Transform& mark = _CameraPosition->transform();
    if (PrefabS* cache = PrefabS::instance.get())
      if (auto t = cache->_Load(kCameraTemplate)) _CameraDialog = world().instantiate(*t, mark.position(), mark.rotation());
  }
  _CorrectPosition();
  // Runs as a routine of this object, so a stop within the first 0.2 s cancels it too; otherwise
  // it would freeze the player again after the controls were back.
  startRoutine(placeAgain());
}

engine::Routine Dialogs::placeAgain() {
  co_await engine::WaitSeconds{kSecondPlacing};
  _CorrectPosition();
}

void Dialogs::_CorrectPosition() {
  FPSController* player = Vostrel::_FPSController.get();
  if (!player) return;
  // Looking and the mover are switched off here and on again in handBack; whatever else gets
  // frozen here needs its counterpart there.
  player->_Looking = false;
  if (player->m_CharacterMover) player->m_CharacterMover->setEnabled(false);
  if (_PlayerPosition) {
    const engine::Transform& mark = _PlayerPosition->transform();
    player->transform().setPosition(mark.position());
    // The look starts again from the mark, not from where the player looked before.
    player->faceYaw(engine::toEuler(mark.rotation()).y);
    player->moveDirection = engine::Vec3(0);
  }
  if (player->_Model) player->_Model->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
  if (CanvasControll* controls = CanvasControll::instance.get()) controls->_Hide();
  player->_ResetControllMove();
}

void Dialogs::_ShowMessage(float _time, float _timeShow, bool _showLeft, std::int32_t _idTranslate) {
  startRoutine(showMessage(_time, _timeShow, _showLeft, _idTranslate));
}

engine::Routine Dialogs::showMessage(float time, float timeShow, bool left, std::int32_t id) {
  if (time > 0) co_await engine::WaitSeconds{time};
  // Looked up after the wait, when the line is due, not when it was queued.
  const std::string& line = Translate::text(id);
  if (left) {
    Vostrel::_MessageDialogLeft(line, timeShow);
  } else {
    Vostrel::_MessageDialogRight(line, timeShow);
  }
  // Blip i after i x 0.3 s: the same steps as the lines, so a stop ends them too.
  const int blips = voiceBlipCount(line);
  // Three blips, for example, are queued at 0, 0.3 and 0.6 s after the line appears.
  for (int i = 0; i < blips; ++i) _Voice(kBlipSpacing * float(i));
}

void Dialogs::_Voice(float _Timer) { startRoutine(voice(_Timer)); }

engine::Routine Dialogs::voice(float time) {
  if (time > 0) co_await engine::WaitSeconds{time};
  playVoiceBlip(world());
}

void Dialogs::_EndDialog(float _time) { startRoutine(endDialog(_time)); }

engine::Routine Dialogs::endDialog(float time) {
  if (time > 0) co_await engine::WaitSeconds{time};
  handBack();
  gameObject().setActive(false);
  _isShowDialog = false;
}

// Undoes the freeze of _CorrectPosition but not the move: the player stays on the mark. The camera
// ref is cleared so that a second call finds nothing to remove.
void Dialogs::handBack() {
  if (_CameraDialog) removeObject(*_CameraDialog);
  _CameraDialog = nullptr;
  if (FPSController* player = Vostrel::_FPSController.get()) {
    player->_Looking = true;
    if (player->m_CharacterMover) player->m_CharacterMover->setEnabled(true);
  }
  if (CanvasControll* controls = CanvasControll::instance.get()) controls->_Show();
}

void Dialogs::stop() {
  // Must come first: a line, blip or ending still pending would otherwise play out after the
  // controls are back.
  stopAllRoutines();
  handBack();
  _isShowDialog = false;
}

// Does not look at the running flag; AnyDialog calls it only in state 1.
void Dialogs::_StopDialogDead() {
  if (playerIs(StatePlayerConst::_Death)) stop();
}

void Dialogs::_StopDialogs() {
  // Without this check, controls that no dialog had taken would be handed back.
  if (_isShowDialog) stop();
}

// ---- AnyDialog ------------------------------------------------------------------

void AnyDialog::registerType(engine::ClassBuilder<AnyDialog>& c) {
  c.field("_TimeReplica", &AnyDialog::_TimeReplica)
      .field("_Fx", &AnyDialog::_Fx)
      .field("translateDialogs", &AnyDialog::translateDialogs);
}

void AnyDialog::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player") || _StateDialog != 0 || !playerIs(StatePlayerConst::_Norm)) return;
  if (_Fx) _Fx->setActive(false);
  _StateDialog = 1;
  _StartDialog();
  // Everything is queued at once. Three lines at 3 s each start at 0, 3 and 6 s, right, left,
  // right, and the ending is due at 9 s, when the last line's time is up.
  for (std::size_t i = 0; i < translateDialogs.size(); ++i)
    _ShowMessage(_TimeReplica * float(i), _TimeReplica, i % 2 == 1, translateDialogs[i]);
  _EndDialog(_TimeReplica * float(translateDialogs.size()));
}

// Moves the state from 1 to 2 on death and from 2 to 0 once the player is normal again, after
// which a new trigger entry is needed to start. A dialog played to its end stays in state 1, so it
// never becomes ready again.
void AnyDialog::onUpdate() {
  if (_StateDialog == 0) return;
  if (playerIs(StatePlayerConst::_Death) && _StateDialog == 1) {
    _StopDialogDead();
    _StateDialog = 2;
    if (_Fx) _Fx->setActive(true);
  } else if (playerIs(StatePlayerConst::_Norm) && _StateDialog == 2) {
    _StateDialog = 0;
  }
}

nlohmann::json dialogDump(engine::World& world) {
  auto bubble = [&](const char* name) -> std::string {
    engine::GameObject* o = world.find(name);
    // A bubble that does not exist, or has no Message, reads as empty text.
    auto* m = o ? o->getComponent<Message>() : nullptr;
    return m ? m->text() : "";
  };
  Dialogs* last = Dialogs::instance.get();
  return {{"running", Dialogs::_isShowDialog},
          {"state", last ? last->_StateDialog : 0},
          {"camera", world.find("CameraDialog") != nullptr},
          {"left", bubble("DialogLeft")},
          {"right", bubble("DialogRight")}};
}

}  // namespace game::ui
