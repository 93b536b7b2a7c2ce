#pragma once
// The achievements window: the five achievements with their titles and a
// mark on each completed one.
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

class CanvasAchivements : public engine::Behaviour {
  HL_COMPONENT(CanvasAchivements, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _Content;  ///< the list the rows go under
  void _Close();
  static void registerType(engine::ClassBuilder<CanvasAchivements>& c);

 protected:
  void onStart() override;
};

/// One row (template "Engine/UI/CanvasAchivementsItem").
class CanvasAchivementsItem : public engine::Behaviour {
  HL_COMPONENT(CanvasAchivementsItem, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _Text;
  engine::Ref<engine::GameObject> _Complete;
  static void registerType(engine::ClassBuilder<CanvasAchivementsItem>& c);
};

}  // namespace game
