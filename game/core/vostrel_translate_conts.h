#pragma once
// The interface table: 301 text slots (UI text N is slot N), filled once per
// process and language from "Texts/ui.tsv", a column per language.
#include "engine/scene/scene.h"
#include "game/core/text_table.h"

namespace game {

class VostrelTranslateConts : public engine::Behaviour, public TextTable<VostrelTranslateConts> {
  HL_COMPONENT(VostrelTranslateConts, engine::Behaviour)
 public:
  static constexpr int kSlots = 301;
  static constexpr const char* kFile = "Texts/ui.tsv";
  static constexpr const char* kName = "VostrelTranslateConts";

  /// Fills the table unless it is filled already.
  void _Initialization() { fillOnce(); }
  /// Determines the effective language and fills every slot for it.
  static void _TranslateTexLoad() { fill(); }

  static void registerType(engine::ClassBuilder<VostrelTranslateConts>& c) {
    c.method("_Initialization", &VostrelTranslateConts::_Initialization);
  }
};

/// The interface text of slot `slot` in the current language.
inline const std::string& uiText(int slot) { return VostrelTranslateConts::text(slot); }

}  // namespace game
