#pragma once
// The name and colour of a bot, from the text tables, shown over its head
// to a player within 12 m and handed to the enemy life bar.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"

namespace game {

class BotsName : public engine::Behaviour {
  HL_COMPONENT(BotsName, engine::Behaviour)
 public:
  std::int32_t _Id = -1;     ///< story line, or -1
  std::int32_t _IdTex = -1;  ///< interface text, or -1
  engine::Color _Color{1, 1, 1, 1};
  float _LabelHeight = 2.15f;  ///< metres above the bot's feet

  /// Story line _Id, else interface text _IdTex, else "".
  std::string _GetName() const;
  engine::Color _GetColor() const { return _Color; }

  static void registerType(engine::ClassBuilder<BotsName>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::GameObject> label_;
};

}  // namespace game
