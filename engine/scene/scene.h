#pragma once
// The public face of the object engine: include this one header.
#include "engine/scene/dump.h"
#include "engine/scene/enum_field.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/system_link.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {
/// Registers the engine's own classes and resource kinds (idempotent).
void registerSceneTypes();
}  // namespace engine
