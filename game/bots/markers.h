#pragma once
// Empty markers of where the level scripts bring in the first and the second
// maniac and the wolves (the first marker of each kind counts). The patrol
// and safe points (ClassPoints0, ClassPoints1) are spawn markers of the items
// module; they are included here for the bots that walk them.
#include "engine/scene/scene.h"
#include "game/items/spawn/markers.h"

namespace game {

#define HL_BOT_MARKER(Name)                                        \
  class Name : public engine::Behaviour {                          \
    HL_COMPONENT(Name, engine::Behaviour)                          \
   public:                                                         \
    static void registerType(engine::ClassBuilder<Name>&) {}       \
  };

HL_BOT_MARKER(ScNeSpawnEnemy0)
HL_BOT_MARKER(ScNeSpawnEnemy1)
HL_BOT_MARKER(ScNeSpawnWolf)

#undef HL_BOT_MARKER

}  // namespace game
