// Every text the player reads stays whole inside its box: every menu scene,
// the popup, both dialog bubbles and the bubble over a character, in each of
// the fifteen languages, on a 1280 x 720 desktop and on a tall phone
// (2400 x 1080, held sideways as the game is played).
#include <glm/vec2.hpp>

#include <sstream>

#include "engine/text/text.h"
#include "game/core/translate.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/ui/canvas_message_dialog.h"
#include "game/ui/translate_ui.h"
#include "game/ui/ui_common.h"
#include "menus_fixture.h"

namespace test {

namespace {

struct Screen {
  const char* name;
  glm::ivec2 size;
};
constexpr Screen kScreens[] = {{"desktop", {1280, 720}}, {"tall phone", {2400, 1080}}};

struct TextFit : Menus, ::testing::WithParamInterface<std::string_view> {
  std::vector<std::string> faults;
  int checked = 0;

  void SetUp() override {
    Menus::SetUp();
    game::Vostrel::_Language = std::string(GetParam());
    game::Translate::initialization = false;
    game::VostrelTranslateConts::initialization = false;
  }

  void screen(const Screen& s) { world.subsystem<engine::ui::UiSystem>()->setScreenSize(s.size); }

  /// Lays `text` out as the widget would draw it now and notes what would not
  /// be seen whole: lines left out, or glyphs past the box.
  void check(const engine::Text& widget, const std::string& text, const std::string& where) {
    const auto* rt = widget.getComponent<engine::RectTransform>();
    if (!rt || text.empty()) return;
    engine::text::FontSystem& fonts = world.subsystem<engine::ui::UiSystem>()->fonts(world);
    const float scale = std::max(rt->pixelScale(), 1e-3f);
    const engine::Vec2 box = rt->rect().size() * scale;
    const engine::text::TextLayout l = fonts.layout(text, widget.style(fonts, box, scale));
    ++checked;
    std::ostringstream fault;
    if (l.missingGlyphs > 0) fault << l.missingGlyphs << " missing glyphs; ";
    if (l.shownLines < l.lineCount) fault << "shows " << l.shownLines << " of " << l.lineCount << " lines; ";
    for (const auto& q : l.quads)
      if (q.min.x < -0.5f || q.min.y < -0.5f || q.max.x > box.x + 0.5f || q.max.y > box.y + 0.5f) {
        fault << "a glyph leaves the box; ";
        break;
      }
    if (!fault.str().empty())
      faults.push_back(where + " \"" + text + "\" in " + std::to_string(int(box.x)) + "x" +
                       std::to_string(int(box.y)) + " px at " + std::to_string(l.fontSize) + " px: " + fault.str());
  }

  void checkAllTexts(const std::string& where) {
    for (engine::Text* t : world.findObjectsOfType<engine::Text>()) check(*t, t->text, where + " " + t->gameObject().name());
  }

  static const engine::Text& textOf(engine::GameObject* o) {
    return *o->getComponentsInChildren<engine::Text>(true).front();
  }
};

TEST_P(TextFit, EveryMenuScreenShowsItsTextsWhole) {
  for (const Screen& s : kScreens) {
    screen(s);
    for (const char* scene : {"Main", "GameMode", "SelectMap", "SelectCharacter", "GameOver", "Win", "Policy", "Sandbox"}) {
      open(scene);
      frames(2);
      checkAllTexts(std::string(s.name) + " " + scene);
    }
    // The windows the menus and the pause open over a scene.
    for (const char* window : {"UI/CanvasLanguages", "UI/CanvasSetup", "Engine/UI/CanvasAchivements", "Engine/UI/CanvasPause"}) {
      open("Empty");
      ASSERT_TRUE(game::ui::instantiatePath(world, window)) << window;
      frames(2);
      checkAllTexts(std::string(s.name) + " " + window);
    }
  }
  EXPECT_GT(checked, 150) << "the screens show their texts";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

TEST_P(TextFit, EveryLineFitsThePopupAndTheBubbles) {
  ASSERT_TRUE(world.loadSceneNow("Empty"));
  game::Translate::_TranslateLoad();
  game::VostrelTranslateConts::_TranslateTexLoad();
  frames(1);
  engine::GameObject* speaker = world.createObject("Speaker");
  speaker->transform().setPosition({0, -2, 6});
  engine::Camera* camera = world.createObject("Eye")->addComponent<engine::Camera>();
  engine::Ref<engine::GameObject> popup = game::Vostrel::_Message("", 1000, "");
  game::Vostrel::_MessageDialogLeft("", 1000);
  game::Vostrel::_MessageDialogRight("", 1000);
  engine::Ref<engine::GameObject> left = find("DialogLeft"), right = find("DialogRight");
  engine::Ref<engine::GameObject> over = game::ui::createCanvasMessageDialog(world, *speaker, "", camera);
  ASSERT_TRUE(popup && left && right && over);
  over->getComponent<game::ui::CanvasMessageDialog>()->_TimerDestroy = 1000;
  for (const Screen& s : kScreens) {
    screen(s);
    frames(2);
    // Story lines are spoken in the bubbles; notices in the popup take
    // interface texts and story lines both.
    for (const std::string& line : game::Translate::_Translate) {
      if (line == "empty") continue;
      check(textOf(left.get()), line, std::string(s.name) + " left bubble");
      check(textOf(right.get()), line, std::string(s.name) + " right bubble");
      check(textOf(over.get()), line, std::string(s.name) + " bubble over a character");
      check(textOf(popup.get()), line, std::string(s.name) + " popup");
    }
    for (const std::string& line : game::VostrelTranslateConts::_Translate)
      if (line != "empty") check(textOf(popup.get()), line, std::string(s.name) + " popup");
  }
  EXPECT_GT(checked, 2 * (47 * 4 + 133)) << "every filled line in every bubble";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(game::CanvasLanguages::kLanguages),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           return std::string(info.param);
                         });

}  // namespace

}  // namespace test
