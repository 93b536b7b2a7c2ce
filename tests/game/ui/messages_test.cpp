// Message popups and the two speech bubbles as the game core calls them.
#include "engine/render/render_scene.h"
#include "engine/text/text.h"
#include "engine/text/utf.h"
#include "game/core/translate.h"
#include "game/ui/canvas_message_dialog.h"
#include "game/ui/message.h"
#include "menus_fixture.h"

namespace test {

namespace {

// Runs popups and speech bubbles through their whole life on a stepped clock: create one, step,
// read the typed text, the panel and _State, then step past the end and check that the object is
// gone. Text grows by one UTF-16 unit a frame, _State turns from 0 to 1 when the hold time is
// over, and a popup disappears a second after that. Messages starts from the empty scene; Bubbles
// adds a camera, a render world and a speaker for the bubble that follows a target. An engine::Ref
// tests false once its object is destroyed, which is how most endings are checked.
struct Messages : Menus {
  void SetUp() override {
    Menus::SetUp();
    ASSERT_TRUE(world.loadSceneNow("Empty"));
  }

  static game::ui::Message* popupOf(engine::GameObject* o) {
    return o ? o->getComponent<game::ui::Message>() : nullptr;
  }
  // Needs a live object that carries a Message: popupOf may return null, and neither this nor
  // panelY checks for it.
  static std::string shown(engine::GameObject* o) { return popupOf(o)->_textTmp->text; }
  static float panelY(engine::GameObject* o) {
    return popupOf(o)->_PanelObject->getComponent<engine::RectTransform>()->anchoredPosition().y;
  }
};

TEST_F(Messages, APopupTypesOneUnitPerFrameThenRisesAndGoes) {
  engine::Ref<engine::GameObject> popup = game::Vostrel::_Message("Door locked", 2, "");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->name(), "Message");
  // A frame of 1/64 s is longer than the 0.005 s per letter, and one letter
  // a frame is the most.
  frames(1);
  EXPECT_EQ(shown(popup.get()), "D");
  frames(4);
  EXPECT_EQ(shown(popup.get()), "Door ");
  frames(20);
  EXPECT_EQ(shown(popup.get()), "Door locked");
  EXPECT_TRUE(showsText("Door locked"));

  const float y0 = panelY(popup.get());
  // 25 frames have run, so this adds 102 and stops at frame 127 of the 128 that make 2 s. The
  // popup must still be holding, with its panel unmoved.
  seconds(2 - 25 * kFrame - kFrame);
  EXPECT_EQ(popupOf(popup.get())->_State, 0);
  EXPECT_FLOAT_EQ(panelY(popup.get()), y0);
  // Goes to frame 130, two past the 2 s mark.
  frames(3);
  EXPECT_EQ(popupOf(popup.get())->_State, 1) << "leaves after its 2 s";
  seconds(0.5f);
  // The rise began somewhere within the three frames above, so the expected 200 units get a
  // tolerance of 400 * 4 / 64 = 25.
  EXPECT_NEAR(panelY(popup.get()) - y0, 400 * 0.5f, 400 * 4 * kFrame) << "rises 400 units a second";
  seconds(0.5f);
  EXPECT_FALSE(popup) << "gone a second after it started to leave";
}

TEST_F(Messages, ASecondPopupWhileOneIsTypingKeepsEachTextAndTime) {
  engine::Ref<engine::GameObject> first = game::Vostrel::_Message("The generator is out of fuel", 3, "");
  frames(4);
  ASSERT_EQ(shown(first.get()), "The ");
  engine::Ref<engine::GameObject> second = game::Vostrel::_Message("No ammo", 1, "");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  // The first popup is now at frame 5 and the second at frame 1, which shows that each keeps its
  // own index.
  frames(1);
  EXPECT_EQ(shown(first.get()), "The g") << "the first goes on typing where it was";
  EXPECT_EQ(shown(second.get()), "N") << "the second types its own text from the start";
  // Enough for the 28 letters of the first, which is about 1.1 s into its 3 s, while the second
  // has passed its 1 s hold and is leaving.
  seconds(1);
  EXPECT_EQ(shown(first.get()), "The generator is out of fuel");
  EXPECT_EQ(shown(second.get()), "No ammo");
  EXPECT_EQ(popupOf(second.get())->_State, 1);
  EXPECT_EQ(popupOf(first.get())->_State, 0) << "popups do not replace or hurry each other";
  // The second is now about 2.1 s old, past 1 s of hold and 1 s of leaving. The first, at about
  // 2.2 s, is still holding.
  seconds(1.1f);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
  seconds(2);
  EXPECT_FALSE(first);
}

TEST_F(Messages, ALineIdOutsideTheTableShowsEmptyAndLogsOnce) {
  game::Translate::_TranslateLoad();
  // Cleared after the table loads, so the count below sees only what the lookup and the popup log.
  problems.clear();
  engine::Ref<engine::GameObject> popup = game::Vostrel::_Message(game::Translate::text(5000), 2, "");
  seconds(1);
  EXPECT_EQ(shown(popup.get()), "empty");
  // 3.5 s in all, past the 2 s hold and the second of leaving, so the count covers the popup's
  // whole life.
  seconds(2.5f);
  EXPECT_FALSE(popup);
  int lines = 0;
  for (const std::string& p : problems) lines += p.find("5000") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line in the log, not one a frame";
}

TEST_F(Messages, TypingCountsUtf16UnitsButNeverShowsHalfACharacter) {
  // U+1F56F (a candle) is two UTF-16 units: it takes two steps and appears whole.
  const std::string text = "a\xF0\x9F\x95\xAF" "b";
  ASSERT_EQ(engine::text::utf16Length(text), 4u);
  engine::Ref<engine::GameObject> popup = game::Vostrel::_Message(text, 2, "");
  // The index after each frame is 1, 2, 3, 4, 4. At 2 it stands inside the candle's surrogate
  // pair, so the text stays "a"; the fifth frame checks that the index stops at the end.
  const std::vector<std::string> expected = {"a", "a", "a\xF0\x9F\x95\xAF", text, text};
  for (size_t i = 0; i < expected.size(); ++i) {
    frames(1);
    EXPECT_EQ(shown(popup.get()), expected[i]) << "frame " << i + 1;
  }
  EXPECT_EQ(popupOf(popup.get())->_currentIndex(), 4);
}

TEST_F(Messages, TheIconShowsOnlyForAPictureThatExists) {
  struct Case {
    const char* path;
    bool icon;
  };
  for (const Case& c : {Case{"", false}, Case{"Textures/UI/star", true}, Case{"Textures/UI/no such picture", false}}) {
    SCOPED_TRACE(c.path);
    engine::GameObject* popup = game::Vostrel::_Message("Key found", 2, c.path);
    frames(10);
    game::ui::Message* m = popupOf(popup);
    EXPECT_EQ(m->_Ico->gameObject().activeInHierarchy(), c.icon);
    // The text never lies under the icon.
    const auto text = m->_textTmp->gameObject().getComponent<engine::RectTransform>()->screenCorners();
    const auto icon = m->_Ico->gameObject().getComponent<engine::RectTransform>()->screenCorners();
    if (c.icon) {
      // Corner 0 is the bottom left and corner 3 the bottom right, so the text has to begin at or
      // beyond the icon's right edge.
      EXPECT_GE(text[0].x, icon[3].x);
    }
    EXPECT_EQ(shown(popup), "Key found");
    // Outlasts the 2 s hold and the second of leaving, so the next path starts without this popup
    // on screen.
    seconds(3.1f);
  }
}

TEST_F(Messages, TheTwoBubblesSitOnTheirSidesAndBehaveAsPopups) {
  game::Vostrel::_MessageDialogLeft("Who is there?", 3);
  game::Vostrel::_MessageDialogRight("Only the wind.", 3);
  engine::GameObject* left = find("DialogLeft");
  engine::GameObject* right = find("DialogRight");
  ASSERT_TRUE(left && right);
  seconds(0.5f);
  EXPECT_EQ(shown(left), "Who is there?");
  EXPECT_EQ(shown(right), "Only the wind.");
  const auto l = popupOf(left)->_PanelObject->getComponent<engine::RectTransform>()->screenCorners();
  const auto r = popupOf(right)->_PanelObject->getComponent<engine::RectTransform>()->screenCorners();
  EXPECT_LT(l[3].x, r[0].x) << "the left bubble ends before the right one begins";
  EXPECT_FALSE(popupOf(left)->_Ico) << "bubbles carry no icon";
  // 4.1 s in all, against 3 s of hold and 1 s of leaving.
  seconds(3.6f);
  EXPECT_EQ(find("DialogLeft"), nullptr);
  EXPECT_EQ(find("DialogRight"), nullptr);
}

// An Arabic story line reads from the right in both bubbles; a Latin one
// keeps the left bubble's left edge.
TEST_F(Messages, TheLeftBubbleStartsRightToLeftLinesAtTheRight) {
  const std::string arabic = "من هناك؟ الباب مقفل";
  struct Case {
    const char* bubble;
    std::string line;
    bool flushRight;
  };
  // Only the left bubble changes sides with the direction of the text; the right one ends at its
  // right edge for both scripts.
  const Case cases[] = {{"DialogLeft", arabic, true}, {"DialogRight", arabic, true},
                        {"DialogLeft", "Who is there?", false}, {"DialogRight", "Only the wind.", true}};
  for (const Case& c : cases) {
    if (std::string(c.bubble) == "DialogLeft") game::Vostrel::_MessageDialogLeft(c.line, 3);
    else game::Vostrel::_MessageDialogRight(c.line, 3);
    engine::GameObject* bubble = find(c.bubble);
    ASSERT_TRUE(bubble);
    seconds(0.5f);
    ASSERT_EQ(shown(bubble), c.line);
    const engine::Text& text = *popupOf(bubble)->_textTmp;
    const auto* rt = text.getComponent<engine::RectTransform>();
    engine::text::FontSystem& fonts = world.subsystem<engine::ui::UiSystem>()->fonts(world);
    const engine::Vec2 box = rt->rect().size();
    // Lays the line out again in the widget's own style at scale 1, which keeps the quads and the
    // box in the same units.
    const engine::text::TextLayout l = fonts.layout(c.line, text.style(fonts, box, 1));
    // Without quads, lo and hi would keep their starting values and say nothing about the text.
    ASSERT_FALSE(l.quads.empty());
    float lo = box.x, hi = 0;
    for (const auto& q : l.quads) {
      lo = std::min(lo, q.min.x);
      hi = std::max(hi, q.max.x);
    }
    if (c.flushRight) EXPECT_NEAR(hi, box.x, 3.f) << c.bubble << " \"" << c.line << "\" ends at the right edge";
    else EXPECT_NEAR(lo, 0.f, 3.f) << c.bubble << " \"" << c.line << "\" starts at the left edge";
    seconds(3.6f);
    EXPECT_EQ(find(c.bubble), nullptr);
  }
}

}  // namespace

}  // namespace test

namespace test {

namespace {

// The render world outlives the world that draws into it (as in the game).
struct RenderWorldFirst {
  engine::render::RenderWorld rw;
};

// Bases are built in the order listed and destroyed in reverse, so rw is there before the world
// and goes after it. Swapping the two would leave the world holding a pointer to a destroyed rw
// during its own teardown.
struct Bubbles : RenderWorldFirst, Messages {
  engine::Camera* camera = nullptr;
  engine::Ref<engine::GameObject> speaker;

  void SetUp() override {
    Messages::SetUp();
    world.setService(&rw);
    world.addSubsystem(std::make_unique<engine::RenderSystem>(rw, nullptr))->setScreenSize({1280, 720});
    // Must match the size given to the render system: the tests compare a point projected by the
    // camera with corners from the UI, which only works in the same pixels.
    world.subsystem<engine::ui::UiSystem>()->setScreenSize({1280, 720});
    engine::GameObject* eye = world.createObject("Eye");
    eye->setTag("MainCamera");
    camera = eye->addComponent<engine::Camera>();
    speaker = world.createObject("Speaker");
    speaker->transform().setPosition({1, 0, 6});
  }

  game::ui::CanvasMessageDialog* bubble(engine::GameObject* o) {
    return o ? o->getComponent<game::ui::CanvasMessageDialog>() : nullptr;
  }
};

TEST_F(Bubbles, ABubbleFollowsItsTargetAndHidesBehindTheCamera) {
  engine::Ref<engine::GameObject> o = game::ui::createCanvasMessageDialog(world, *speaker, "Over here!", camera);
  ASSERT_TRUE(o);
  frames(2);
  game::ui::CanvasMessageDialog* b = bubble(o.get());
  ASSERT_TRUE(b->canvasGroup) << "the bubble gets a fader on its first frame";
  EXPECT_EQ(b->canvasGroup->alpha, 1);
  // The bubble hangs 2.3 units above the speaker's position, here (1, 0, 6).
  const auto target = camera->worldToScreenPoint(engine::Vec3{1, 2.3f, 6});
  ASSERT_TRUE(target && target->inFront);
  const auto corners = b->uiElement->screenCorners();
  EXPECT_NEAR((corners[0].x + corners[3].x) / 2, target->position.x, 1) << "centred over the point";
  EXPECT_NEAR(corners[0].y, target->position.y, 1) << "its bottom edge on the point";

  // Behind the camera: transparent, left where it was.
  speaker->transform().setPosition({1, 0, -6});
  frames(1);
  EXPECT_EQ(b->canvasGroup->alpha, 0);
  EXPECT_NEAR(b->uiElement->screenCorners()[0].x, corners[0].x, 0.01f);
  speaker->transform().setPosition({-1, 0, 6});
  frames(1);
  EXPECT_EQ(b->canvasGroup->alpha, 1);
  EXPECT_LT(b->uiElement->screenCorners()[0].x, corners[0].x) << "moved with its target";
  seconds(0.5f);
  EXPECT_EQ(b->_textTmp->text, "Over here!");
  // With the 0.5 s and the four single frames before it, this comes to just over 5.1 s.
  seconds(4.6f);
  EXPECT_FALSE(o) << "gone after its 5 s";
}

TEST_F(Bubbles, ABubbleGoesWithItsDestroyedTarget) {
  engine::Ref<engine::GameObject> o = game::ui::createCanvasMessageDialog(world, *speaker, "Wait for me", camera);
  frames(3);
  ASSERT_TRUE(o);
  speaker->destroy();
  frames(2);
  EXPECT_FALSE(o);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Bubbles, VoiceBlipsAreOnePerFourUtf16Units) {
  struct Case {
    const char* text;
    int blips;
  };
  // Whole groups of four count and the rest is dropped: 7 units give 1, 8 give 2. The last two
  // texts are 8 bytes but 4 units long, so counting bytes would give 2 instead of 1.
  for (const Case& c : {Case{"", 0}, Case{"Hey", 0}, Case{"Help me", 1}, Case{"Help me!", 2},
                        Case{"\xF0\x9F\x95\xAF\xF0\x9F\x95\xAF", 1}, Case{"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 1}}) {
    EXPECT_EQ(game::ui::voiceBlipCount(c.text), c.blips) << c.text;
  }
}

}  // namespace

}  // namespace test
