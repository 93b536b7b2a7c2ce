#pragma once
// The player's tests on a full world, assembled and registered as the
// application does (no window, no sound device, nothing drawn).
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

/// Registers every engine and game class, and the tests' own (idempotent).
void registerTypes();
/// Adds every engine system to `world`, and rendering into `renderWorld`
/// (nothing drawn) when one is given.
void addSceneSystems(engine::World& world, engine::render::RenderWorld* renderWorld = nullptr);

/// Counts the calls of `_Action` on CountingInteractable.
int& actionCalls();
/// Adds an interactable to `object` that counts its `_Action` calls.
void addCountingInteractable(engine::GameObject& object);

/// Gives the player held-item records that hold a tool and/or a weapon.
void holdItems(game::FPSController& player, bool tool, bool weapon);
/// The body model's boolean animation parameters that are on.
std::vector<std::string> animationsOn(game::FPSController& player);

}  // namespace test
