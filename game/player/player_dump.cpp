/*
 * Builds a JSON snapshot of the player from its controller and mover, the global statics, the
 * torch and the input service.
 */
#include "game/player/player_dump.h"

#include "game/core/vostrel.h"
#include "game/player/flashlight_switch.h"
#include "game/player/fps_controller.h"
#include "engine/render/render_scene.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/input.h"

namespace game {

nlohmann::json playerDump(engine::World& world) {
  FPSController* player = Vostrel::_FPSController.get();
  // Becomes a JSON null, so a scene without a player still yields a valid value.
  if (!player) return nullptr;
  // Without an input service the cursor is reported as unlocked but visible.
  const auto* input = world.service<engine::InputState>();
  const engine::Vec3 p = player->transform().position();
  // May be null; "grounded" then reads false.
  const engine::CharacterMover* mover = player->m_CharacterMover.get();
  return {
      {"position", {p.x, p.y, p.z}},
      {"yaw", player->bodyRotationX},
      {"pitch", player->camRotationY},
      {"grounded", mover && mover->isGrounded()},
      {"climbing", player->isClimbing},
      {"health", Vostrel::_LifesFull},
      {"lives", Vostrel::_Lifes},
      {"state", Vostrel::_StatePlayer},
      {"animation", player->AnimT2},
      {"flashlight", FlashlightSwitch::torch() && FlashlightSwitch::torch()->isOn()},
      {"cursor", {{"locked", input && input->cursorLocked()}, {"visible", !input || input->cursorVisible()}}},
  };
}

}  // namespace game
