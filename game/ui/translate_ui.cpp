/*
 * Fills text widgets from one of two static text tables when their object starts, and runs the
 * menu that picks the language. A label reads its table once, and only while that table's
 * initialization flag is set. Choosing a language stores its name, clears both flags and asks for
 * the scene "Main" again, so it is the labels of the reloaded scene that pick up the new text, not
 * those already started.
 */
#include "game/ui/translate_ui.h"

#include "game/core/scene_helpers.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/ui/ads.h"
#include "game/ui/message3d.h"
#include "game/ui/ui_common.h"

namespace game {

// Tag types that map a name the header only forward-declares to a table class, which keeps the
// table headers out of translate_ui.h.
struct InterfaceTable {
  using Table = VostrelTranslateConts;
};
struct StoryTable {
  using Table = Translate;
};

template <class Which>
void TranslateBinder<Which>::onStart() {
  using Table = typename Which::Table;
  if (!Table::initialization) return;  // the label keeps its designed text
  // The object may carry either widget or both; the null checks below skip a missing one.
  _text = gameObject().template getComponent<engine::Text>();
  _TextMesh = gameObject().template getComponent<engine::Text3D>();
  const std::string& text = Table::text(_IDTranslate);
  if (engine::Text* t = _text.get()) t->text = text;
  if (engine::Text3D* t = _TextMesh.get()) t->text = text;
  // A self-fitting label fits the new text into its width.
  if (auto* fit = gameObject().template getComponent<ui::Message3dCorrect>()) fit->_ChangeRender();
}

// onStart is defined only in this file, so both versions must be instantiated here or linking
// TranslateUI and TranslateUI2 would fail. Another table needs its own line.
template class TranslateBinder<InterfaceTable>;
template class TranslateBinder<StoryTable>;

void TranslateUI::registerType(engine::ClassBuilder<TranslateUI>& c) {
  c.field("_IDTranslate", &TranslateUI::_IDTranslate);
}

void TranslateUI2::registerType(engine::ClassBuilder<TranslateUI2>& c) {
  c.field("_IDTranslate", &TranslateUI2::_IDTranslate);
}

std::string TranslateGameItems::_TranslateWeaponType(std::string_view _name) {
  // Slots are listed because they do not follow from the position: the first four run from 51 to
  // 54, but "snipers" is 105. Names must match exactly, including case.
  static constexpr std::pair<std::string_view, int> kFamilies[] = {
      {"pistols", 51}, {"assaults", 52}, {"shotguns", 53}, {"smgs", 54}, {"snipers", 105}};
  for (const auto& [name, slot] : kFamilies)
    if (name == _name) return VostrelTranslateConts::text(slot);
  return "";
}

// --- the language menu ---------------------------------------------------------

void CanvasLanguages::onStart() {
  if (ADSVostrel* ads = ADSVostrel::instance.get()) ads->_Destroybanner();
}

void CanvasLanguages::choose(std::string_view language) {
  Vostrel::_Language = std::string(language);
  // Both flags fall together because labels of either kind can stand in the reloaded scene.
  Translate::initialization = false;
  VostrelTranslateConts::initialization = false;
  // The load comes kWait, one second of game time, later in a routine on this menu. The result is
  // not used, so the click sounds even when the switch is refused.
  ui::switchScene(*this, "Main", kWait);
  ui::playClick();
}

void CanvasLanguages::_Back() {
  // Leaving without a choice touches neither the language nor the flags, so no reload is needed.
  removeObject(gameObject());
  ui::playClick();
}

void CanvasLanguages::registerType(engine::ClassBuilder<CanvasLanguages>& c) {
  c.field("button_Russian", &CanvasLanguages::button_Russian);
  c.field("button_English", &CanvasLanguages::button_English);
  c.field("button_Turkish", &CanvasLanguages::button_Turkish);
  c.field("button_Spanish", &CanvasLanguages::button_Spanish);
  c.field("button_Portuguese", &CanvasLanguages::button_Portuguese);
  c.field("button_Arabic", &CanvasLanguages::button_Arabic);
  c.field("button_German", &CanvasLanguages::button_German);
  c.field("button_Japanese", &CanvasLanguages::button_Japanese);
  c.field("button_Korean", &CanvasLanguages::button_Korean);
  c.field("button_French", &CanvasLanguages::button_French);
  c.field("button_Chinese", &CanvasLanguages::button_Chinese);
  c.field("button_Italian", &CanvasLanguages::button_Italian);
  c.field("button_Indonesian", &CanvasLanguages::button_Indonesian);
  c.field("button_Polish", &CanvasLanguages::button_Polish);
  c.field("button_Hindi", &CanvasLanguages::button_Hindi);
  // A button stores its handler as a method name in text, so a handler left out here still
  // compiles but cannot be found by that name.
  c.method("_Russian", &CanvasLanguages::_Russian)
      .method("_English", &CanvasLanguages::_English)
      .method("_Turkish", &CanvasLanguages::_Turkish)
      .method("_Spanish", &CanvasLanguages::_Spanish)
      .method("_Portuguese", &CanvasLanguages::_Portuguese)
      .method("_Arabic", &CanvasLanguages::_Arabic)
      .method("_German", &CanvasLanguages::_German)
      .method("_Japanese", &CanvasLanguages::_Japanese)
      .method("_Korean", &CanvasLanguages::_Korean)
      .method("_French", &CanvasLanguages::_French)
      .method("_Chinese", &CanvasLanguages::_Chinese)
      .method("_Italian", &CanvasLanguages::_Italian)
      .method("_Indonesian", &CanvasLanguages::_Indonesian)
      .method("_Polish", &CanvasLanguages::_Polish)
      .method("_Hindi", &CanvasLanguages::_Hindi)
      .method("_Back", &CanvasLanguages::_Back);
}

}  // namespace game
