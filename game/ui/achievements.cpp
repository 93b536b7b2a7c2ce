/*
 * Fills the achievements window once, when it starts, with one row for each entry of
 * Vostrel::_Achivments in list order, so progress made while it stands open does not appear until
 * it is opened again.
 */
#include "game/ui/achievements.h"

#include "game/core/scene_helpers.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/ui/ui_common.h"

namespace game {

void CanvasAchivements::onStart() {
  engine::GameObject* content = _Content.get();
  for (const auto& a : Vostrel::_Achivments) {
    if (!a) continue;
    engine::GameObject* row = ui::instantiatePath(world(), "Engine/UI/CanvasAchivementsItem", content);
    auto* item = row ? row->getComponent<CanvasAchivementsItem>() : nullptr;
    // A template that fails to load, or a row without the component, costs only that row; the loop
    // goes on with the next.
    if (!item) continue;
    if (engine::Text* t = item->_Text.get()) t->text = Translate::text(a->_IDtranslate);
    ui::setActive(item->_Complete, a->_Completed);
  }
}

void CanvasAchivements::_Close() {
  removeObject(gameObject());
  ui::playClick();
}

void CanvasAchivements::registerType(engine::ClassBuilder<CanvasAchivements>& c) {
  c.field("_Content", &CanvasAchivements::_Content).method("_Close", &CanvasAchivements::_Close);
}

void CanvasAchivementsItem::registerType(engine::ClassBuilder<CanvasAchivementsItem>& c) {
  c.field("_Text", &CanvasAchivementsItem::_Text).field("_Complete", &CanvasAchivementsItem::_Complete);
}

}  // namespace game
