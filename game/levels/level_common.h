#pragma once
// What the level scripts, endings, kill scenes and win scenes of every
// location share: templates from the scene's cache, the screen effects and
// controls they switch, items placed on markers or into containers, the
// achievement records and the tool in the player's hand.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/records.h"
#include "game/core/scene_helpers.h"

namespace game {

/// How long a level script waits after a use before it acts on it.
constexpr float kUseDelay = 0.05f;

/// The template at `path` from the scene's template cache (the store when
/// the scene has none); none when the store has no such template (logged).
std::shared_ptr<const engine::Template> levelTemplate(engine::World& world, const std::string& path);
/// An instance of the template at `path`; none when it is missing.
engine::GameObject* spawnTemplate(engine::World& world, const std::string& path, engine::Vec3 position,
                                  engine::Quat rotation = engine::Quat(1, 0, 0, 0));
/// The black-and-white fade ("UI/CanvasFxBlackWhite").
void playBlackWhite(engine::World& world);
/// Shows or hides the control canvas, when there is one.
void showControls(bool on);
/// Switches the player's audio listener, when there is a player.
void setPlayerHearing(bool on);

/// The active markers of class `className` in creation order.
std::vector<engine::GameObject*> markersOf(engine::World& world, const std::string& className);
/// The first active marker of that class, or none (logged).
engine::GameObject* firstMarker(engine::World& world, const std::string& className);
/// Instantiates the template at `path` at the first `markerClass` marker with
/// no rotation (the way enemies enter a level); none without marker or template.
engine::GameObject* spawnAtMarker(engine::World& world, const std::string& path, const std::string& markerClass);
/// The item "Objects/<item>" put on one of the `markerClass` markers, picked
/// at random: a child of the marker at local (0, 0, 0), or (0, -0.09, 0)
/// when `lowered`, with no local rotation. None without marker or template.
engine::GameObject* placeOnMarker(engine::World& world, const std::string& item, const std::string& markerClass,
                                  bool lowered = false);
/// `count` of the item into the container of one of the numbered objects
/// `ids`, picked at random. False when the number or its container is missing.
bool placeInContainer(engine::World& world, const std::string& item, std::int32_t count,
                      const std::vector<std::int32_t>& ids);

/// The achievement record with that `_IDtask`, or none.
std::shared_ptr<Achivments> achievementRecord(std::int32_t id);
/// Marks achievement `id` complete. With `levelUpOnce`, a record that was
/// complete already clears `Vostrel._changeLevelUp` (no level for a repeat).
void completeAchievement(std::int32_t id, bool levelUpOnce);

/// The name of the tool in the player's hand, "" when none.
std::string toolInHand();
/// The tool leaves the player's hand, one unit of it leaves the backpack and
/// "updateBackPack" is raised.
void useUpTool(const std::string& item);
/// The backpack entry of that item, or none.
BackPacks* backpackEntry(const std::string& item);

}  // namespace game
