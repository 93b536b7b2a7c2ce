#include "game/bots/bots_name.h"

#include "engine/ui/ui.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/fps_controller.h"

namespace game {

namespace {
constexpr float kShowWithin = 12.f;  // m
}

void BotsName::registerType(engine::ClassBuilder<BotsName>& c) {
  c.field("_Id", &BotsName::_Id)
      .field("_IdTex", &BotsName::_IdTex)
      .field("_Color", &BotsName::_Color)
      .field("_LabelHeight", &BotsName::_LabelHeight);
}

std::string BotsName::_GetName() const {
  if (_Id != -1) return Translate::text(_Id);
  if (_IdTex != -1) return VostrelTranslateConts::text(_IdTex);
  return "";
}

void BotsName::onStart() {
  const std::string name = _GetName();
  if (name.empty()) return;
  engine::GameObject* label = world().createObject("NameLabel", &gameObject());
  label->transform().setLocalPosition({0, _LabelHeight, 0});
  auto* text = label->addComponent<engine::Text3D>();
  text->text = name;
  text->fontSize = 14;
  text->characterSize = 0.12f;
  text->color = _Color;
  label->setActive(false);
  label_ = engine::Ref<engine::GameObject>(label);
}

void BotsName::onUpdate() {
  engine::GameObject* label = label_.get();
  if (!label) return;
  FPSController* player = Vostrel::_FPSController.get();
  const bool near =
      player && glm::distance(player->transform().position(), transform().position()) < kShowWithin;
  if (label->activeSelf() != near) label->setActive(near);
  if (!near) return;
  // Readable from the player: the text faces along its +Z, away from the eye.
  engine::Vec3 away = label->transform().position() - player->transform().position();
  away.y = 0;
  if (glm::length(away) > 1e-4f) label->transform().setRotation(engine::lookRotation(glm::normalize(away)));
}

}  // namespace game
