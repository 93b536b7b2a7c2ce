/*
 * Holds the player's settings as process-wide statics and moves them between the save store, the
 * settings screen's edits and the engine. Loading resets to defaults first and then accepts only
 * values that pass their checks. The keys are kept unique across slots, ignoring case, both when
 * rebinding and when loading. Nothing reaches the engine until apply builds a full set of bindings
 * from the statics, so a changed key or sensitivity needs another apply to take effect.
 */
#include "game/core/player_options.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "game/core/s_player_prefs.h"
#include "game/core/start_values.h"

namespace game {

float PlayerOptions::fieldOfView = startValue(PlayerOptions::fieldOfView, PlayerOptions::kDefaultFieldOfView);
bool PlayerOptions::invertLook = startValue(PlayerOptions::invertLook, false);
float PlayerOptions::padSensitivity = startValue(PlayerOptions::padSensitivity, 1.f);
bool PlayerOptions::fullscreen = startValue(PlayerOptions::fullscreen, false);
namespace {

// These names become part of the save keys, so renaming one makes its saved binding unreadable.
// They must follow the order of BindSlot; the assert below checks only their number.
constexpr const char* kSlotNames[] = {"Forward", "Back", "Left", "Right", "Jump", "Interact", "Reload", "Fire", "Zoom"};
static_assert(std::size(kSlotNames) == size_t(BindSlot::Count));

// The casts matter because std::tolower is undefined for negative values, which a plain char may
// hold.
bool sameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An out-of-range value gives the fallback, not the nearest bound: a saved field of view of 120
// reads as 62, not 100. NaN and infinity take the same way out.
float clampOr(float v, float lo, float hi, float fallback) { return std::isfinite(v) && v >= lo && v <= hi ? v : fallback; }

// Indexed by BindSlot. The four walking slots hold Count as a filler because their keys are
// separate fields of the bindings, so no code may use this table for them.
const engine::Action kActionOf[] = {engine::Action::Count, engine::Action::Count, engine::Action::Count,
                                    engine::Action::Count, engine::Action::Jump,  engine::Action::Interact,
                                    engine::Action::Reload, engine::Action::Fire, engine::Action::Zoom};

std::array<std::string, size_t(BindSlot::Count)> defaultKeys() {
  std::array<std::string, size_t(BindSlot::Count)> k;
  for (size_t i = 0; i < k.size(); ++i) k[i] = PlayerOptions::defaultKey(BindSlot(i));
  return k;
}

}  // namespace

std::array<std::string, size_t(BindSlot::Count)> PlayerOptions::keys = startValue(PlayerOptions::keys, defaultKeys());

std::string PlayerOptions::defaultKey(BindSlot slot) {
  const engine::InputBindings d = engine::InputBindings::defaults();
  switch (slot) {
    case BindSlot::Forward: return d.walkForward;
    case BindSlot::Back: return d.walkBack;
    case BindSlot::Left: return d.walkLeft;
    case BindSlot::Right: return d.walkRight;
    default: break;
  }
  // Only the first default key of an action is taken, as a slot holds one key.
  const auto& k = d.actions[size_t(kActionOf[size_t(slot)])].keys;
  return k.empty() ? "" : k.front();
}

std::string PlayerOptions::saveKey(BindSlot slot) { return std::string("_Key_") + kSlotNames[size_t(slot)]; }

std::optional<BindSlot> PlayerOptions::rebind(BindSlot slot, std::string_view key) {
  // An empty key never conflicts, so several slots may be unbound at once. On a conflict the
  // function returns before storing, and both slots keep their keys.
  for (size_t i = 0; i < keys.size(); ++i)
    if (i != size_t(slot) && !key.empty() && sameKey(keys[i], key)) return BindSlot(i);
  keys[size_t(slot)] = std::string(key);
  return std::nullopt;
}

engine::InputBindings PlayerOptions::bindings() {
  engine::InputBindings b = engine::InputBindings::defaults();
  b.walkForward = keys[size_t(BindSlot::Forward)];
  b.walkBack = keys[size_t(BindSlot::Back)];
  b.walkLeft = keys[size_t(BindSlot::Left)];
  b.walkRight = keys[size_t(BindSlot::Right)];
  for (size_t i = size_t(BindSlot::Jump); i < size_t(BindSlot::Count); ++i) {
    auto& k = b.actions[size_t(kActionOf[i])].keys;
    // The default keys are dropped even when the slot is empty, so an unbound action ends up with
    // no key rather than its default one.
    k.clear();
    if (!keys[i].empty()) k.push_back(keys[i]);
  }
  // The scale comes from fresh defaults on each call, so repeated calls do not compound: a
  // sensitivity of 2 gives twice the default every time.
  b.stickLookScale *= padSensitivity;
  return b;
}

void PlayerOptions::reset() {
  fieldOfView = kDefaultFieldOfView;
  invertLook = false;
  padSensitivity = 1;
  fullscreen = false;
  resetKeys();
}

void PlayerOptions::resetKeys() { keys = defaultKeys(); }

void PlayerOptions::load() {
  // Must come first: it puts the default keys into `keys`, which serve below as the fallback for
  // slots without a saved key and as the result when a duplicate is found.
  reset();
  fieldOfView = clampOr(SPlayerPrefs::GetFloat("_FieldOfView", kDefaultFieldOfView), kMinFieldOfView,
                        kMaxFieldOfView, kDefaultFieldOfView);
  invertLook = SPlayerPrefs::GetInt("_InvertLook", 0) == 1;
  padSensitivity = clampOr(SPlayerPrefs::GetFloat("_PadSensitivity", 1), kMinPadSensitivity, kMaxPadSensitivity, 1);
  fullscreen = SPlayerPrefs::GetInt("_Fullscreen", 0) == 1;
  // Collected aside so that the early return leaves `keys` untouched. A saved key can also clash
  // with the default of a slot that has none saved.
  std::array<std::string, size_t(BindSlot::Count)> loaded;
  for (size_t i = 0; i < keys.size(); ++i) loaded[i] = SPlayerPrefs::GetString(saveKey(BindSlot(i)), keys[i]);
  // A key bound twice (a damaged or hand-edited store) gives every key its default.
  for (size_t i = 0; i < loaded.size(); ++i)
    for (size_t j = i + 1; j < loaded.size(); ++j)
      if (!loaded[i].empty() && sameKey(loaded[i], loaded[j])) {
        engine::log::warn("PlayerOptions", "key \"" + loaded[i] + "\" is saved for two actions; default keys used");
        return;
      }
  keys = loaded;
}

void PlayerOptions::save() {
  SPlayerPrefs::SetFloat("_FieldOfView", fieldOfView);
  SPlayerPrefs::SetInt("_InvertLook", invertLook ? 1 : 0);
  SPlayerPrefs::SetFloat("_PadSensitivity", padSensitivity);
  SPlayerPrefs::SetInt("_Fullscreen", fullscreen ? 1 : 0);
  for (size_t i = 0; i < keys.size(); ++i) SPlayerPrefs::SetString(saveKey(BindSlot(i)), keys[i]);
}

void PlayerOptions::apply(engine::World& world) {
  if (auto* input = world.service<engine::InputState>()) input->setBindings(bindings());
  // Switches only on a difference, so applying other options does not touch the window mode.
  if (auto* window = world.service<engine::Window>())
    if (window->fullscreen() != fullscreen) window->setFullscreen(fullscreen);
}

}  // namespace game
