#include "game/items/doors/windows_break.h"

#include <algorithm>
#include <limits>

#include "game/core/prefab_s.h"

namespace game {

void windowsBreak::registerType(engine::ClassBuilder<windowsBreak>& c) {
  c.field("_pointBreakWindow", &windowsBreak::_pointBreakWindow).field("_Lifes", &windowsBreak::_Lifes).implements<IDamageable>();
}

void windowsBreak::Damage(float damage, std::string) {
  if (gameObject().destroyPending()) return;  // a second hit in the frame it broke
  // Counted wide, so a huge blow cannot wrap the lives round.
  const std::int64_t left = std::int64_t(_Lifes) - truncatedDamage(damage);
  _Lifes = std::int32_t(std::max<std::int64_t>(left, std::numeric_limits<std::int32_t>::min()));
  if (_Lifes > 0) return;
  gameObject().setActive(false);
  gameObject().destroy();
  engine::GameObject* point = _pointBreakWindow.get();
  if (!point) return;
  std::shared_ptr<const engine::Template> t =
      PrefabS::instance ? PrefabS::instance->_Load(kBrokenGlass) : world().resources().load<engine::Template>(kBrokenGlass);
  if (t) world().instantiate(*t, point->transform().position(), point->transform().rotation());
}

}  // namespace game
