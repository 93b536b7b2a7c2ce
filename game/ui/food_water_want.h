#pragma once
// The hunger and thirst prompts: a window that tells the player the
// character is hungry (thirsty) and offers a rewarded video that fills food
// (water) to 100. Its buttons come up after 2 s, so a stray press cannot
// dismiss it unread; while it is open the game is paused and the cursor free.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"

namespace game {

class CanvasReward;

namespace ui {

/// What the two prompts share; each twin names its reward.
class WantPrompt : public engine::Behaviour {
  HL_COMPONENT(WantPrompt, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _ButtonClose;
  engine::Ref<engine::GameObject> _ButtonAds;
  engine::Ref<CanvasReward> _messageReward;  ///< the reward window this prompt opened

  static constexpr float kButtonsDelay = 2;  ///< seconds before the buttons show

  /// Closes the prompt (the close button).
  void _Close();
  /// Offers the video through the reward window (the video button); a
  /// second press while it is open opens no other.
  void _showAds();

  static void registerType(engine::ClassBuilder<WantPrompt>& c);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  /// The reward number of ADSVostrel and the UI text that describes it.
  virtual std::int32_t rewardNumber() const = 0;
  virtual std::int32_t rewardText() const = 0;
  /// Keeps `instance` of the twin.
  virtual void setInstance(WantPrompt* prompt) = 0;
  virtual WantPrompt* currentInstance() const = 0;

 private:
  engine::Routine _ShowButtons();
};

/// "I'm hungry!": a video gives +100 food (reward 4, UI text 79).
class CanvasFoodWant : public WantPrompt {
  HL_COMPONENT(CanvasFoodWant, WantPrompt)
 public:
  static engine::Ref<CanvasFoodWant> instance;
  static constexpr const char* kTemplate = "UI/CanvasFoodWant";
  static void registerType(engine::ClassBuilder<CanvasFoodWant>&) {}

 protected:
  std::int32_t rewardNumber() const override { return 4; }
  std::int32_t rewardText() const override { return 79; }
  void setInstance(WantPrompt* p) override { instance = engine::Ref<CanvasFoodWant>(static_cast<CanvasFoodWant*>(p)); }
  WantPrompt* currentInstance() const override { return instance.get(); }
};

/// "I'm thirsty!": a video gives +100 water (reward 3, UI text 76).
class CanvasWaterWant : public WantPrompt {
  HL_COMPONENT(CanvasWaterWant, WantPrompt)
 public:
  static engine::Ref<CanvasWaterWant> instance;
  static constexpr const char* kTemplate = "UI/CanvasWaterWant";
  static void registerType(engine::ClassBuilder<CanvasWaterWant>&) {}

 protected:
  std::int32_t rewardNumber() const override { return 3; }
  std::int32_t rewardText() const override { return 76; }
  void setInstance(WantPrompt* p) override { instance = engine::Ref<CanvasWaterWant>(static_cast<CanvasWaterWant*>(p)); }
  WantPrompt* currentInstance() const override { return instance.get(); }
};

/// A volume that opens the prompt of template `_Prompt` when the player
/// walks in, unless the one it opened is still there (the Sandbox's plates;
/// nothing in the game lowers food or water, so a level that wants a prompt
/// places one).
class WantPromptTrigger : public engine::Behaviour {
  HL_COMPONENT(WantPromptTrigger, engine::Behaviour)
 public:
  std::string _Prompt;  ///< "UI/CanvasFoodWant" or "UI/CanvasWaterWant"
  static void registerType(engine::ClassBuilder<WantPromptTrigger>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::GameObject> opened_;
};

}  // namespace ui
}  // namespace game
