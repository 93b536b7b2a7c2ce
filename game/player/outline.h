#pragma once
// The highlight of an interactable the player aims at: an outline on the
// renderers of its object that removes itself when _TimeDelete runs out.
// The controller renews _TimeDelete while the aim stays on the object.
#include "engine/scene/scene.h"

namespace game {

class Outline : public engine::Behaviour {
  HL_COMPONENT(Outline, engine::Behaviour)
 public:
  float _TimeDelete = 5.f;  ///< s left before the highlight goes

  static void registerType(engine::ClassBuilder<Outline>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void setOutlined(bool on);
};

}  // namespace game
