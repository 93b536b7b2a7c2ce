#pragma once
// A full world, assembled in one place: every engine system added in the
// order it takes part in each phase of the frame, and every engine class
// and resource kind registered. The application and every test that needs
// a whole world go through here, so the two never drift apart.
//
// Order: physics moves and fires triggers, navigation moves agents, widgets
// take the pointer, presses on world objects follow (widgets do not block
// them), animation poses, audio follows, and rendering syncs last.
#include "engine/audio/audio.h"
#include "engine/scene/world.h"

namespace engine {

class RenderSystem;
namespace render {
class RenderWorld;
class Renderer;
}  // namespace render
namespace ui {
class UiSystem;
}

struct WorldSystemsOptions {
  /// The sound device; Null plays nothing (headless runs, tests).
  audio::AudioServer::Backend audio = audio::AudioServer::Backend::Null;
  /// Where cameras, meshes and lights live; none: no render system at all.
  /// It becomes the world's RenderWorld service.
  render::RenderWorld* renderWorld = nullptr;
  /// Draws the render world; may be null (nothing drawn, blank snapshots).
  render::Renderer* renderer = nullptr;
};

/// The systems the caller talks to afterwards (none when not added).
struct WorldSystems {
  ui::UiSystem* ui = nullptr;
  RenderSystem* render = nullptr;
};

/// Registers every engine class and resource kind (idempotent).
void registerEngineTypes();

/// Registers the engine's types and adds every engine system to `world`,
/// in frame order. Call once per world, before the first scene loads.
WorldSystems addWorldSystems(World& world, const WorldSystemsOptions& options = {});

}  // namespace engine
