#include "game/items/fruit_sources.h"

#include <cmath>
#include <cstdint>

#include "engine/core/random.h"
#include "game/core/scene_helpers.h"

namespace game {

void FruitSource::decide(std::vector<engine::Ref<engine::GameObject>>& fruit) {
  // A copy of the game's stream, told apart by where the source stands: the
  // orchard changes from play to play as the game's stream does, and taking
  // its numbers moves nothing else (a seeded run's hunters stay as they were).
  engine::Random random = world().random();
  const engine::Vec3 p = transform().position();
  const auto cell = [](float v) { return std::uint64_t(std::int64_t(std::lround(v * 100.f))); };
  random.setSeed(random.next() ^ (cell(p.x) * 0x9E3779B97F4A7C15ull) ^ (cell(p.y) * 0xC2B2AE3D27D4EB4Full) ^
                 (cell(p.z) * 0x165667B19E3779F9ull));
  const bool bare = random.rangeInclusive(0, 1) == 1;
  for (auto& f : fruit) {
    engine::GameObject* o = f.get();
    const bool gone = bare || random.rangeInclusive(0, 1) == 1;
    if (!o) continue;  // a fruit taken away already
    if (gone) {
      removeObject(*o);
    } else {
      o->setActive(true);
    }
  }
}

void apple_tree::registerType(engine::ClassBuilder<apple_tree>& c) { c.field("_apples", &apple_tree::_apples); }

void raspberry_bush::registerType(engine::ClassBuilder<raspberry_bush>& c) {
  c.field("_raspberrys", &raspberry_bush::_raspberrys);
}

}  // namespace game
