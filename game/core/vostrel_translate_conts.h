#pragma once
// The interface table: 301 text slots (UI text N is slot N), filled once per
// process and language from "Texts/ui.tsv", a column per language.
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace game {

class VostrelTranslateConts : public engine::Behaviour {
  HL_COMPONENT(VostrelTranslateConts, engine::Behaviour)
 public:
  static constexpr int kSlots = 301;
  static constexpr const char* kFile = "Texts/ui.tsv";

  static std::vector<std::string> _Translate;  ///< the slots; empty until filled
  static bool initialization;                  ///< filled for the current language
  static std::string _Language;                ///< effective language of the last fill

  /// Fills the table unless it is filled already.
  void _Initialization();
  /// Determines the effective language and fills every slot for it.
  static void _TranslateTexLoad();
  /// UI text `slot`; "empty" (and a log line) outside the table.
  static const std::string& text(int slot);

  static void registerType(engine::ClassBuilder<VostrelTranslateConts>& c);
};

}  // namespace game
