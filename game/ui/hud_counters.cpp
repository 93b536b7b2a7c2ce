/*
 * Keeps the HUD's numbers in step with the static values in Vostrel. Money, Lifes, Food and Water
 * each subscribe to a change event when they start and read the static value again on each event.
 * Money also compares the new value with the last one it showed and starts a flight of coins when
 * it has grown. Level subscribes to nothing: it is filled once, shortly after its start.
 */
#include "game/ui/hud_counters.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/core/event_manager.h"
#include "game/core/setup_main.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"

namespace game {

namespace {
constexpr float kCoinArrive = 5.f;      // canvas units: a coin this close has arrived
constexpr float kCoinSpeedUp = 5000.f;  // canvas units a second, each second
constexpr int kTextLevel = 8;           // "Level"

void setText(const engine::Ref<engine::Text>& t, std::int32_t value) {
  if (t) t->text = std::to_string(value);
}

// Listens to `event` for the rest of the scene and shows the value at once.
template <class Counter>
void listenAndRefresh(Counter* counter, const char* event) {
  // The payload is ignored, since refresh() reads Vostrel itself. A value must therefore be stored
  // before its event is raised, or the counter shows the old one.
  EventManager::StartListening(event, EventManager::listen(counter, [counter](const EventPayload&) { counter->refresh(); }));
  counter->refresh();
}
}  // namespace

void Money::registerType(engine::ClassBuilder<Money>& c) {
  c.field("_text", &Money::_text)
      .field("_coins", &Money::_coins)
      .field("moveSpeed", &Money::moveSpeed)
      .field("isMovingCoins", &Money::isMovingCoins)
      .field("_oldCountMoney", &Money::_oldCountMoney);
}

void Money::onStart() {
  listenAndRefresh(this, "changeMoney");
  for (const auto& coin : _coins)
    if (coin) coin->gameObject().setActive(false);
}

void Money::refresh() {
  setText(_text, Vostrel::_Money);
  // With 100 shown and 150 now a flight starts; a fall to 120 only changes the number. A gain
  // during a flight starts no second one.
  if (!isMovingCoins && _oldCountMoney < Vostrel::_Money) startRoutine(coinFlight());
  // Stored even when no flight was started, so the next gain is measured from the value now on
  // screen.
  _oldCountMoney = Vostrel::_Money;
}

engine::Routine Money::coinFlight() {
  moveSpeed = 300;
  engine::Random& random = engine::gameRandom();
  for (const auto& coin : _coins) {
    if (!coin) continue;
    coin->gameObject().setActive(true);
    // Both coordinates are at most -50, so a coin starts about 70 units or more from the centre
    // and cannot count as arrived at once.
    const engine::Vec2 from{float(random.rangeInclusive(-500, -50)), float(random.rangeInclusive(-500, -50))};
    if (auto* rect = coin->getComponent<engine::RectTransform>()) rect->setLocalPosition(from);
  }
  isMovingCoins = true;
  // The coins are children of the counter: they fly to its centre.
  const engine::Vec2 target{0, 0};
  while (true) {
    bool anyActive = false;
    const float dt = world().time().deltaTime;
    // The speed grows before it is used: with dt 0.02 the first frame goes from 300 to 400, a step
    // of 8 units.
    moveSpeed += dt * kCoinSpeedUp;
    for (const auto& coin : _coins) {
      if (!coin || !coin->gameObject().activeSelf()) continue;
      anyActive = true;
      auto* rect = coin->getComponent<engine::RectTransform>();
      if (!rect) continue;
      const engine::Vec3 p3 = rect->transform().localPosition();
      const engine::Vec2 p{p3.x, p3.y};
      const float gap = glm::length(target - p);
      // This test also keeps a gap of zero away from the division below.
      if (gap <= kCoinArrive) {
        coin->gameObject().setActive(false);
        continue;
      }
      // Capped at the gap, so a fast coin lands on the centre instead of passing it; the next
      // frame then hides it.
      const float step = std::min(dt * moveSpeed, gap);
      rect->setLocalPosition(p + (target - p) / gap * step);
    }
    if (!anyActive) break;
    co_await engine::NextFrame{};
  }
  isMovingCoins = false;
}

void Lifes::registerType(engine::ClassBuilder<Lifes>& c) {
  c.field("_text", &Lifes::_text).field("_fullLifes", &Lifes::_fullLifes).field("_image", &Lifes::_image);
}

void Lifes::onStart() { listenAndRefresh(this, "changeLifes"); }

void Lifes::refresh() {
  // Health 75 fills 0.75 of the bar. Only the bar is clamped: 120 gives a full bar while the text
  // still says 120.
  if (_image) _image->fillAmount = std::clamp(float(Vostrel::_LifesFull) / 100.f, 0.f, 1.f);
  setText(_fullLifes, Vostrel::_LifesFull);
  setText(_text, Vostrel::_Lifes);
}

void Food::registerType(engine::ClassBuilder<Food>& c) { c.field("_text", &Food::_text); }
void Food::onStart() { listenAndRefresh(this, "changeFood"); }
void Food::refresh() {
  if (Vostrel::_Food <= 0) Vostrel::_Food = 0;
  setText(_text, Vostrel::_Food);
}

void Water::registerType(engine::ClassBuilder<Water>& c) { c.field("_text", &Water::_text); }
void Water::onStart() { listenAndRefresh(this, "changeWater"); }
void Water::refresh() {
  if (Vostrel::_Water <= 0) Vostrel::_Water = 0;
  setText(_text, Vostrel::_Water);
}

void Level::registerType(engine::ClassBuilder<Level>& c) { c.field("_textValue", &Level::_textValue); }

void Level::onStart() {
  if (!SetupMain::_ShowMainLevels) {
    gameObject().setActive(false);
    return;
  }
  // Blank until show() writes the level, so the template's own text is not seen during the wait.
  if (_textValue) _textValue->text.clear();
  startRoutine(show());
}

engine::Routine Level::show() {
  co_await engine::WaitSeconds{0.3f};
  if (_textValue) _textValue->text = VostrelTranslateConts::text(kTextLevel) + ": " + std::to_string(Vostrel::_LevelPlayer);
}

}  // namespace game
