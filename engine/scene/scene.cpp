/*
 * Registers the component base classes and the template, scene and text kinds.
 */
#include "engine/scene/scene.h"

namespace engine {

void registerSceneTypes() {
  registerClass<Component>();
  registerClass<Behaviour>();
  registerTemplateKind();
}

}  // namespace engine
