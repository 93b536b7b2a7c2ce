#pragma once
// The rules every in-game window follows (backpack, containers, the pause
// window): while open it stands in Vostrel::_openedWindows, holds the game
// paused, frees and shows the cursor and stamps Vostrel::_ClickUiTime every
// frame, so shooting, the backpack key and taps on world objects are
// refused behind it. Closing takes it off the list, lifts the pause and
// stamps the click time once more (the press that closed it acts on nothing
// behind it).
//
// WindowKeys reads the keys and the gamepad the same way in every window:
// Escape or the pad's East button closes, Return, keypad Enter, E or the
// pad's South button confirms, the arrow keys, the pad and the left stick
// (stepping once when pushed over, then again while held) move a selection.
#include <vector>

#include "engine/platform/input.h"
#include "engine/scene/scene.h"

namespace game {

/// `window` joins the open windows (once).
void joinOpenWindows(engine::GameObject& window);
/// Every frame while open: the pause, the free cursor and the click time.
void holdWindowOpen(engine::World& world);
/// `window` leaves the open windows (gone ones go too); the pause is lifted
/// and the click time stamped.
void leaveOpenWindows(engine::GameObject& window);
/// Whether a window or button took input within the last kUiGuard seconds
/// (the click time): a tap or the action key then leaves the world alone.
bool uiTookInputRecently(const engine::World& world);

/// What the keys and the gamepad asked of a window this frame.
struct WindowKeys {
  bool close = false;
  bool confirm = false;
  int dx = 0, dy = 0;  ///< selection steps: +x right, +y down

  /// Reads this frame's presses. `stickRepeat` keeps the left stick's
  /// repeat timer between frames (one per window).
  static WindowKeys read(const engine::InputState& input, float unscaledDelta, float& stickRepeat);
};

/// The cells carrying `Cell` right below `content`, in order, leaving out
/// those a rebuilt list is removing.
template <class Cell>
std::vector<Cell*> liveCells(const engine::GameObject& content) {
  std::vector<Cell*> cells;
  const engine::Transform& t = content.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* cell = t.child(i)->gameObject().template getComponent<Cell>(); cell && !cell->gameObject().destroyPending())
      cells.push_back(cell);
  return cells;
}

/// The index of the cell `dx`, `dy` steps from `index` among `count` cells
/// laid out by the grid of `content` (one column without a grid); the first
/// cell when nothing is selected (-1).
int stepInGrid(const engine::GameObject& content, int count, int index, int dx, int dy);

/// Scrolls `scroll` (a ScrollView's object) so that `cell` is in view.
void scrollIntoView(engine::GameObject* scroll, const engine::GameObject& cell);

}  // namespace game

namespace game {
/// After a window closes on a desktop (not "mobile"): the cursor is locked
/// and hidden again for play.
void relockCursorOnDesktop();
}  // namespace game
