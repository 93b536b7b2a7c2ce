#pragma once
// The story table: 201 text slots (story line N is slot N), filled once per
// process and language from "Texts/story.tsv", a column per language.
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace game {

class Translate : public engine::Behaviour {
  HL_COMPONENT(Translate, engine::Behaviour)
 public:
  static constexpr int kSlots = 201;
  static constexpr const char* kFile = "Texts/story.tsv";

  static std::vector<std::string> _Translate;  ///< the slots; empty until filled
  static bool initialization;                  ///< filled for the current language
  static std::string _Language;                ///< effective language of the last fill

  /// Fills the table unless it is filled already.
  void _Initialization();
  /// Determines the effective language and fills every slot for it.
  static void _TranslateLoad();
  /// Story line `slot`; "empty" (and a log line) outside the table.
  static const std::string& text(int slot);

  static void registerType(engine::ClassBuilder<Translate>& c);
};

}  // namespace game
