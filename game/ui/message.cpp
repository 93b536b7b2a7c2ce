/*
 * Runs a message popup from creation to removal. createMessage() leaves the text in a static slot
 * and instantiates the template; the new Message copies the text into its Typewriter, then gets
 * its time and icon. Each frame types, counts the time down and, once it is up, moves the panel
 * while leave() waits to remove the object.
 */
#include "game/ui/message.h"

#include "engine/text/utf.h"
#include "game/core/f_func.h"
#include "game/core/scene_helpers.h"
#include "game/ui/ui_common.h"

namespace game::ui {

void Typewriter::reset(std::string text) {
  full = std::move(text);
  // Counted in UTF-16 units, not bytes, because done() compares it with _currentIndex.
  length_ = int(engine::text::utf16Length(full));
  _currentText.clear();
  _currentIndex = 0;
  _timer = 0;
}

bool Typewriter::step(float dt, float delay) {
  if (done()) return false;
  _timer += dt;
  if (_timer < delay) return false;
  // Time beyond the delay is dropped. With a delay of 0.005 s and frames of 0.016 s one unit
  // appears per frame, so 60 units take 60 frames.
  _timer = 0;
  ++_currentIndex;
  std::string shown = engine::text::utf16Substring(full, 0, size_t(_currentIndex));
  if (shown == _currentText) return false;  // the first half of a pair
  _currentText = std::move(shown);
  return true;
}

// Copied at creation, because the next popup overwrites the shared slot.
void Message::onCreate() { typing_.reset(_SendText); }

void Message::onStart() {
  if (_textTmp) _textTmp->text.clear();
}

void Message::onUpdate() {
  const float dt = world().time().deltaTime;
  if (typing_.step(dt, _letterAppearDelay) && _textTmp) _textTmp->text = typing_._currentText;
  _TimeLeft -= dt;
  // _TimeLeft keeps falling below zero; the state check is what makes leave() start only once.
  if (_TimeLeft <= 0 && _State == 0) {
    _State = 1;
    startRoutine(leave());
  }
  if (_State == 1 && _PanelObject) {
    if (auto* rect = _PanelObject->getComponent<engine::RectTransform>()) {
      rect->setAnchoredPosition(rect->anchoredPosition() + engine::Vec2{0, kRiseSpeed * dt});
    }
  }
}

engine::Routine Message::leave() {
  co_await engine::WaitSeconds{kLeaveTime};
  removeObject(gameObject());
}

void Message::setIcon(const std::string& path) {
  if (!_Ico) return;
  _Ico->setPicture(path);
  _Ico->gameObject().setActive(true);
  // The text starts right of the icon.
  auto* icon = _Ico->gameObject().getComponent<engine::RectTransform>();
  auto* text = _textTmp ? _textTmp->gameObject().getComponent<engine::RectTransform>() : nullptr;
  if (!icon || !text) return;
  // The sums fit a text stretched across its parent with a centred pivot. Width delta -40 at x 0
  // gives right 20; an icon at x 10, 48 wide, gives left 70. The new delta is -90 at x 25, which
  // keeps the right margin at 20.
  const float right = -text->sizeDelta().x / 2 - text->anchoredPosition().x;  // the text's right margin
  const float left = icon->anchoredPosition().x + icon->sizeDelta().x + 12;
  text->setSizeDelta({-(left + right), text->sizeDelta().y});
  text->setAnchoredPosition({(left - right) / 2, text->anchoredPosition().y});
}

void Message::registerType(engine::ClassBuilder<Message>& c) {
  c.field("_textTmp", &Message::_textTmp);
  c.field("_Ico", &Message::_Ico);
  c.field("_PanelObject", &Message::_PanelObject);
  c.field("_TimeLeft", &Message::_TimeLeft);
  c.field("_State", &Message::_State);
  c.field("_letterAppearDelay", &Message::_letterAppearDelay);
}

engine::GameObject* createMessage(engine::World& world, const std::string& path, const std::string& text,
                                  float seconds, const std::string& iconPath) {
  Message::_SendText = text;
  engine::GameObject* popup = instantiatePath(world, path);
  if (!popup) return nullptr;
  if (auto* m = popup->getComponent<Message>()) {
    // Set before the first onUpdate(), which would otherwise find the default 0 and start leaving
    // at once.
    m->_TimeLeft = seconds;
    if (!iconPath.empty()) {
      if (std::optional<std::string> picture = FFunc::__LoadSprite(iconPath)) m->setIcon(*picture);
    }
  }
  return popup;
}

}  // namespace game::ui
