#pragma once
// Fruit trees and berry bushes: at level start each decides which of its
// fruit exist. Half of them are bare; on the others every fruit stays with
// even odds. What stays is an ordinary item the player picks up.
#include <vector>

#include "engine/scene/scene.h"

namespace game {

/// Decides once, on its first frame, which of `fruit` exist.
class FruitSource : public engine::Behaviour {
  HL_COMPONENT(FruitSource, engine::Behaviour)
 protected:
  void decide(std::vector<engine::Ref<engine::GameObject>>& fruit);
};

class apple_tree : public FruitSource {
  HL_COMPONENT(apple_tree, FruitSource)
 public:
  std::vector<engine::Ref<engine::GameObject>> _apples;  ///< the apples hanging on it
  static void registerType(engine::ClassBuilder<apple_tree>& c);

 protected:
  void onStart() override { decide(_apples); }
};

class raspberry_bush : public FruitSource {
  HL_COMPONENT(raspberry_bush, FruitSource)
 public:
  std::vector<engine::Ref<engine::GameObject>> _raspberrys;  ///< the berries on it
  static void registerType(engine::ClassBuilder<raspberry_bush>& c);

 protected:
  void onStart() override { decide(_raspberrys); }
};

}  // namespace game
