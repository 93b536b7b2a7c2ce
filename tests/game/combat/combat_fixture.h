#pragma once
// The sandbox with its player and the item fixture's messages, plus what the
// combat tests need: taking an item in hand as the backpack does, a target
// (a hit box owned by a training dummy) straight in the player's line of
// sight, and the held records.
#include <string>

#include "engine/physics/physics_scene.h"
#include "game/combat/canvas_shoot.h"
#include "game/combat/damage.h"
#include "game/combat/range_targets.h"
#include "game/core/held_items.h"
#include "game/items/objects.h"
#include "items_fixture.h"

namespace test {

struct Combat : Items {
  void SetUp() override {
    Items::SetUp();
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{
        HL_SOURCE_DIR "/tests/game/combat/data", HL_SOURCE_DIR "/tests/game/player/data", HL_SOURCE_DIR "/assets"}));
    game::Vostrel::_weaponsUpgrade.clear();
    // Look along the floor away from the range so nothing stands in the way.
    player()->bodyRotationX = 180;
    player()->camRotationY = 0;
    frames(16);
  }

  /// Uses the item from the backpack as its Use button does; a frame passes.
  void take(const std::string& name) {
    auto read = game::readItem(name);
    ASSERT_TRUE(read) << name;
    read->item->_ActionInBackpack();
    game::releaseItem(*read);
    frames(2);
  }
  game::valueWeapon& weapon() { return *player()->_valueWeapon; }
  game::valueTool& tool() { return *player()->_valueTool; }
  game::CanvasShoot* panel() { return engine::GameObject::castTo<game::CanvasShoot>(weapon()._weaponCanvas.get()); }
  int children(engine::Ref<engine::GameObject>& mount) { return mount->transform().childCount(); }

  engine::Transform& eye() { return player()->_cameraR->transform(); }
  /// A dummy with one hit box of `multiplier`, `distance` m along the line of sight.
  game::RangeDummy* target(float multiplier = 1, float distance = 3) {
    engine::GameObject* owner = world.createObject("Dummy");
    auto* dummy = owner->addComponent<game::RangeDummy>();
    dummy->_LifesMax = dummy->_Lifes = 1000;
    engine::GameObject* hitBox = world.createObject("HitBox", owner);
    hitBox->transform().setPosition(eye().position() + eye().forward() * distance);
    hitBox->addComponent<engine::BoxCollider>()->setSize({1, 1, 0.2f});
    auto* box = hitBox->addComponent<game::Damage>();
    box->_OwnerObject = engine::Ref<engine::GameObject>(owner);
    box->_Mnojitel = multiplier;
    frames(2);
    return dummy;
  }
  /// Presses the left mouse button for a frame, then lets it go for one.
  void click() {
    input.setMouseButton(engine::MouseButton::Left, true);
    frames(1);
    input.setMouseButton(engine::MouseButton::Left, false);
    frames(1);
  }
};

}  // namespace test
