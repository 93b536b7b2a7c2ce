#pragma once
// Navigation on scene objects: agents, obstacles and the system that bakes
// the scene's mesh and moves them. Game code includes this header.
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation_system.h"
