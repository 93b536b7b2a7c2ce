/*
 * Fills the story text slots once for the effective language and hands them out by number.
 */
#include "game/core/translate.h"

#include "game/core/internal/text_table_fill.h"
#include "game/core/language.h"

namespace game {

std::vector<std::string> Translate::_Translate;
bool Translate::initialization = false;
std::string Translate::_Language;

void Translate::_Initialization() {
  if (initialization) return;
  _TranslateLoad();
  initialization = true;
}

// Does not look at the flag, so a direct call refills a table that is already filled, in the
// language effective at that moment.
void Translate::_TranslateLoad() {
  _Language = effectiveLanguage();
  internal::fillTextTable(_Translate, kSlots, kFile, _Language);
}

const std::string& Translate::text(int slot) { return internal::textSlot(_Translate, slot, "Translate"); }

void Translate::registerType(engine::ClassBuilder<Translate>& c) {
  c.method("_Initialization", &Translate::_Initialization);
}

}  // namespace game
