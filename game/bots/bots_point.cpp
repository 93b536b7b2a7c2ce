#include "game/bots/bots_point.h"

#include "engine/render/render_scene.h"
#include "game/core/event_manager.h"

namespace game {

void BotsPoint::onStart() {
  _Bot = engine::Ref<Bots>(getComponent<Bots>());
  Bots* bot = _Bot.get();
  if (!bot) return;
  for (engine::Component* c : world().findAll(std::string_view(className)))
    bot->_Waypoints.emplace_back(&c->gameObject());
}

void ChangeMaterial::registerType(engine::ClassBuilder<ChangeMaterial>& c) {
  c.field("matFear", &ChangeMaterial::matFear).field("currentMaterialIndex", &ChangeMaterial::currentMaterialIndex);
}

void ChangeMaterial::onStart() {
  objectRenderer = engine::Ref<engine::Component>(getComponent<engine::MeshRenderer>());
  auto l = EventManager::listen(this, [this](const EventPayload&) { _StartEnemyGame(); });
  EventManager::StartListening("StartEnemyGame", l);
}

void ChangeMaterial::_StartEnemyGame() {
  if (matFear.empty()) return;
  currentMaterialIndex = (currentMaterialIndex + 1) % std::int32_t(matFear.size());
  auto* renderer = static_cast<engine::MeshRenderer*>(objectRenderer.get());
  if (!renderer) return;
  auto m = world().resources().load<engine::MaterialAsset>(matFear[size_t(currentMaterialIndex)]);
  if (m) renderer->setMaterial(0, m);
}

}  // namespace game
