/*
 * Shared behaviour of the game's windows: the list of open ones, the pause and free cursor they
 * hold, key and gamepad navigation, and scrolling to a cell. A window joins the list, calls
 * holdWindowOpen while it is up, and leaves at the end. These steps communicate through the
 * Vostrel statics.
 */
#include "game/player/window_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/ui.h"
#include "game/core/vostrel.h"
#include "game/player/canvas_controll.h"
#include "game/player/interactable.h"

namespace game {

namespace {
constexpr float kStickDeadZone = 0.5f;
constexpr float kStickRepeat = 0.22f;  // seconds between steps while a stick is held over
}  // namespace

void joinOpenWindows(engine::GameObject& window) {
  // A window already listed keeps its place, so joining twice is harmless.
  for (const auto& w : Vostrel::_openedWindows)
    if (w.get() == &window) return;
  Vostrel::_openedWindows.emplace_back(&window);
}

void holdWindowOpen(engine::World& world) {
  if (auto* input = world.service<engine::InputState>()) {
    input->setCursorLocked(false);
    input->setCursorVisible(true);
  }
  Vostrel::_GamePause = true;
  // Renewed on every call, so uiTookInputRecently stays true for kUiGuard seconds after the last
  // one.
  Vostrel::_ClickUiTime = float(world.time().time);
}

void leaveOpenWindows(engine::GameObject& window) {
  auto& windows = Vostrel::_openedWindows;
  // Entries whose object is gone are dropped as well.
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [&window](const engine::Ref<engine::GameObject>& w) { return !w || w.get() == &window; }),
                windows.end());
  // Cleared even if other windows remain; one that keeps calling holdWindowOpen sets it again.
  Vostrel::_GamePause = false;
  Vostrel::_ClickUiTime = float(window.world().time().time);
}

bool uiTookInputRecently(const engine::World& world) {
  return float(world.time().time) - Vostrel::_ClickUiTime < kUiGuard;
}

WindowKeys WindowKeys::read(const engine::InputState& input, float unscaledDelta, float& stickRepeat) {
  using engine::GamepadButton;
  WindowKeys k;
  k.close = input.keyDown("Escape") || input.gamepadButton(GamepadButton::East).down;
  k.confirm = input.keyDown("Return") || input.keyDown("Keypad Enter") || input.keyDown("E") ||
              input.gamepadButton(GamepadButton::South).down;
  // Opposite directions pressed in the same frame cancel to 0.
  k.dx = int(input.keyDown("Right") || input.gamepadButton(GamepadButton::DpadRight).down) -
         int(input.keyDown("Left") || input.gamepadButton(GamepadButton::DpadLeft).down);
  k.dy = int(input.keyDown("Down") || input.gamepadButton(GamepadButton::DpadDown).down) -
         int(input.keyDown("Up") || input.gamepadButton(GamepadButton::DpadUp).down);
  const engine::Vec2 stick{input.gamepadAxis(engine::GamepadAxis::LeftX), input.gamepadAxis(engine::GamepadAxis::LeftY)};
  // Centring the stick zeroes the timer, so the next push steps at once; held over, it steps again
  // every kStickRepeat seconds. The larger axis wins and replaces that axis's key step.
  if (glm::length(stick) < kStickDeadZone) {
    stickRepeat = 0;
  } else if ((stickRepeat -= unscaledDelta) <= 0) {
    stickRepeat = kStickRepeat;
    if (std::fabs(stick.x) > std::fabs(stick.y)) k.dx = stick.x > 0 ? 1 : -1;
    else k.dy = stick.y > 0 ? 1 : -1;
  }
  return k;
}

int stepInGrid(const engine::GameObject& content, int count, int index, int dx, int dy) {
  if (count <= 0) return -1;
  int columns = 1;
  if (auto* grid = content.getComponent<engine::GridLayout>()) {
    if (grid->columns > 0) {
      columns = grid->columns;
    } else if (auto* rect = content.getComponent<engine::RectTransform>()) {
      // One spacing is added because n columns have only n - 1 gaps: 320 wide without padding,
      // cells of 100 and spacing 10 give 330 / 110 = 3 columns.
      const float inside = rect->size().x - grid->padding.left - grid->padding.right + grid->spacing.x;
      columns = std::max(1, int(inside / (grid->cellSize.x + grid->spacing.x)));
    }
  }
  // With nothing selected, any call picks the first cell.
  if (index < 0) return 0;
  // Steps run on across row ends and stop at the last cell: from 7 of 10 cells in 4 columns, down
  // gives 11, held to 9.
  return std::clamp(index + dx + dy * columns, 0, count - 1);
}

void scrollIntoView(engine::GameObject* scrollObject, const engine::GameObject& cell) {
  auto* scroll = scrollObject ? scrollObject->getComponent<engine::ScrollView>() : nullptr;
  const auto* view = scrollObject ? scrollObject->getComponent<engine::RectTransform>() : nullptr;
  const auto* rect = cell.getComponent<engine::RectTransform>();
  if (!scroll || !view || !rect) return;
  const auto v = view->screenCorners(), c = rect->screenCorners();
  // Screen y grows downwards, so the top edge is the smallest y.
  const auto top = [](const std::array<engine::Vec2, 4>& q) { return std::min({q[0].y, q[1].y, q[2].y, q[3].y}); };
  const auto bottom = [](const std::array<engine::Vec2, 4>& q) { return std::max({q[0].y, q[1].y, q[2].y, q[3].y}); };
  // Corners are in pixels but scrollBy is given layout units: a view 300 px high and 150 units
  // tall gives 2, so a 40 px overhang scrolls 20.
  const float pixelsPerUnit = view->size().y > 0 ? (bottom(v) - top(v)) / view->size().y : 1.f;
  if (pixelsPerUnit <= 0) return;
  if (top(c) < top(v)) scroll->scrollBy({0, -(top(v) - top(c)) / pixelsPerUnit});
  else if (bottom(c) > bottom(v)) scroll->scrollBy({0, (bottom(c) - bottom(v)) / pixelsPerUnit});
}

}  // namespace game

namespace game {
void relockCursorOnDesktop() {
  if (Vostrel::_Device != "mobile" && CanvasControll::instance) CanvasControll::instance->_hideCursor();
}
}  // namespace game
