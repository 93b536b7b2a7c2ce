/*
 * Resolves one blow on the crate: checks the tool in hand, takes the player's power off the lives,
 * floats the number, then either destroys the crate or plays the hit effect and sound.
 */
#include "game/items/box.h"

#include "engine/ui/ui.h"
#include "game/core/held_items.h"
#include "game/core/prefab_s.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/player/fps_controller.h"
#include "game/player/player_upgrades.h"

namespace game {

namespace {
constexpr int kTextNeedAxe = 32;  // "Need an axe"
}

void box::registerType(engine::ClassBuilder<box>& c) {
  c.field("_Lifes", &box::_Lifes).field("_damage", &box::_damage);
}

void box::_Action() {
  FPSController* player = Vostrel::_FPSController.get();
  valueTool* tool = player ? player->_valueTool.get() : nullptr;
  // No player, no held tool and a wrong tool all end in the same message, with the lives
  // untouched.
  if (!tool || tool->_name != "axe") {
    Vostrel::_Message(VostrelTranslateConts::text(kTextNeedAxe), 2.f, "");
    return;
  }
  PlayerUpgrades* stats = player->_PlayerUpgrades.get();
  // The fraction is cut off, so a power of 20.7 takes 20; from 50 lives that leaves 30, then 10,
  // then -10, and the third blow breaks the crate.
  _damage = stats ? std::int32_t(stats->_GetPower()) : 0;
  _Lifes -= _damage;
  _textDamage("-" + std::to_string(_damage));
  if (_Lifes <= 0) {
    gameObject().setActive(false);
    gameObject().destroy();
    return;
  }
  const engine::Vec3 at = transform().position();
  if (PrefabS::instance) PrefabS::instance->_LoadAsync("Engine/FX/Bullets/BulletMissing", at, engine::Quat(1, 0, 0, 0));
  playSound("Sounds/Standart/punch", at);
}

void box::_textDamage(const std::string& _text) {
  if (!PrefabS::instance) return;
  auto t = PrefabS::instance->_Load("UI3D/text3Ddamage");
  if (!t) return;
  engine::GameObject* label = world().instantiate(*t, transform().position(), engine::Quat(1, 0, 0, 0));
  // The floating number's behaviour (text3Ddamage) shows what its 3D text says.
  if (auto* text = label->getComponentInChildren<engine::Text3D>()) text->text = _text;
}

}  // namespace game
