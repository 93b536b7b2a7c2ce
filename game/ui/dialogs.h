#pragma once
// Staged dialogs: the player is put on a mark, a dialog camera takes over the
// view, and story lines alternate between the right and the left bubble, each
// with its voice blips; at the end the view and the controls come back.
// AnyDialog starts one when the player walks into its trigger volume.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/core/shared_statics.h"

namespace game::ui {

class Dialogs : public engine::Behaviour, public DialogsStatics {
  HL_COMPONENT(Dialogs, engine::Behaviour)
 public:
  /// The last staged dialog whose first frame ran; cleared when it goes.
  static engine::Ref<Dialogs> instance;

  engine::Ref<engine::GameObject> _CameraPosition;  ///< where the dialog camera stands and looks
  engine::Ref<engine::GameObject> _PlayerPosition;  ///< where the player stands meanwhile
  engine::Ref<engine::GameObject> _CameraDialog;    ///< the camera made from "Dialogs/CameraDialog"
  std::int32_t _StateDialog = 0;                    ///< AnyDialog: 0 ready, 1 running, 2 stopped by death

  static constexpr const char* kCameraTemplate = "Dialogs/CameraDialog";
  static constexpr float kSecondPlacing = 0.2f;  ///< seconds to the second placing of the player
  static constexpr float kBlipSpacing = 0.3f;    ///< seconds between the voice blips of a line

  /// Raises the dialog flag, puts the dialog camera up and the player on
  /// the mark (now and again after 0.2 s).
  void _StartDialog();
  /// Freezes the player on `_PlayerPosition`, controls hidden.
  void _CorrectPosition();
  /// After `_time` s shows story line `_idTranslate` for `_timeShow` s in
  /// the left bubble (else the right one), with its voice blips.
  void _ShowMessage(float _time, float _timeShow, bool _showLeft, std::int32_t _idTranslate);
  /// After `_time` s: the camera goes, the controls come back, the dialog
  /// object is deactivated and the flag drops.
  void _EndDialog(float _time);
  /// Only when the player is dead: every pending step is dropped and the
  /// controls come back (the object stays active).
  void _StopDialogDead();
  /// The same whatever the player's state, when a staged dialog runs.
  void _StopDialogs();
  /// After `_Timer` s one of the four voice sounds.
  void _Voice(float _Timer);

  static void registerType(engine::ClassBuilder<Dialogs>& c);

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Routine showMessage(float time, float timeShow, bool left, std::int32_t id);
  engine::Routine endDialog(float time);
  engine::Routine voice(float time);
  engine::Routine placeAgain();
  void handBack();
  void stop();
};

/// The staged dialog of a trigger volume: the player walking in (alive)
/// starts it; lines `translateDialogs` follow each other every
/// `_TimeReplica` seconds, the first in the right bubble. A death on the
/// way stops it; once the player is back it can be played again from the
/// start. Played to its end, it is gone for the rest of the scene.
class AnyDialog : public Dialogs {
  HL_COMPONENT(AnyDialog, Dialogs)
 public:
  float _TimeReplica = 3;                         ///< seconds per line
  engine::Ref<engine::GameObject> _Fx;            ///< marker shown while the dialog can start
  std::vector<std::int32_t> translateDialogs;     ///< story lines in the order spoken

  static void registerType(engine::ClassBuilder<AnyDialog>& c);

 protected:
  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
};

/// The staged dialog as the state dump shows it: whether one runs, its
/// state, whether the dialog camera is up, and the two bubbles' texts.
nlohmann::json dialogDump(engine::World& world);

}  // namespace game::ui
