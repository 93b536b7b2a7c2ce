#pragma once
// Text in the world: a line floating over a character that turns to face
// the player (Message3DV2, template "Engine/UI3D/Message3DV2") and a label
// that wraps and shrinks itself into a given width (Message3dCorrect).
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/bots/walkers.h"

namespace game::ui {

/// Puts newlines between the words of `input` so that it reads as
/// `numNewlines` lines of about as many words each: the pieces between
/// spaces (empty ones too) are joined with a newline after every k-th
/// (k = pieces / numNewlines rounded up) but the last, else a space, so the
/// result ends with a space. A text without a space is cut in half
/// (UTF-16 units, never inside a character); with 0 every separator is a space.
std::string ReplaceSpacesWithNewlines(const std::string& input, int numNewlines);

class Message3DV2 : public engine::Behaviour, public ISpeechLine3D {
  HL_COMPONENT(Message3DV2, engine::Behaviour)
 public:
  engine::Ref<engine::Text3D> _TextMesh;
  float _TimerDestroy = 5;
  engine::Ref<engine::GameObject> _rotateTarget;  ///< what the text turns to; none: the player's eye
  std::string _text;
  std::int32_t _step = 0;                         ///< shrink steps taken
  engine::Ref<engine::Text3D> _MeshRenderer;      ///< the drawn text, taken on the first frame

  static constexpr float kMaxWidth = 2.0f;    ///< metres before a shrink step
  static constexpr float kTurnRate = 10.0f;   ///< radians per second
  static constexpr int kShrinkSteps = 4;      ///< the steps that change anything

  void showLine(const std::string& text, float seconds, engine::GameObject* rotateTarget) override;

  static void registerType(engine::ClassBuilder<Message3DV2>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void shrink();
  /// Turns toward facing away from `_rotateTarget` by at most `maxRadians`
  /// (negative: at once).
  void turn(float maxRadians);
};

class Message3dCorrect : public engine::Behaviour {
  HL_COMPONENT(Message3dCorrect, engine::Behaviour)
 public:
  engine::Ref<engine::Text3D> _TextMesh;
  float _MaxWidth = 1;        ///< width of one line, metres
  std::int32_t _stepFont = 3; ///< font points taken off per line
  bool _X = false, _Y = false, _Z = false;  ///< the axis of the bounds measured (the last set wins)
  bool _Debug = false;        ///< log every fit
  engine::Ref<engine::Text3D> _MeshRenderer;
  std::int32_t _FontSize = 0; ///< the font size of the first frame
  bool _isProcess = false;    ///< a fit is pending
  std::int32_t _Stroke = -1;  ///< lines of the last fit; -1 before the first

  static constexpr float kFitDelay = 0.3f;

  /// Starts a fit (after 0.3 s).
  void _ChangeRender();
  /// Writes `_TextT` (wrapped as the last fit wrapped) and starts a fit;
  /// ignored while a fit is pending.
  void _SetText(std::string _TextT);

  static void registerType(engine::ClassBuilder<Message3dCorrect>& c);

 protected:
  void onStart() override;

 private:
  engine::Routine fit();
  std::string source_;  // the text as written, before any wrapping
};

}  // namespace game::ui
