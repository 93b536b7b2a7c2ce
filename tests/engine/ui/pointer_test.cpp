/*
 * Drives widgets with simulated mouse and keyboard input and checks what they do in response. Most
 * tests build a canvas from JSON, run a frame so the widgets have rectangles, change the input
 * state and run further frames in which the interface reacts to it. Button bindings end in
 * Recorder components, whose call lists show which methods ran, in which order and with which
 * argument. Screen coordinates count downwards from the top-left of an 800 x 600 screen, so a
 * centred widget lies around (400, 300).
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "ui_fixture.h"

using ::testing::ElementsAre;
using engine::Vec2;

namespace {

// A full-screen canvas with a 200 x 100 button in the middle bound to three
// methods of a recorder, and a game behaviour on the button itself.
const char* kButtonCanvas = R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "Menu", "id": "menu", "components": [{"type": "Recorder"}]},
    {"name": "Play", "id": "play", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
      {"type": "Image"},
      {"type": "Recorder"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "menu"}, "method": "Ping"},
        {"target": {"ref": "menu"}, "method": "Take", "arg": 3},
        {"target": {"ref": "menu"}, "method": "Pick", "arg": {"ref": "play"}},
        {"method": "Say", "arg": "self"}]}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Text", "fields": {"text": "Play"}}]}]}]})";

// Adds nothing to the fixture; it names the suite and gives the case tables below a type through
// which their setup functions reach the scene.
struct Pointers : test::Ui {};

TEST_F(Pointers, APressOnAButtonCallsItsMethodsByName) {
  build(kButtonCanvas);
  frame();
  auto* menu = comp<test::Recorder>("Canvas/Menu");
  // The last binding has no target and so goes to the button's own object; that is why "Say self"
  // is expected here and not in the menu's list.
  auto* own = comp<test::Recorder>("Canvas/Play");
  // Pressed on its label: the press goes up to the button.
  click({420, 310});
  EXPECT_THAT(menu->calls, ElementsAre("Ping", "Take 3", "Pick Play"));
  EXPECT_THAT(own->calls, ElementsAre("Say self"));
  // The behaviour on the button gets the raw press and release once each, besides the click.
  EXPECT_EQ(own->downs, 1);
  EXPECT_EQ(own->ups, 1);

  // The runner's scripted press does the same without a pointer.
  menu->calls.clear();
  EXPECT_TRUE(engine::ui::press(*find("Canvas/Play")));
  // The list was cleared before, so this is exactly one more round of the same calls, in binding
  // order.
  EXPECT_THAT(menu->calls, ElementsAre("Ping", "Take 3", "Pick Play"));
  EXPECT_FALSE(engine::ui::press(*find("Canvas/Menu")));  // takes no presses
}

TEST_F(Pointers, NoClickUnlessPressAndReleaseLandOnAnInteractableButton) {
  struct Case {
    const char* what;
    // Runs on the freshly built scene before its first frame, so the change is in force when the
    // press arrives.
    std::function<void(Pointers&)> setup;
    Vec2 from, to;
    bool clicks;
  };
  // The button covers x 300..500, y 250..350, so (400, 300) is on it and (10, 10) is not. A click
  // needs both ends of the gesture on the button, and being switched off at any of the three
  // levels shown is enough to prevent it.
  const Case cases[] = {
      {"press and release on it", [](Pointers&) {}, {400, 300}, {400, 300}, true},
      {"released elsewhere", [](Pointers&) {}, {400, 300}, {10, 10}, false},
      {"pressed elsewhere, released on it", [](Pointers&) {}, {10, 10}, {400, 300}, false},
      {"not interactable", [](Pointers& t) { t.comp<engine::Button>("Canvas/Play")->interactable = false; }, {400, 300}, {400, 300}, false},
      {"an alpha group above is not interactable",
       [](Pointers& t) { t.find("Canvas")->addComponent<engine::CanvasGroup>()->interactable = false; }, {400, 300}, {400, 300}, false},
      {"the button component is off", [](Pointers& t) { t.comp<engine::Button>("Canvas/Play")->setEnabled(false); }, {400, 300}, {400, 300}, false},
  };
  for (const Case& c : cases) {
    // Starts every case with a new recorder; calls left from an earlier case would otherwise count
    // as a click.
    world.clear();
    build(kButtonCanvas);
    c.setup(*this);
    frame();
    clickFromTo(c.from, c.to);
    // Any recorded call counts as a click, since the menu's recorder is reached only through the
    // button's bindings.
    EXPECT_EQ(!comp<test::Recorder>("Canvas/Menu")->calls.empty(), c.clicks) << c.what;
  }
}

TEST_F(Pointers, TheTopMostWidgetThatTakesRaysGetsThePress) {
  // Two canvases with a full-screen image each; "Top" sorts above "Bottom".
  const char* scene = R"({"name": "Root", "children": [
    {"name": "Bottom", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "RectTransform"}],
     "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]},
      {"name": "Front", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]},
    {"name": "Top", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}, {"type": "RectTransform"}],
     "children": [
      {"name": "Cover", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}]}]}]})";
  struct Case {
    const char* what;
    std::function<void(Pointers&)> setup;
    const char* winner;
  };
  // Whenever "Top" is out of play the answer is "Front" and not "Back", so these rows also check
  // that the later sibling lies above the earlier one.
  const Case cases[] = {
      {"higher sorting order", [](Pointers&) {}, "Cover"},
      {"lower sorting order", [](Pointers& t) { t.comp<engine::Canvas>("Root/Top")->sortingOrder = -1; }, "Front"},
      {"later sibling over earlier",
       [](Pointers& t) { t.find("Root/Top")->setActive(false); }, "Front"},
      {"an alpha group that lets rays through",
       [](Pointers& t) { t.find("Root/Top")->addComponent<engine::CanvasGroup>()->blocksRaycasts = false; }, "Front"},
      {"a canvas without ray-cast receiver", [](Pointers& t) { t.comp<engine::Canvas>("Root/Top")->raycaster = false; }, "Front"},
      {"an image that takes no rays", [](Pointers& t) { t.comp<engine::Image>("Root/Top/Cover")->raycastTarget = false; }, "Front"},
      {"a disabled canvas", [](Pointers& t) { t.comp<engine::Canvas>("Root/Top")->setEnabled(false); }, "Front"},
      {"a transparent image still takes them", [](Pointers& t) { t.comp<engine::Image>("Root/Top/Cover")->color.a = 0; }, "Cover"},
      {"equal orders: the later canvas, even when the earlier went live again after it",
       [](Pointers& t) {
         // With equal orders the scene order has to decide. Switching the lower canvas off and on
         // makes it the last one enabled, so a tie broken by the order of enabling would give
         // "Front" here.
         t.comp<engine::Canvas>("Root/Top")->sortingOrder = 0;
         t.comp<engine::Canvas>("Root/Bottom")->setEnabled(false);
         t.comp<engine::Canvas>("Root/Bottom")->setEnabled(true);
       },
       "Cover"},
  };
  for (const Case& c : cases) {
    world.clear();
    build(scene);
    c.setup(*this);
    // The hit test works on computed rectangles, so the layout has to run first. No whole frame is
    // needed, as no input is involved.
    ui->layout(world);
    engine::GameObject* hit = ui->widgetAt(world, {400, 300});
    // A miss is reported as "none" instead of dereferencing a null pointer.
    EXPECT_EQ(hit ? hit->name() : "none", c.winner) << c.what;
  }
}

TEST_F(Pointers, ADragThatStartsOnAButtonInAListScrollsTheListAndCancelsTheClick) {
  // Two cells of 150 make the content 300 high in a view of 200, which leaves a scroll range of
  // 100. The content's own height of 10 is replaced by fitContent.
  build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Menu", "id": "menu", "components": [{"type": "Recorder"}]},
    {"name": "View", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"},
      {"type": "ScrollView", "fields": {"content": {"ref": "content"}}}],
     "children": [{"name": "Content", "id": "content", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 10]}},
       {"type": "VerticalLayout", "fields": {"fitContent": true}}],
      "children": [
       {"name": "Cell0", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 150]}}, {"type": "Image"},
         {"type": "Button", "fields": {"onClick": [{"target": {"ref": "menu"}, "method": "Ping"}]}}]},
       {"name": "Cell1", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 150]}}, {"type": "Image"}]}]}]}]})");
  frame();
  auto* content = comp<engine::RectTransform>("Canvas/View/Content");
  // The view spans y 200..400 on screen; drag up by 60 pixels from the first cell.
  input.setMousePosition({400, 250});
  input.setMouseButton(engine::MouseButton::Left, true);
  // The press gets a frame of its own, so it lands on Cell0 (y 200..350) before the pointer moves.
  frame();
  // Moves in steps of 10, 20 and 30 pixels with a frame after each, as a real drag would arrive.
  // The last position is just above the view's top edge, and the drag still goes on.
  for (float y : {240.f, 220.f, 190.f}) {
    input.setMousePosition({400, y});
    frame();
  }
  input.setMouseButton(engine::MouseButton::Left, false);
  frame();
  // Cell0 did get the press, but once the gesture has become a drag the release must not call its
  // method.
  EXPECT_TRUE(comp<test::Recorder>("Canvas/Menu")->calls.empty());
  // The content follows the pointer by the full 60 pixels, including the first small step: its top
  // goes from 200 to 140.
  EXPECT_NEAR(screenRect(*content)[1], 200 - 60, 1e-3f);
  // It stops where the last cell's bottom meets the view's bottom (300 - 200).
  auto* view = comp<engine::ScrollView>("Canvas/View");
  view->scrollBy({0, 1000});
  // The 1000 asked for is cut to the range of 100, which puts the content's top at 100 and its
  // bottom at 400. The rectangle is read without a frame in between, so scrolling has to take
  // effect at once.
  EXPECT_NEAR(screenRect(*content)[1], 200 - 100, 1e-3f);
  EXPECT_NEAR(view->verticalPosition(), 0, 1e-4f);
  // The vertical position runs from 1 at the top of the content to 0 at its end.
  view->setVerticalPosition(1);
  EXPECT_NEAR(screenRect(*content)[1], 200, 1e-3f);
}

TEST_F(Pointers, AnInputFieldTakesTypedTextUpToItsLimitInUtf16Units) {
  build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Name", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 40]}}, {"type": "Image"},
      {"type": "InputField", "fields": {"characterLimit": 5, "textComponent": {"ref": "label"}}}],
     "children": [{"name": "Label", "id": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
  frame();
  auto* field = comp<engine::InputField>("Canvas/Name");
  std::vector<std::string> ended;
  // Collects the text of each ended edit, so the checks below see both what was reported and how
  // often.
  field->addEndEditListener([&ended](const std::string& t) { ended.push_back(t); });
  click({400, 300});
  ASSERT_TRUE(field->focused());
  EXPECT_TRUE(input.textInputActive());
  // "ab😀" is four UTF-16 units: "cd" fits only its first letter.
  input.addText("ab\xF0\x9F\x98\x80");
  // Typed text reaches the field only in a frame. The two pieces get one each, so the limit is
  // applied to text already in the field plus the new piece.
  frame();
  input.addText("cd");
  frame();
  // The limit is 5 units: a, b, two for the emoji and one for c, so d is dropped. The literal is
  // split before "c" because c is a hex digit and would be read as part of the \x80 escape.
  EXPECT_EQ(field->text(), "ab\xF0\x9F\x98\x80" "c");
  // The field writes its text through to the Text component it refers to.
  EXPECT_EQ(comp<engine::Text>("Canvas/Name/Label")->text, field->text());
  input.setKey("Backspace", true);
  frame();
  // The key has to go up before it can be pressed again; held down, it would not be a second
  // press.
  input.setKey("Backspace", false);
  input.setKey("Backspace", true);
  frame();
  input.setKey("Backspace", false);
  // The first press removed c and the second the whole emoji, both units and all four bytes; half
  // of it would leave an invalid string.
  EXPECT_EQ(field->text(), "ab");
  // Return ends the edit: the field loses the focus and the listener hears the final text once.
  input.setKey("Return", true);
  frame();
  input.setKey("Return", false);
  EXPECT_FALSE(field->focused());
  EXPECT_THAT(ended, ElementsAre("ab"));
  // A press elsewhere also ends an edit.
  click({400, 300});
  click({10, 10});
  // The second edit changed nothing and is still reported, so listeners can get the same text
  // twice.
  EXPECT_THAT(ended, ElementsAre("ab", "ab"));
  // Text input is switched off again with the focus, in step with the check after the first click.
  EXPECT_FALSE(input.textInputActive());
}

TEST_F(Pointers, VisibleTextsAreTheShownOnes) {
  build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Level 3"}}]},
    {"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": ""}}]},
    {"name": "Clear", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "ghost", "color": [1, 1, 1, 0]}}]},
    {"name": "Faded", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "fields": {"alpha": 0}}],
     "children": [{"name": "F", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "faded"}}]}]},
    {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "off"}}]},
    {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "الباب"}}]}]})");
  frame();
  // The texts come in scene order. Zero alpha hides a text whether it is in its own colour or in a
  // group above it, and an inactive object's text is left out as well.
  EXPECT_THAT(engine::ui::visibleTexts(world), ElementsAre("Level 3", "الباب"));
}

}  // namespace
