#pragma once
// Markers: empty behaviours whose kind says what a level script may put
// there. Scripts find every marker of one kind and pick one at random, so
// mission items and waypoints are not always in the same place.
#include "engine/scene/scene.h"

namespace game {

/// The base of every marker kind (a name given as text resolves only to these).
class SpawnMarker : public engine::Behaviour {
  HL_COMPONENT(SpawnMarker, engine::Behaviour)
};

/// Waypoints of the hunters, the wolf and fleeing bots (their run points).
class ClassPoints0 : public SpawnMarker {
  HL_COMPONENT(ClassPoints0, SpawnMarker)
};
/// The second set of waypoints (hunters; the safe points of fleeing bots).
class ClassPoints1 : public SpawnMarker {
  HL_COMPONENT(ClassPoints1, SpawnMarker)
};
/// A place for "fuelCanister".
class fuelCanisterPoint : public SpawnMarker {
  HL_COMPONENT(fuelCanisterPoint, SpawnMarker)
};
/// A second kind of place for "fuelCanister".
class fuelCanisterPoint1 : public SpawnMarker {
  HL_COMPONENT(fuelCanisterPoint1, SpawnMarker)
};
/// A third kind of place for "fuelCanister".
class fuelCanisterPoint2 : public SpawnMarker {
  HL_COMPONENT(fuelCanisterPoint2, SpawnMarker)
};
/// A place for "wheel".
class wheelPoint : public SpawnMarker {
  HL_COMPONENT(wheelPoint, SpawnMarker)
};
/// A place for "key_blue".
class keyBluePoint : public SpawnMarker {
  HL_COMPONENT(keyBluePoint, SpawnMarker)
};
/// A place for "key_green".
class keyGreenPoint : public SpawnMarker {
  HL_COMPONENT(keyGreenPoint, SpawnMarker)
};
/// A place for "card_red".
class RedCardPoint : public SpawnMarker {
  HL_COMPONENT(RedCardPoint, SpawnMarker)
};
/// A place for "card_yellow".
class YellowCardPoint : public SpawnMarker {
  HL_COMPONENT(YellowCardPoint, SpawnMarker)
};
/// A place for "conductive_wire".
class conductiveWirePoint : public SpawnMarker {
  HL_COMPONENT(conductiveWirePoint, SpawnMarker)
};
/// A place for "electrical_tape".
class electricalTapePoint : public SpawnMarker {
  HL_COMPONENT(electricalTapePoint, SpawnMarker)
};

/// Registers the markers (idempotent).
void registerMarkers();

}  // namespace game
