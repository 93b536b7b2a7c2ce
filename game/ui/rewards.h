#pragma once
// The windows around rewarded videos and gifts: the reward offer, the reward
// notice, the gift window, the one-time rating request, and the money chest
// that offers coins for a video.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"
#include "game/items/trade/gift_window.h"

namespace game {

/// The offer "UI/CanvasReward": what a video would give, Watch and Close.
/// While open the game is paused and the cursor free.
class CanvasReward : public engine::Behaviour {
  HL_COMPONENT(CanvasReward, engine::Behaviour)
 public:
  static constexpr const char* kTemplate = "UI/CanvasReward";
  static engine::Ref<CanvasReward> instance;

  engine::Ref<engine::Text> _Description;
  engine::Ref<engine::GameObject> _HandedObject;  ///< removed once a video really starts
  engine::Ref<engine::Text> _WatchText, _CloseText;
  engine::Ref<engine::GameObject> _message;  ///< the "no video" notice on screen

  void _ShowAD();
  void _Close();

  static void registerType(engine::ClassBuilder<CanvasReward>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  float stickRepeat_ = 0;
};

/// What the reward notice and the gift window share: the template's own
/// camera filming into a screen texture that a raw image shows, and the
/// close or confirm key closing the window.
class FilmedWindow : public engine::Behaviour {
  HL_COMPONENT(FilmedWindow, engine::Behaviour)
 public:
  engine::Ref<engine::Camera> _Camera;
  engine::Ref<engine::RawImage> _RawImage;
  engine::render::TargetId _RenderTexture;

  virtual void _Close() = 0;
  static void registerType(engine::ClassBuilder<FilmedWindow>& c);

 protected:
  /// First frame: the screen texture of `_Camera` and `_RawImage` (none
  /// without a camera or a renderer).
  void startFilming();
  /// Every frame: `_Close()` on the close or the confirm key.
  void closeOnKeys();
  void onDestroy() override;

 private:
  float stickRepeat_ = 0;
};

/// The reward notice "UI/CanvasMessageReward": what was granted, and OK.
class CanvasMessageReward : public FilmedWindow {
  HL_COMPONENT(CanvasMessageReward, FilmedWindow)
 public:
  static constexpr const char* kTemplate = "UI/CanvasMessageReward";
  static engine::Ref<CanvasMessageReward> instance;
  static std::string _SendText;  ///< handed over by Vostrel._MessageGiftReward

  engine::Ref<engine::Text> _textTmp;
  engine::Ref<engine::Image> _Ico;

  void _Close() override;
  static void registerType(engine::ClassBuilder<CanvasMessageReward>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
};

/// The gift window "UI/ImageGift": an item's icon or a rendered skin or hat.
class ImageGift : public FilmedWindow, public IGiftWindow {
  HL_COMPONENT(ImageGift, FilmedWindow)
 public:
  static constexpr const char* kTemplate = "UI/ImageGift";

  engine::Ref<engine::Image> _ImageGift;
  engine::Ref<engine::RawImage> _RawImageGift;
  bool _showRaw = false;

  void showPicture(const std::string& picture) override;
  /// Shows what a preview camera renders into `target` (a skin or a hat).
  void showTarget(engine::render::TargetId target);
  void _Close() override;
  static void registerType(engine::ClassBuilder<ImageGift>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

/// The rating request: asks once for one to five stars. This build has no
/// store page, so a high rating is thanked for and opens nothing.
class CanvasRate : public engine::Behaviour {
  HL_COMPONENT(CanvasRate, engine::Behaviour)
 public:
  static constexpr const char* kSaveKey = "CanvasRate";
  static bool _DontShow;

  std::vector<engine::Ref<engine::Image>> _Stars;
  std::int32_t _IndexRate = 0;

  void _Rate(std::int32_t _Index);
  void _ButtonRate();
  void _ButtonLater();
  static void registerType(engine::ClassBuilder<CanvasRate>& c);

 protected:
  void onStart() override;

 private:
  void close();
};

/// The money chest: walking into it offers coins for a video.
class ChestADmoney : public engine::Behaviour {
  HL_COMPONENT(ChestADmoney, engine::Behaviour)
 public:
  engine::Ref<CanvasReward> _messageReward;
  static void registerType(engine::ClassBuilder<ChestADmoney>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
