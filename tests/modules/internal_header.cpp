// Links the render module, yet its internal/ header stays out of reach.
#include "engine/render/internal/world_data.h"
