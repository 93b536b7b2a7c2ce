/*
 * Fills the interface text slots once for the effective language and hands them out by number.
 */
#include "game/core/vostrel_translate_conts.h"

#include "game/core/internal/text_table_fill.h"
#include "game/core/language.h"

namespace game {

std::vector<std::string> VostrelTranslateConts::_Translate;
bool VostrelTranslateConts::initialization = false;
std::string VostrelTranslateConts::_Language;

// Each scene's start-up adds its own component, but the flag is static, so only the first one
// reads the file.
void VostrelTranslateConts::_Initialization() {
  if (initialization) return;
  _TranslateTexLoad();
  initialization = true;
}

// Stores the language along with the texts, so the state dump can tell which language the slots
// were filled for.
void VostrelTranslateConts::_TranslateTexLoad() {
  _Language = effectiveLanguage();
  internal::fillTextTable(_Translate, kSlots, kFile, _Language);
}

const std::string& VostrelTranslateConts::text(int slot) {
  return internal::textSlot(_Translate, slot, "VostrelTranslateConts");
}

void VostrelTranslateConts::registerType(engine::ClassBuilder<VostrelTranslateConts>& c) {
  c.method("_Initialization", &VostrelTranslateConts::_Initialization);
}

}  // namespace game
