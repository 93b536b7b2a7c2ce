#pragma once
// Physics on scene objects: colliders, rigid bodies, the character mover,
// ray and sphere queries and the system that ties them to the physics world.
// Game code includes this header.
#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
