#pragma once
// The settings a player of a first-person game expects beyond the game's
// own (sensitivity, volume, auto-fire, name): field of view, inverted
// vertical look, gamepad look sensitivity, full screen, and a key for every
// action. They are saved with the rest of the progress (LoadSaveClass) and
// applied to the input, the window and the player's camera.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/input.h"

namespace engine {
class World;
}

namespace game {

/// What a key can be bound to, in the order the settings list them.
enum class BindSlot { Forward, Back, Left, Right, Jump, Interact, Reload, Fire, Zoom, Count };

struct PlayerOptions {
  static constexpr float kDefaultFieldOfView = 62;  ///< degrees, vertical
  static constexpr float kMinFieldOfView = 50, kMaxFieldOfView = 100;
  static constexpr float kMinPadSensitivity = 0.2f, kMaxPadSensitivity = 3;

  static float fieldOfView;
  static bool invertLook;        ///< moving the mouse up looks down
  static float padSensitivity;   ///< multiplies the right stick's turn
  static bool fullscreen;
  /// The key of each slot ("" for none); the mouse and pad buttons of the
  /// default bindings stay as they are.
  static std::array<std::string, size_t(BindSlot::Count)> keys;

  /// The default key of a slot.
  static std::string defaultKey(BindSlot slot);
  /// The save key of a slot ("_Key_Forward", ...).
  static std::string saveKey(BindSlot slot);
  /// Binds `key` to `slot`. Refused (with the slot that holds it) when
  /// another slot already has that key; binding the key a slot already has
  /// is accepted and changes nothing.
  static std::optional<BindSlot> rebind(BindSlot slot, std::string_view key);
  /// The engine's bindings for the current keys and sensitivity.
  static engine::InputBindings bindings();

  /// Reads every option from the save store; a missing, damaged or out of
  /// range value reads as its default, and so does a key bound twice.
  static void load();
  /// Writes every option (inside the caller's save batch).
  static void save();
  /// Gives the world's input and window the current options.
  static void apply(engine::World& world);
  /// Every key back to its default.
  static void resetKeys();
  /// Back to the values at process start.
  static void reset();
};

}  // namespace game
