#pragma once
// A lock the level puts where a key is needed (a chain and padlock across a
// doorway, a blocking box in the opening). It yields only to the player who
// holds the matching key item in the hand: then the key shows in the
// padlock and turns for _timerUnlock seconds, the pieces fall off and the
// lock is removed. The key is not used up. Without the key in the hand one
// of two messages says what is missing: the key is in the backpack, or the
// right key is needed.
#include <cstdint>
#include <string>
#include <vector>

#include "game/items/interactable_object.h"

namespace game {

class LockByKey : public interactableObject {
  HL_COMPONENT(LockByKey, interactableObject)
 public:
  static constexpr int kTextKeyInBackpack = 100;  ///< "The key is in the backpack. Take it in your hands."
  static constexpr int kTextLocked = 31;          ///< "Locked. Need the right key"
  static constexpr float kMessageSeconds = 2.f;
  static constexpr float kKeyTurn = 90.f;         ///< the key turns this far while it is shown, degrees

  // --- designer-set ---------------------------------------------------------
  std::string _name;          ///< item name of the key that opens the lock
  float _timerUnlock = 0;     ///< s the key is shown turning; 0 removes the lock at once
  engine::Ref<engine::GameObject> _Key;  ///< the key model in the padlock (optional), hidden until unlocking
  std::vector<engine::Ref<engine::GameObject>> _Lock;  ///< the pieces that fall off

  // --- run time ---------------------------------------------------------------
  engine::Ref<engine::GameObject> _message;  ///< this lock's message on screen, or none
  std::int32_t _State = 0;                   ///< 0 locked, 1 unlocking

  void _Action() override;
  engine::Routine _animUnlock();

  static void registerType(engine::ClassBuilder<LockByKey>& c);

 protected:
  void onStart() override;

 private:
  void removeLock();
  bool toldMissingKey_ = false;
};

}  // namespace game
