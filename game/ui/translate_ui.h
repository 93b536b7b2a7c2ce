#pragma once
// Labels that take their text from the tables, the weapon family names and
// the language menu.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace game {

/// Writes interface text `_IDTranslate` into the text widgets on its object
/// on its first frame (TranslateUI2: the story table).
template <class Table>
class TranslateBinder : public engine::Behaviour {
 public:
  std::int32_t _IDTranslate = 0;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Text3D> _TextMesh;

 protected:
  void onStart() override;
};

class TranslateUI : public TranslateBinder<struct InterfaceTable> {
  HL_COMPONENT(TranslateUI, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<TranslateUI>& c);
};

class TranslateUI2 : public TranslateBinder<struct StoryTable> {
  HL_COMPONENT(TranslateUI2, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<TranslateUI2>& c);
};

struct TranslateGameItems {
  /// The interface text of a weapon family ("pistols", "assaults",
  /// "shotguns", "smgs", "snipers"); "" for any other name.
  static std::string _TranslateWeaponType(std::string_view _name);
};

/// The language menu (template "UI/CanvasLanguages").
class CanvasLanguages : public engine::Behaviour {
  HL_COMPONENT(CanvasLanguages, engine::Behaviour)
 public:
  /// The fifteen languages of the menu, in the order of its buttons.
  static constexpr std::array<std::string_view, 15> kLanguages = {
      "Russian", "English", "Turkish", "Spanish",  "Portuguese", "Arabic",     "German", "Japanese",
      "Korean",  "French",  "Chinese", "Italian", "Indonesian", "Polish", "Hindi"};
  static constexpr float kWait = 1.f;

  // The buttons, one per language (designer-set; the logic does not touch them).
  engine::Ref<engine::GameObject> button_Russian, button_English, button_Turkish, button_Spanish, button_Portuguese, button_Arabic, button_German, button_Japanese, button_Korean, button_French, button_Chinese, button_Italian, button_Indonesian, button_Polish, button_Hindi;

  void _Russian() { choose("Russian"); }
  void _English() { choose("English"); }
  void _Turkish() { choose("Turkish"); }
  void _Spanish() { choose("Spanish"); }
  void _Portuguese() { choose("Portuguese"); }
  void _Arabic() { choose("Arabic"); }
  void _German() { choose("German"); }
  void _Japanese() { choose("Japanese"); }
  void _Korean() { choose("Korean"); }
  void _French() { choose("French"); }
  void _Chinese() { choose("Chinese"); }
  void _Italian() { choose("Italian"); }
  void _Indonesian() { choose("Indonesian"); }
  void _Polish() { choose("Polish"); }
  void _Hindi() { choose("Hindi"); }
  void _Back();
  /// Sets the language, clears both tables and reloads "Main".
  void choose(std::string_view language);

  static void registerType(engine::ClassBuilder<CanvasLanguages>& c);

 protected:
  void onStart() override;
};

}  // namespace game
