/*
 * Drives the backpack button on the HUD. At start it queues the names of carried items and begins
 * loading their icons, and each "updateBackPack" event that carries a name adds that icon to the
 * same queue. The event also starts a pulse of the button, with isAnimating keeping two pulses
 * from overlapping and painting_ doing the same for the icon loader. Key and gamepad input is
 * polled every frame and ends in _ShowBackPack, which instantiates the window.
 */
#include "game/items/backpack/back_pack_once.h"

#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/items/objects.h"

namespace game {

void BackPackOnce::registerType(engine::ClassBuilder<BackPackOnce>& c) {
  c.field("_image", &BackPackOnce::_image)
      .field("_BackPack", &BackPackOnce::_BackPack)
      .field("isAnimating", &BackPackOnce::isAnimating)
      .method("_ShowBackPack", &BackPackOnce::_ShowBackPack);
}

void BackPackOnce::onStart() {
  EventManager::StartListening("updateBackPack",
                               EventManager::listen(this, [this](const EventPayload& d) { _UpdatePoyas(d); }));
  for (const auto& entry : Vostrel::_BackPack)
    if (entry && entry->_Count > 0) iconsToPaint_.push_back(entry->_NameItem);
  startRoutine(PaintIconsAhead());
}

engine::Routine BackPackOnce::PaintIconsAhead() {
  painting_ = true;
  while (!iconsToPaint_.empty()) {
    // Copied before pop_back, since a reference to the last element would dangle once it is
    // removed.
    const std::string name = iconsToPaint_.back();
    iconsToPaint_.pop_back();
    engine::RenderSystem* render = engine::RenderSystem::of(*this);
    if (!render) break;
    if (std::optional<ItemRead> read = readItem(name)) {
      if (!read->item->_Ico.empty()) render->picture(read->item->_Ico);  // painted once, kept for the run
      // Pairs with the readItem above, so no item stays held across the wait for the next frame.
      releaseItem(*read);
    }
    co_await engine::NextFrame{};
  }
  painting_ = false;
}

void BackPackOnce::onUpdate() {
  const auto* input = world().service<engine::InputState>();
  if (!input || !Vostrel::_openedWindows.empty()) return;
  if (input->keyUp("I") || input->gamepadButton(engine::GamepadButton::North).up) _ShowBackPack();
}

void BackPackOnce::_ShowBackPack() {
  if (_BackPack) return;
  playSound("Sounds/Standart/click", transform().position());
  std::shared_ptr<const engine::Template> t = PrefabS::instance ? PrefabS::instance->_Load("Engine/Backpack/BackPack")
                                                                : world().resources().load<engine::Template>("Engine/Backpack/BackPack");
  if (!t) return;
  _BackPack = engine::Ref<engine::GameObject>(world().instantiate(*t, engine::Vec3(0), engine::Quat(1, 0, 0, 0)));
}

void BackPackOnce::_UpdatePoyas(const EventPayload& data) {
  if (const std::string* name = data.get<std::string>()) {
    // A running PaintIconsAhead tests the queue again each frame and picks this name up; a new
    // routine is needed only after it has finished.
    iconsToPaint_.push_back(*name);
    if (!painting_) startRoutine(PaintIconsAhead());
  }
  if (isAnimating) return;  // a change during a pulse is dropped
  startRoutine(AnimateImageScale());
}

engine::Routine BackPackOnce::AnimateImageScale() {
  // Stays set through all four beats, about 4 x 0.3 = 1.2 s, then lets the next change pulse
  // again.
  isAnimating = true;
  co_await ScaleImage(_image, kPulseScale, kPulseStep);
  co_await ScaleImage(_image, 1.f, kPulseStep);
  co_await ScaleImage(_image, kPulseScale, kPulseStep);
  co_await ScaleImage(_image, 1.f, kPulseStep);
  isAnimating = false;
}

engine::Routine BackPackOnce::ScaleImage(engine::Ref<engine::Image> image, float targetScale, float duration) {
  if (!image) co_return;
  const engine::Vec3 start = image->transform().localScale();
  const engine::Vec3 target(targetScale);
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += world().time().deltaTime;
    // Going from 1 to 1.2 over 0.3 s, the scale is 1.1 after 0.15 s; min stops a long frame from
    // overshooting. The image is tested again because it may go away between frames.
    if (image) image->transform().setLocalScale(start + (target - start) * std::min(elapsed / duration, 1.f));
    co_await engine::NextFrame{};
  }
  // Lands exactly on the target, also when duration is 0 and the loop never runs.
  if (image) image->transform().setLocalScale(target);
}

}  // namespace game
