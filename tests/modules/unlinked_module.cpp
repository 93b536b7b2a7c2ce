// Links only the core module: the physics module's headers are out of reach.
#include "engine/physics/physics.h"
