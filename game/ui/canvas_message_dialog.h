#pragma once
// Voice blips of spoken lines and the speech bubble that follows a scene
// object on screen.
#include <string>

#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/ui/message.h"

namespace game::ui {

/// How many blips a line of `text` gets: none under 4 UTF-16 units, else
/// one per 4 units.
int voiceBlipCount(const std::string& text);

/// Plays one of the four voice sounds "Sounds/Standart/Willem/m" .. "p",
/// picked at random.
void playVoiceBlip(engine::World& world);

/// The blips of `text`, blip i after i × `spacing` seconds.
engine::Routine voiceBlips(std::string text, float spacing);

class CanvasMessageDialog : public engine::Behaviour {
  HL_COMPONENT(CanvasMessageDialog, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _target;  ///< what the bubble follows
  engine::Vec3 _targetSm{0, 0, 0};          ///< added to the target's position
  engine::Ref<engine::RectTransform> uiElement;
  std::string _SendText;                    ///< the bubble's text, set by the creator
  float _TimerDestroy = 5;
  engine::Ref<engine::Text> _textTmp;
  engine::Ref<engine::Camera> _mainCamera;  ///< none: the scene's main camera
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float _letterAppearDelay = 0.005f;

  static constexpr float kBlipSpacing = 0.1f;
  static constexpr float kTemplateOffsetY = 2.3f;  ///< the height callers put the bubble at

  const std::string& _currentText() const { return typing_._currentText; }

  static void registerType(engine::ClassBuilder<CanvasMessageDialog>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void follow();
  Typewriter typing_;
};

/// A bubble "Dialogs/CanvasMessageDialog" with `text` over `target` (at
/// `offset` above it) as `camera` sees it; none without the template.
engine::GameObject* createCanvasMessageDialog(engine::World& world, engine::GameObject& target, const std::string& text,
                                              engine::Camera* camera = nullptr,
                                              engine::Vec3 offset = {0, CanvasMessageDialog::kTemplateOffsetY, 0});

}  // namespace game::ui
