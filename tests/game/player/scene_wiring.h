#pragma once
// The engine systems a playable scene needs, wired as the application does
// (no window, no sound device, nothing drawn), and the engine classes the
// player's templates name.
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine::render {
class RenderWorld;
}

namespace game {
class FPSController;
}

namespace test {

/// Registers the engine's classes and resource kinds (idempotent).
void registerEngineTypes();
/// Adds physics, navigation, widgets, animation and audio to `world`, and rendering into
/// `renderWorld` (nothing drawn) when one is given.
void addSceneSystems(engine::World& world, engine::render::RenderWorld* renderWorld = nullptr);

/// Counts the calls of `_Action` on stand-ins of the interactable class.
int& actionCalls();

/// Gives the player held-item records that hold a tool and/or a weapon.
void holdItems(game::FPSController& player, bool tool, bool weapon);
/// The body model's boolean animation parameters that are on.
std::vector<std::string> animationsOn(game::FPSController& player);

}  // namespace test
