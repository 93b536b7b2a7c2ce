#pragma once
// Message popups: a short notice (optional icon) typed out letter by letter
// that flies off the top of the screen after its time, and the same popup
// as the left and right speech bubbles of story lines.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game::ui {

/// Types a text out one character per step: the text is counted in UTF-16
/// units (as the game counts everywhere), but a character made of two units
/// appears whole once both are counted, never as half a character.
struct Typewriter {
  std::string full;          ///< the whole text
  std::string _currentText;  ///< the part typed so far
  int _currentIndex = 0;     ///< next UTF-16 unit to type
  float _timer = 0;          ///< time gathered towards the next unit

  /// Takes a new text and starts over.
  void reset(std::string text);
  /// Adds the frame time; once `delay` is reached types one unit (at most
  /// one per call). True when the shown text changed.
  bool step(float dt, float delay);
  bool done() const { return _currentIndex >= length_; }

 private:
  int length_ = 0;
};

class Message : public engine::Behaviour {
  HL_COMPONENT(Message, engine::Behaviour)
 public:
  /// Hand-over slot: the creator puts the text here right before it makes
  /// the popup; the new popup takes it as its own when it is created.
  static inline std::string _SendText;

  engine::Ref<engine::Text> _textTmp;
  engine::Ref<engine::Image> _Ico;
  engine::Ref<engine::GameObject> _PanelObject;
  float _TimeLeft = 0;  ///< seconds until the popup leaves
  int _State = 0;       ///< 0 showing, 1 leaving
  float _letterAppearDelay = 0.005f;  ///< seconds per typed unit

  static constexpr float kRiseSpeed = 400;  ///< screen units per second while leaving
  static constexpr float kLeaveTime = 1;    ///< seconds from leaving to gone

  const std::string& text() const { return typing_.full; }
  const std::string& _currentText() const { return typing_._currentText; }
  int _currentIndex() const { return typing_._currentIndex; }

  /// Shows the picture at `path` as the icon and makes room for it.
  void setIcon(const std::string& path);

  static void registerType(engine::ClassBuilder<Message>& c);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine leave();
  Typewriter typing_;
};

/// Makes the popup of template `path` with `text` for `seconds`; with an
/// icon path that names a picture the icon shows it. None when the template
/// is missing (a design error; the store logs it).
engine::GameObject* createMessage(engine::World& world, const std::string& path, const std::string& text,
                                  float seconds, const std::string& iconPath);

}  // namespace game::ui
