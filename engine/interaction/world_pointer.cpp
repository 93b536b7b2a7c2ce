/*
 * Turns mouse and touch input into pointer calls on scene objects. pointerPhase() reads the input,
 * begin() casts a ray through the pixel and records the object hit in presses_, and end() looks up
 * that record to send the release to the same object. A press that hits nothing leaves no record,
 * so its release is silent.
 */
#include "engine/interaction/world_pointer.h"

#include <algorithm>

#include "engine/physics/physics_system.h"
#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/scene/layers.h"

namespace engine {

void deliverPointer(GameObject& object, bool down) {
  // Copy first: a handler may add or remove components.
  std::vector<Ref<Behaviour>> targets;
  for (auto& c : object.components())
    if (c->is<Behaviour>()) targets.emplace_back(static_cast<Behaviour*>(c.get()));
  // The tests are made anew before each call, since an earlier handler may have disabled or
  // removed a later target.
  for (auto& t : targets)
    if (t && t->isActiveAndEnabled()) {
      if (down) t->onPointerDown();
      else t->onPointerUp();
    }
}

GameObject* WorldPointerSystem::objectAt(World& world, Vec2 pixel) {
  Camera* camera = Camera::main(world);
  if (!camera) return nullptr;
  auto ray = camera->screenPointToRay(pixel);
  if (!ray) return nullptr;
  // As the game's own rays: never the "Ignore Raycast" layer, never triggers.
  const physics::LayerMask mask = physics::kAllLayers & ~(1u << layers::kIgnoreRaycast);
  return physicsRayObject(world, ray->origin, ray->direction, physics::kUnlimited, mask);
}

void WorldPointerSystem::begin(World& world, bool mouse, int touchId, Vec2 pixel) {
  end(mouse, touchId);  // a lost release must not leave a press behind
  GameObject* hit = objectAt(world, pixel);
  if (!hit) return;
  presses_.push_back({mouse, touchId, Ref<GameObject>(hit)});
  deliverPointer(*hit, true);
}

void WorldPointerSystem::end(bool mouse, int touchId) {
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const Press& p) { return p.mouse == mouse && (mouse || p.touchId == touchId); });
  if (it == presses_.end()) return;
  Ref<GameObject> target = it->target;
  // The record goes before the handler runs, so a handler that changes presses_ cannot upset the
  // iterator.
  presses_.erase(it);
  if (target) deliverPointer(*target, false);
}

void WorldPointerSystem::pointerPhase(World& world) {
  auto* input = world.service<InputState>();
  if (!input) return;
  // A locked cursor aims from the middle of the screen (the crosshair).
  Vec2 mousePixel = input->mousePosition();
  if (input->cursorLocked())
    if (auto* rs = world.subsystem<RenderSystem>()) mousePixel = Vec2(rs->screenSize()) * 0.5f;
  // Presses come before releases, so a click that goes down and up within one frame gets both
  // calls.
  if (input->mouseDown(MouseButton::Left)) begin(world, true, 0, mousePixel);
  for (const Touch& t : input->touches())
    if (t.phase == TouchPhase::Began) begin(world, false, t.id, t.position);
  if (input->mouseUp(MouseButton::Left)) end(true, 0);
  for (const Touch& t : input->touches())
    if (t.phase == TouchPhase::Ended) end(false, t.id);
}

// Open presses are dropped here with no onPointerUp call.
void WorldPointerSystem::sceneUnloading(World&) { presses_.clear(); }

}  // namespace engine
