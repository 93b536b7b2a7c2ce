/*
 * Hands out one constant identity, built on the first call and shared by reference afterwards.
 */
#include "game/core/identity.h"

namespace game {

const engine::StoreIdentity& storeIdentity() {
  static const engine::StoreIdentity identity{
      .folderName = "hollow-lanterns",
      .passwordVariable = "HOLLOW_SAVE_PASSWORD",
      .defaultPassword = "Kelpmaw947",
  };
  return identity;
}

}  // namespace game
