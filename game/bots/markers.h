#pragma once
// Empty markers that level data places and code finds by class: the run and
// safe points of the patrols and the fleeing bots (ClassPoints0, ClassPoints1;
// the hunters walk both, the fleeing bots run to the first and hide at the
// second), and where the level scripts bring in the first and the second
// maniac and the wolves (the first marker of each kind counts).
#include "engine/scene/scene.h"

namespace game {

#define HL_BOT_MARKER(Name)                                        \
  class Name : public engine::Behaviour {                          \
    HL_COMPONENT(Name, engine::Behaviour)                          \
   public:                                                         \
    static void registerType(engine::ClassBuilder<Name>&) {}       \
  };

HL_BOT_MARKER(ClassPoints0)
HL_BOT_MARKER(ClassPoints1)
HL_BOT_MARKER(ScNeSpawnEnemy0)
HL_BOT_MARKER(ScNeSpawnEnemy1)
HL_BOT_MARKER(ScNeSpawnWolf)

#undef HL_BOT_MARKER

}  // namespace game
