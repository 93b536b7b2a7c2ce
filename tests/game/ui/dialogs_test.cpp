// Staged dialogs on the sandbox with its player, the 3D lines over
// characters and the self-fitting labels.
#include <algorithm>
#include <memory>

#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/core/state_constants.h"
#include "game/core/translate.h"
#include "game/player/canvas_controll.h"
#include "game/player/fps_controller.h"
#include "game/bots/walkers.h"
#include "game/ui/dialogs.h"
#include "game/ui/message.h"
#include "game/ui/message3d.h"
#include "menus_fixture.h"

namespace test {

namespace {

// Tests build the volume with make(), enter it with walkIn() and then let time run through step()
// or during(), which count blips. Plain frames() moves time on without counting, so a test that
// checks `blips` must not use it while a dialog runs.
struct StagedDialog : Menus {
  engine::Ref<game::ui::AnyDialog> dialog;
  engine::Ref<engine::GameObject> fx;
  std::vector<std::shared_ptr<engine::GameObject>> seenBlips;  // kept, so no address is reused
  int blips = 0;

  void SetUp() override {
    Menus::SetUp();
    ASSERT_TRUE(world.loadSceneNow("Sandbox"));
    // 48 frames of 1/64 s give the scene 0.75 s to boot and register its player, which the next
    // line requires.
    frames(48);
    ASSERT_TRUE(player());
    problems.clear();  // what the sandbox's boot reports is not the dialog's
  }

  game::FPSController* player() const { return game::Vostrel::_FPSController.get(); }

  /// A dialog volume at (-8, 0, 18) with its marks; the player stands away from it.
  game::ui::AnyDialog* make(std::vector<std::int32_t> lines, float timeReplica = 3) {
    std::string error;
    // Root at (-8, 0, 18) plus local offsets gives the world positions the tests expect: Mark at
    // (-7.5, 0, 18.3), Eye at (-5, 1.8, 18). The trigger spans x -9 to -7, y 0 to 3 and z 17 to
    // 19, so the mark lies inside the volume. Moving any of these means changing the expected
    // positions too.
    auto t = engine::Template::parseText(R"({"name": "TestDialog", "position": [-8, 0, 18], "children": [
      {"name": "Talk", "id": "talk", "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 3, 2], "center": [0, 1.5, 0], "isTrigger": true}},
        {"type": "AnyDialog", "fields": {"_PlayerPosition": {"ref": "mark"}, "_CameraPosition": {"ref": "eye"},
          "_Fx": {"ref": "fx"}}}]},
      {"name": "Fx", "id": "fx"},
      {"name": "Mark", "id": "mark", "position": [0.5, 0, 0.3], "rotation": [0, 90, 0]},
      {"name": "Eye", "id": "eye", "position": [3, 1.8, 0], "rotation": [5, -90, 0]}]})",
                                         "inline", &world.resources(), error);
    EXPECT_TRUE(t) << error;
    engine::GameObject* root = world.instantiate(*t);
    dialog = root->getComponentInChildren<game::ui::AnyDialog>();
    // The lines and their time are set before the first frame runs and while the player is still
    // outside, so the dialog cannot start with the template's values.
    dialog->translateDialogs = std::move(lines);
    dialog->_TimeReplica = timeReplica;
    fx = world.find("TestDialog/Fx");
    frames(2);
    return dialog.get();
  }

  // Teleports the player to the foot of the volume. One frame is enough for the trigger to react:
  // tests read _StateDialog right after this call.
  void walkIn() {
    player()->_SetPosition({-8, 0, 18});
    step(1);
  }

  /// Frames that also count the voice blips started meanwhile.
  void step(int n) {
    // The object list is searched after each single frame, because a blip that came and went
    // within a longer run would be missed. An object counts once, on the first frame it is seen.
    for (int i = 0; i < n; ++i) {
      frames(1);
      for (const auto& o : world.objects()) {
        const std::string& name = o->name();
        if ((name == "m" || name == "n" || name == "o" || name == "p") &&
            std::find(seenBlips.begin(), seenBlips.end(), o) == seenBlips.end()) {
          seenBlips.push_back(o);
          ++blips;
        }
      }
    }
  }
  void during(float s) { step(int(std::ceil(s / kFrame))); }

  // A missing object and an empty text both give "", so comparing with "" does not prove that a
  // bubble is gone. Tests that need this check find() for null.
  std::string bubble(const char* name) {
    engine::GameObject* o = find(name);
    auto* m = o ? o->getComponent<game::ui::Message>() : nullptr;
    return m ? m->text() : "";
  }
  bool controlsShown() {
    auto* c = game::CanvasControll::instance.get();
    return c && c->gameObject().activeSelf();
  }
  engine::GameObject* dialogCamera() { return find("CameraDialog"); }
};

// With 3 s a line, the lines start at about 0, 3 and 6 s and the end comes at 9 s. The checks fall
// at 0.5, 3.5, 6.5 and 9.5 s, half a second clear of each change, so a frame of delay does not
// matter.
TEST_F(StagedDialog, LinesAlternateRightAndLeftThenTheControlsComeBack) {
  make({18, 19, 20});
  walkIn();
  ASSERT_EQ(dialog->_StateDialog, 1);
  EXPECT_TRUE(game::ui::Dialogs::_isShowDialog);
  EXPECT_FALSE(fx->activeSelf()) << "the marker goes while the dialog runs";
  engine::GameObject* camera = dialogCamera();
  ASSERT_TRUE(camera) << "the dialog camera takes the view";
  EXPECT_NEAR(glm::distance(camera->transform().position(), engine::Vec3(-5, 1.8f, 18)), 0, 1e-3f);
  EXPECT_GT(camera->getComponent<engine::Camera>()->depth, player()->_cameraMain->depth) << "drawn over the player's view";
  // The player stands on the mark, frozen, without the touch controls.
  EXPECT_NEAR(glm::distance(player()->transform().position(), engine::Vec3(-7.5f, 0, 18.3f)), 0, 0.05f);
  EXPECT_FALSE(player()->_Looking);
  EXPECT_FALSE(player()->m_CharacterMover->enabled());
  EXPECT_FALSE(controlsShown());

  const std::string l18 = game::Translate::text(18), l19 = game::Translate::text(19), l20 = game::Translate::text(20);
  during(0.5f);
  EXPECT_EQ(bubble("DialogRight"), l18) << "the first line on the right";
  EXPECT_EQ(bubble("DialogLeft"), "");
  // A blip near the start and one near 0.3 s fit into the first half second; the next is due near
  // 0.6 s.
  EXPECT_EQ(blips, 2) << "blips 0.3 s apart";
  // W is held across the change from the first line to the second, so the position check below
  // would show any drift off the mark.
  input.setKey("W", true);  // walking does nothing meanwhile
  during(3);
  input.setKey("W", false);
  EXPECT_EQ(bubble("DialogLeft"), l19) << "at 3 s the second line on the left";
  EXPECT_NEAR(glm::distance(player()->transform().position(), engine::Vec3(-7.5f, 0, 18.3f)), 0, 0.05f);
  during(3);
  EXPECT_EQ(bubble("DialogRight"), l20) << "at 6 s the third on the right again";
  EXPECT_TRUE(dialogCamera());
  during(3);  // 9.5 s: the end
  EXPECT_FALSE(dialogCamera());
  EXPECT_TRUE(player()->_Looking);
  EXPECT_TRUE(player()->m_CharacterMover->enabled());
  EXPECT_TRUE(controlsShown());
  EXPECT_FALSE(game::ui::Dialogs::_isShowDialog);
  EXPECT_FALSE(dialog->gameObject().activeSelf()) << "played once, gone for the scene";
  // Each line is divided on its own, with the rest dropped: three lines of 7 give 1 + 1 + 1 = 3,
  // not 21 / 4 = 5. size() counts bytes, not letters.
  EXPECT_EQ(blips, int(l18.size() / 4 + l19.size() / 4 + l20.size() / 4)) << "one blip a 4 units of each line";
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(StagedDialog, ADeathStopsItAndAfterTheRespawnItStartsOverFromTheFirstLine) {
  make({18, 19, 20});
  walkIn();
  during(3.5f);
  ASSERT_EQ(bubble("DialogLeft"), game::Translate::text(19));
  // Death is only a written state here, so the dialog has to notice it by itself within the next
  // two frames.
  game::Vostrel::_StatePlayer = std::string(game::StatePlayerConst::_Death);
  step(2);
  // 1 is a running dialog, 2 one broken off by a death, and 0 one that can start again once the
  // player is back to normal.
  EXPECT_EQ(dialog->_StateDialog, 2);
  EXPECT_FALSE(dialogCamera()) << "the camera goes at the death";
  EXPECT_TRUE(player()->_Looking);
  EXPECT_FALSE(game::ui::Dialogs::_isShowDialog);
  EXPECT_TRUE(fx->activeSelf()) << "the marker shows again";
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  // Runs to about 9.5 s after the start, past the third line at 6 s and the regular end at 9 s, so
  // any step still scheduled from the broken-off run would show.
  during(6);
  EXPECT_EQ(find("DialogRight"), nullptr) << "the third line never comes";
  EXPECT_TRUE(player()->_Looking) << "and no late end takes the controls again";

  game::Vostrel::_StatePlayer = std::string(game::StatePlayerConst::_Norm);
  step(1);
  EXPECT_EQ(dialog->_StateDialog, 0);
  // The player was left on the mark, which is inside the volume. He has to leave it for a few
  // frames so that walkIn() counts as a new entry.
  player()->_SetPosition({0, 0, 5});
  step(4);
  walkIn();
  EXPECT_EQ(dialog->_StateDialog, 1);
  during(0.5f);
  EXPECT_EQ(bubble("DialogRight"), game::Translate::text(18)) << "from the first line";
}

TEST_F(StagedDialog, AStopFromTheLevelEndsARunningDialogAndDoesNothingOtherwise) {
  make({18, 19, 20});
  dialog->_StopDialogs();  // nothing runs: nothing happens
  dialog->_StopDialogDead();
  EXPECT_TRUE(player()->_Looking);
  walkIn();
  during(1);
  dialog->_StopDialogDead();  // alive: ignored
  EXPECT_TRUE(dialogCamera());
  dialog->_StopDialogs();
  step(1);
  EXPECT_FALSE(dialogCamera());
  EXPECT_TRUE(player()->_Looking);
  EXPECT_TRUE(player()->m_CharacterMover->enabled());
  EXPECT_FALSE(game::ui::Dialogs::_isShowDialog);
  // Ten seconds after the start, the times of the second line, the third line and the end have all
  // passed. The left bubble first appears with the second line, so its absence shows that the
  // sequence was dropped.
  during(9);
  EXPECT_EQ(find("DialogLeft"), nullptr) << "no later line after the stop";
  EXPECT_TRUE(player()->_Looking);
}

TEST_F(StagedDialog, ADialogWithoutLinesEndsAtOnceAndOnlyThePlayerStartsOne) {
  make({});
  // A body that is not the player does not start it.
  engine::GameObject* box = world.createObject("Crate");
  // The crate starts right above the middle of the volume, level with its top at y = 3, and has a
  // Rigidbody so that it is a moving body like the player.
  box->transform().setPosition({-8, 3, 18});
  box->addComponent<engine::BoxCollider>();
  box->addComponent<engine::Rigidbody>();
  during(1);
  EXPECT_EQ(dialog->_StateDialog, 0);
  walkIn();
  // A second frame after the entry: by then the empty dialog has both begun and finished, and it
  // counts as played, so its object is off.
  step(1);
  EXPECT_FALSE(dialogCamera());
  EXPECT_TRUE(player()->_Looking);
  EXPECT_TRUE(controlsShown());
  EXPECT_FALSE(game::ui::Dialogs::_isShowDialog);
  EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(StagedDialog, ADeadPlayerWalkingInStartsNothing) {
  make({18});
  game::Vostrel::_StatePlayer = std::string(game::StatePlayerConst::_Death);
  walkIn();
  EXPECT_EQ(dialog->_StateDialog, 0);
  EXPECT_FALSE(game::ui::Dialogs::_isShowDialog);
}

// ---- text in the world ------------------------------------------------------------

TEST(Wrapping, SpacesBecomeNewlinesByWordCount) {
  struct Case {
    const char* input;
    int lines;
    const char* expected;
  };
  // Words per line are the pieces divided by the lines, rounded up: 5 words on 2 lines give 3,
  // then 2. A piece is followed by a space, or by a newline where the line is full, hence the
  // trailing spaces. Zero lines means no break. A lone word is cut once at half its letters
  // whatever the line count: 6 letters give 3 + 3, and the last case's three two-byte letters give
  // 1 + 2, without splitting a letter's bytes.
  for (const Case& c : {Case{"one two three four five", 2, "one two three\nfour five "},
                        Case{"one two three four five", 3, "one two\nthree four\nfive "},
                        Case{"one two three", 0, "one two three "},
                        Case{"one  two", 2, "one \ntwo "},  // the empty piece between two spaces stays
                        Case{"abcdef", 2, "abc\ndef"},
                        Case{"\xD8\xA8\xD8\xA7\xD8\xA8", 5, "\xD8\xA8\n\xD8\xA7\xD8\xA8"}}) {
    EXPECT_EQ(game::ui::ReplaceSpacesWithNewlines(c.input, c.lines), c.expected) << c.input << " / " << c.lines;
  }
}

TEST_F(StagedDialog, ABotsLineFloatsOverItTurnsToThePlayerAndGoes) {
  engine::GameObject* bot = world.createObject("Talker");
  bot->transform().setPosition({-4, 0, 10});
  auto* talk = bot->addComponent<game::BotAnyDialog>();
  talk->_IDtranslate = 1;  // a short line
  // No wait before speaking, and one line only, so exactly one message can be expected after three
  // frames.
  talk->_Interval = 0;
  talk->_snowOnce = true;
  talk->_TimerDestroy = 2;
  step(3);
  auto lines = world.findObjectsOfType<game::ui::Message3DV2>();
  ASSERT_EQ(lines.size(), 1u) << "BotAnyDialog finds the line's speech interface";
  game::ui::Message3DV2* line = lines.front();
  EXPECT_EQ(line->_TextMesh->text, game::Translate::text(1));
  EXPECT_EQ(line->_rotateTarget.get(), player()->_cameraR.get()) << "it turns to the player's eye";
  during(0.5f);
  const engine::Vec3 toPlayer = player()->_cameraR->transform().position() - line->transform().position();
  // A dot product below -0.99 allows about 8 degrees off the exact opposite direction; the half
  // second before it gives the line time to turn.
  EXPECT_LT(glm::dot(glm::normalize(line->transform().forward()), glm::normalize(toPlayer)), -0.99f)
      << "read along +Z: the text's forward points away from the reader";
  EXPECT_LE(line->_TextMesh->renderedSize().x, game::ui::Message3DV2::kMaxWidth) << "a short line keeps its size";
  EXPECT_EQ(line->_step, 0);
  during(2);
  EXPECT_TRUE(world.findObjectsOfType<game::ui::Message3DV2>().empty()) << "gone after its 2 s";
}

TEST_F(StagedDialog, ALongBotLineShrinksStepByStepAndNoneShowsDuringADialog) {
  engine::GameObject* bot = world.createObject("Talker");
  bot->transform().setPosition({-4, 0, 10});
  game::ui::Message3DV2* line = nullptr;
  {
    auto* talk = bot->addComponent<game::BotAnyDialog>();
    talk->_IDtranslate = 43;  // the longest story line
    talk->_Interval = 0;
    talk->_snowOnce = true;
    // Long enough for the line to outlive the checks on its fitting.
    talk->_TimerDestroy = 10;
    step(2);
    auto lines = world.findObjectsOfType<game::ui::Message3DV2>();
    ASSERT_EQ(lines.size(), 1u);
    line = lines.front();
  }
  during(0.5f);
  EXPECT_GE(line->_step, 2) << "a line wider than 2 m shrinks and wraps";
  EXPECT_LE(line->_TextMesh->fontSize, 18);
  EXPECT_NE(line->_TextMesh->text.find('\n'), std::string::npos);
  EXPECT_LE(line->_TextMesh->renderedSize().x, game::ui::Message3DV2::kMaxWidth + 0.01f) << "until it fits";

  // While a staged dialog runs, bots keep quiet.
  game::ui::Dialogs::_isShowDialog = true;
  engine::GameObject* other = world.createObject("Quiet");
  auto* quiet = other->addComponent<game::BotAnyDialog>();
  quiet->_Interval = 0;
  quiet->_snowOnce = true;
  // Two frames were enough for the first bot to speak, so the same two frames with the flag set
  // show that it is the flag that silences this one. A second bot is needed because the first
  // speaks once.
  step(2);
  EXPECT_EQ(quiet->spoken, 0);
  // The flag is static and does not go with the world, so it is put back by hand.
  game::ui::Dialogs::_isShowDialog = false;
}

TEST_F(StagedDialog, ALabelWrapsAndShrinksIntoItsWidthAndIgnoresTextsWhileFitting) {
  engine::GameObject* o = world.createObject("Sign");
  o->transform().setPosition({-4, 1.5f, 10});
  auto* label = o->addComponent<engine::Text3D>();
  label->fontSize = 30;
  label->characterSize = 0.06f;
  label->text = "Escape in the minivan (Olivia / Mansion Location)";
  auto* fit = o->addComponent<game::ui::Message3dCorrect>();
  fit->_TextMesh = label;
  fit->_MaxWidth = 1.3f;
  fit->_X = true;
  // The width is measured before any fitting, since the expected line count is worked out from the
  // unwrapped text.
  const float oneLine = label->worldBounds().size().x;
  ASSERT_GT(oneLine, 1.3f);
  step(1);
  EXPECT_EQ(fit->_FontSize, 30);
  EXPECT_TRUE(fit->_isProcess);
  fit->_SetText("ignored while fitting");
  during(0.4f);
  EXPECT_FALSE(fit->_isProcess);
  // For example, a text 3.2 wide gives 3.2 / 1.3 = 2.46, so 3 lines, a font of 30 - 3 * 3 = 21 and
  // 2 newlines.
  EXPECT_EQ(fit->_Stroke, int(std::ceil(oneLine / 1.3f)));
  EXPECT_EQ(label->fontSize, 30 - 3 * fit->_Stroke);
  EXPECT_EQ(std::count(label->text.begin(), label->text.end(), '\n'), fit->_Stroke - 1);
  EXPECT_LE(label->worldBounds().size().x, 1.3f) << "the label fits its width";
  EXPECT_EQ(label->text.find("ignored"), std::string::npos);

  // A new text is written wrapped as before, then fitted again from its own length.
  fit->_SetText("Okay");
  EXPECT_TRUE(fit->_isProcess);
  during(0.4f);
  EXPECT_EQ(fit->_Stroke, 1);
  // 30 - 3 * 1: the size is taken from the original 30 kept in _FontSize, not from the already
  // shrunk one, so repeated texts do not make the label smaller and smaller.
  EXPECT_EQ(label->fontSize, 27);
  EXPECT_EQ(label->text, "Okay") << "one line: a lone word is not cut in half";
}

}  // namespace

}  // namespace test
