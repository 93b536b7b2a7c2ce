#pragma once
// The story table: 201 text slots (story line N is slot N), filled once per
// process and language from "Texts/story.tsv", a column per language.
#include "engine/scene/scene.h"
#include "game/core/text_table.h"

namespace game {

class Translate : public engine::Behaviour, public TextTable<Translate> {
  HL_COMPONENT(Translate, engine::Behaviour)
 public:
  static constexpr int kSlots = 201;
  static constexpr const char* kFile = "Texts/story.tsv";
  static constexpr const char* kName = "Translate";

  /// Fills the table unless it is filled already.
  void _Initialization() { fillOnce(); }
  /// Determines the effective language and fills every slot for it.
  static void _TranslateLoad() { fill(); }

  static void registerType(engine::ClassBuilder<Translate>& c) {
    c.method("_Initialization", &Translate::_Initialization);
  }
};

}  // namespace game
