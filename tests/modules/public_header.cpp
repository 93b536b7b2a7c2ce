// Links the render module: its public header is in reach.
#include "engine/render/render_scene.h"
