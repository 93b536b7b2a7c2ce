/*
 * Runs the reward offer, the reward notice, the gift window, the rating request and the chest that
 * opens the offer. Text and amounts travel through statics that are filled before a window starts,
 * since each window reads them once in `onStart`. Closing only marks the object for removal, so
 * the `_Close` methods check `destroyPending()` first, and cleanup follows in `onDestroy`. The
 * offer and the notice also keep an `instance`, through which the notice closes the offer together
 * with itself.
 */
#include "game/ui/rewards.h"

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "game/core/s_player_prefs.h"
#include "game/core/scene_helpers.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/window_rules.h"
#include "game/player/fps_controller.h"
#include "game/ui/ads.h"
#include "game/ui/ui_common.h"

namespace game {

engine::Ref<CanvasReward> CanvasReward::instance = startValue(CanvasReward::instance);
engine::Ref<CanvasMessageReward> CanvasMessageReward::instance = startValue(CanvasMessageReward::instance);
std::string CanvasMessageReward::_SendText = startValue(CanvasMessageReward::_SendText);
bool CanvasRate::_DontShow = startValue(CanvasRate::_DontShow, false);

namespace {

constexpr int kTextWatchForReward = 27;
constexpr int kTextWatch = 25;
constexpr int kTextClose = 26;
constexpr int kTextNoVideo = 235;
constexpr int kTextThanks = 232;
// Both answers must stay non-zero: `CanvasRate::onStart` takes a stored 0 as not yet answered and
// would ask again.
constexpr int kRatedHigh = 45;
constexpr int kRatedOther = 123;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

void freeCursor(engine::World& world) { ui::freeCursor(world); }

}  // namespace

// --- what the notice and the gift window share ---------------------------------------

void FilmedWindow::registerType(engine::ClassBuilder<FilmedWindow>& c) {
  c.field("_Camera", &FilmedWindow::_Camera)
      .field("_RawImage", &FilmedWindow::_RawImage)
      .method("_Close", &FilmedWindow::_Close);
}

// Without a camera or a renderer `_RenderTexture` stays empty, and `onDestroy` then has nothing to
// release. Otherwise the camera draws into the new texture and the raw image shows that same one.
void FilmedWindow::startFilming() {
  engine::Camera* c = _Camera.get();
  engine::RenderSystem* rs = c ? engine::RenderSystem::of(*c) : nullptr;
  if (!rs) return;
  _RenderTexture = rs->createTarget(kScreenWidth, kScreenHeight);
  c->targetTexture = _RenderTexture;
  if (engine::RawImage* r = _RawImage.get()) r->setTarget(_RenderTexture);
}

void FilmedWindow::closeOnKeys() {
  auto* input = world().service<engine::InputState>();
  if (!input) return;
  // Unscaled time keeps the stick repeat running at its normal pace whatever the game's time scale
  // is. `stickRepeat_` carries the repeat state from frame to frame.
  const WindowKeys k = WindowKeys::read(*input, world().time().unscaledDelta, stickRepeat_);
  if (k.close || k.confirm) _Close();
}

void FilmedWindow::onDestroy() {
  if (!_RenderTexture) return;
  if (engine::RenderSystem* rs = engine::RenderSystem::of(*this)) rs->releaseTarget(_RenderTexture);
  // Clearing the handle makes a second call return at the top instead of releasing the texture
  // twice.
  _RenderTexture = {};
}

// --- the offer -----------------------------------------------------------------------

void CanvasReward::registerType(engine::ClassBuilder<CanvasReward>& c) {
  c.field("_Description", &CanvasReward::_Description)
      .field("_HandedObject", &CanvasReward::_HandedObject)
      .field("_WatchText", &CanvasReward::_WatchText)
      .field("_CloseText", &CanvasReward::_CloseText)
      .method("_ShowAD", &CanvasReward::_ShowAD)
      .method("_Close", &CanvasReward::_Close);
}

void CanvasReward::onStart() {
  instance = engine::Ref<CanvasReward>(this);
  // `RewardDesc` is read only here, so whoever opens the offer must set it beforehand, as
  // `ChestADmoney` does.
  if (_Description) _Description->text = uiText(kTextWatchForReward) + " " + ADSVostrel::RewardDesc;
  if (_WatchText) _WatchText->text = uiText(kTextWatch);
  if (_CloseText) _CloseText->text = uiText(kTextClose);
  // Paired with `leaveOpenWindows` in `onDestroy`; a window that joins must also leave, however it
  // gets removed.
  joinOpenWindows(gameObject());
  if (FPSController* p = Vostrel::_FPSController.get()) p->_ResetControllMove();
}

void CanvasReward::onUpdate() {
  holdWindowOpen(world());
  if (auto* input = world().service<engine::InputState>();
      input && WindowKeys::read(*input, world().time().unscaledDelta, stickRepeat_).close)
    _Close();
}

void CanvasReward::_ShowAD() {
  ADSVostrel* manager = ADSVostrel::instance.get();
  // Asked before `_ShowReward`, so the answer describes the state the video was requested in and
  // not what the request made of it. The chain stops at the first thing missing: manager,
  // internet, provider, then a loaded video.
  const bool ready = manager && ADSVostrel::_StateInternet && manager->_ClassAD && manager->_ClassAD->_GetStateRewardAD();
  if (manager) manager->_ShowReward();
  if (ready) {
    // The object that made the offer goes only now; closing the offer without a video leaves it in
    // place to offer again.
    if (engine::GameObject* handed = _HandedObject.get()) removeObject(*handed);
  } else if (!_message) {
    // No video to give: the offer (and what handed it over) stays, and the
    // player is told rather than left looking at a cover.
    _message = Vostrel::_Message(uiText(kTextNoVideo), 3, "");
  }
  ui::playClick();
}

void CanvasReward::_Close() {
  // Two closes can arrive in one frame, for example from a key and from the notice. The second one
  // ends here, without another removal or click.
  if (gameObject().destroyPending()) return;
  removeObject(gameObject());
  ui::playClick();
}

void CanvasReward::onDestroy() {
  // Resets the entry only if it still points here or is already empty. If a newer offer has
  // started before this one is destroyed, `instance` names the newer one and must stay.
  if (instance.get() == this || !instance) instance.reset();
  leaveOpenWindows(gameObject());
  relockCursorOnDesktop();
}

// --- the notice ------------------------------------------------------------------------

void CanvasMessageReward::registerType(engine::ClassBuilder<CanvasMessageReward>& c) {
  c.field("_textTmp", &CanvasMessageReward::_textTmp).field("_Ico", &CanvasMessageReward::_Ico);
}

void CanvasMessageReward::onStart() {
  instance = engine::Ref<CanvasMessageReward>(this);
  if (_textTmp) _textTmp->text = _SendText;
  startFilming();
  joinOpenWindows(gameObject());
}

void CanvasMessageReward::onUpdate() {
  holdWindowOpen(world());
  closeOnKeys();
}

void CanvasMessageReward::_Close() {
  if (gameObject().destroyPending()) return;
  // The offer goes along with the notice, so one press returns the player to the game. An offer
  // that is already closing ignores the call.
  if (CanvasReward* offer = CanvasReward::instance.get()) offer->_Close();
  removeObject(gameObject());
  ui::playClick();
}

void CanvasMessageReward::onDestroy() {
  if (instance.get() == this || !instance) instance.reset();
  // This override replaces the base version, so the base must be called by hand or the screen
  // texture would never be released.
  FilmedWindow::onDestroy();
  leaveOpenWindows(gameObject());
  relockCursorOnDesktop();
}

// --- the gift window ---------------------------------------------------------------------

void ImageGift::registerType(engine::ClassBuilder<ImageGift>& c) {
  c.field("_ImageGift", &ImageGift::_ImageGift)
      .field("_RawImageGift", &ImageGift::_RawImageGift)
      .field("_showRaw", &ImageGift::_showRaw)
      .implements<IGiftWindow>();
}

// Sets the picture and the flag only; `onStart` is what shows one image and hides the other. Call
// this or `showTarget` before the window starts.
void ImageGift::showPicture(const std::string& picture) {
  if (engine::Image* i = _ImageGift.get()) i->setPicture(picture);
  _showRaw = false;
}

void ImageGift::showTarget(engine::render::TargetId target) {
  if (engine::RawImage* r = _RawImageGift.get()) r->setTarget(target);
  _showRaw = true;
}

void ImageGift::onStart() {
  startFilming();
  // The two images are opposites of `_showRaw`, so exactly one is visible: the raw image for a
  // rendered skin or hat, the plain one for an icon.
  if (_RawImageGift) _RawImageGift->gameObject().setActive(_showRaw);
  if (_ImageGift) _ImageGift->gameObject().setActive(!_showRaw);
}

void ImageGift::onUpdate() {
  freeCursor(world());
  closeOnKeys();
}

void ImageGift::_Close() {
  if (gameObject().destroyPending()) return;
  relockCursorOnDesktop();
  removeObject(gameObject());
  ui::playClick();
}

// --- the rating request ----------------------------------------------------------------------

void CanvasRate::registerType(engine::ClassBuilder<CanvasRate>& c) {
  c.field("_Stars", &CanvasRate::_Stars)
      .field("_IndexRate", &CanvasRate::_IndexRate)
      .method("_Rate", &CanvasRate::_Rate)
      .method("_ButtonRate", &CanvasRate::_ButtonRate)
      .method("_ButtonLater", &CanvasRate::_ButtonLater);
}

namespace {
// Lights the first `lit` stars: with 3 of 5, indices 0 to 2 get full opacity and 3 and 4 drop to
// 0.1. A value of 0 dims them all.
void dimStars(std::vector<engine::Ref<engine::Image>>& stars, int lit) {
  for (int i = 0; i < int(stars.size()); ++i)
    if (engine::Image* s = stars[size_t(i)].get()) s->color.a = i < lit ? 1.f : 0.1f;
}
}  // namespace

void CanvasRate::onStart() {
  // Two separate reasons to stay away: `_DontShow` is the "later" of this run, the saved value is
  // an answer from any run.
  if (_DontShow) return close();
  _IndexRate = SPlayerPrefs::GetInt(kSaveKey, 0);
  if (_IndexRate != 0) return close();
  dimStars(_Stars, 0);
}

// Only a preview: the choice can change freely, and nothing is saved until `_ButtonRate`.
void CanvasRate::_Rate(std::int32_t _Index) {
  _IndexRate = _Index;
  dimStars(_Stars, _Index);
  ui::playClick();
}

void CanvasRate::_ButtonRate() {
  // A second press before the request is gone (both in one frame) neither
  // thanks again nor rewrites the answer.
  if (gameObject().destroyPending()) return;
  if (_IndexRate == 4 || _IndexRate == 5) {
    // No store page for this build: the player is thanked, nothing opens.
    Vostrel::_Message(uiText(kTextThanks), 3, "");
    SPlayerPrefs::SetInt(kSaveKey, kRatedHigh);
  } else {
    SPlayerPrefs::SetInt(kSaveKey, kRatedOther);
  }
  ui::playClick();
  close();
}

void CanvasRate::_ButtonLater() {
  if (gameObject().destroyPending()) return;  // already answered
  // Not saved, so the request stays away for this run and may come back in the next.
  _DontShow = true;
  close();
  ui::playClick();
}

void CanvasRate::close() {
  if (!gameObject().destroyPending()) removeObject(gameObject());
}

// --- the money chest ---------------------------------------------------------------------------

void ChestADmoney::registerType(engine::ClassBuilder<ChestADmoney>& c) {
  c.field("_messageReward", &ChestADmoney::_messageReward);
}

void ChestADmoney::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // Number and description come before the window is created, because the offer reads `RewardDesc`
  // when it starts.
  ADSVostrel::RewardNumber = 1;
  ADSVostrel::RewardDesc = "+1490 " + uiText(24);
  // Walking in again while the offer is still open must not stack a second one on top.
  if (!_messageReward) {
    if (engine::GameObject* w = ui::instantiatePath(world(), CanvasReward::kTemplate)) {
      if (auto* offer = w->getComponent<CanvasReward>()) {
        // The chest hands over itself, so it is the object `_ShowAD` removes once a video is
        // ready.
        offer->_HandedObject = engine::Ref<engine::GameObject>(&gameObject());
        _messageReward = engine::Ref<CanvasReward>(offer);
      }
    }
  }
  if (FPSController* p = Vostrel::_FPSController.get()) p->_ResetControllMove();
}

}  // namespace game
