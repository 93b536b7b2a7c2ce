/*
 * Enters the marker base and its kinds into the class registry. A kind left out here is not found
 * by ObjectFindSpawn, which then warns and leaves its object in place.
 */
#include "game/items/spawn/markers.h"

namespace game {

void registerMarkers() {
  engine::registerClass<SpawnMarker>();
  engine::registerClass<ClassPoints0>();
  engine::registerClass<ClassPoints1>();
  engine::registerClass<fuelCanisterPoint>();
  engine::registerClass<fuelCanisterPoint1>();
  engine::registerClass<fuelCanisterPoint2>();
  engine::registerClass<wheelPoint>();
  engine::registerClass<keyBluePoint>();
  engine::registerClass<keyGreenPoint>();
  engine::registerClass<RedCardPoint>();
  engine::registerClass<YellowCardPoint>();
  engine::registerClass<conductiveWirePoint>();
  engine::registerClass<electricalTapePoint>();
}

}  // namespace game
