// The military towers as the level builder writes them, with their scripts:
// the opening, the items on their markers, the wolf waves and the gate
// apron, the cable, the blast door and the bunker exit, the sliding gate,
// the police, and the wolf's kill scene.
#include <gmock/gmock.h>

#include "game/bots/markers.h"
#include "game/bots/sn_maniac.h"
#include "game/bots/solder_bot.h"
#include "game/bots/wolf.h"
#include "game/core/records.h"
#include "game/levels/level_common.h"
#include "game/levels/towers_endings.h"
#include "game/levels/towers_level.h"
#include "game/ui/canvas_message_dialog.h"
#include "levels_fixture.h"

namespace test {
namespace {

using game::Vostrel;

// Steps the loaded towers scene forward in game time and checks what its scripts have done at
// chosen moments. SetUp loads the scene afresh for each test, so a test's own waits add up from
// the start of the opening. Most timed checks sit just before and just after the expected moment,
// so changing one wait shifts every later check in that test. The tests act on the scripts through
// their public fields and _Action calls, and also read and set static state such as Vostrel and
// ManiacList, which belongs to no single scene object.
struct Towers : LevelsYard {
  void SetUp() override {
    LevelsYard::SetUp();
    withLocationLevels();
    // The level already in, as its loader would put it.
    ASSERT_TRUE(world.loadSceneNow("GameHorror1Achiv3"));
    frames(2);
    ASSERT_NE(player(), nullptr);
  }
  template <class T>
  T* first() const {
    // Null when the scene holds no such object. One test relies on that to show the opening is
    // gone; callers that go on to use the result must assert it first.
    return world.findObjectOfType<T>();
  }
  std::vector<game::Wolf0*> wolves() const { return world.findObjectsOfType<game::Wolf0>(); }
  /// Kills every living wolf at once.
  void killWolves() {
    for (game::Wolf0* w : wolves())
      if (w->_StateBot == "norm") w->Damage(1000, "");
    frames(2);
  }
};

TEST_F(Towers, TheOpeningTheItemsAndTheSoldiers) {
  EXPECT_FALSE(controlsShown()) << "the opening hides the controls";
  seconds(1.5f);
  game::ui::CanvasMessageDialog* bubble = first<game::ui::CanvasMessageDialog>();
  ASSERT_NE(bubble, nullptr) << "the bubble 1.3 s in";
  EXPECT_THAT(bubble->_SendText, ::testing::HasSubstr("hiding in the fog"));
  // Each quest item lies on one marker of its kind, the lowered ones 0.09 m down.
  struct Case {
    const char* item;
    const char* marker;
    float y;
  };
  for (const Case& c : {Case{"card_yellow", "YellowCardPoint", -0.09f}, Case{"conductive_wire", "conductiveWirePoint", 0},
                        Case{"electrical_tape", "electricalTapePoint", 0}, Case{"key_green", "keyGreenPoint", -0.09f},
                        Case{"card_red", "RedCardPoint", -0.09f}}) {
    // Counts over all markers of the kind, so the check for exactly 1 catches a missing item as
    // well as one placed twice.
    int found = 0;
    for (engine::GameObject* m : game::markersOf(world, c.marker))
      for (int i = 0; i < m->transform().childCount(); ++i)
        if (engine::Transform* child = m->transform().child(i); child->gameObject().name() == c.item) {
          ++found;
          EXPECT_NEAR(child->localPosition().y, c.y, 1e-4f) << c.item;
        }
    EXPECT_EQ(found, 1) << c.item;
  }
  EXPECT_EQ(world.findObjectsOfType<game::SolderBot>().size(), 2u);
  // 1.5 s have already passed, so this brings the total to 14.3 s, just beyond the 14 s at which
  // the controls return.
  seconds(12.8f);
  EXPECT_TRUE(controlsShown()) << "back after 14 s";
  EXPECT_EQ(first<game::StartGameHorror1>(), nullptr) << "the opening and its camera are gone";
}

TEST_F(Towers, TheWolvesComeInWavesAfterTheLastOneDied) {
  auto* script = first<game::ScNeLevel1>();
  ASSERT_NE(script, nullptr);
  // Caps the waves at three, so the test can use them all up and then check that no fourth wolf
  // comes.
  script->_MaxWolf = 3;
  seconds(24.5f);
  EXPECT_TRUE(wolves().empty());
  seconds(1);
  ASSERT_EQ(wolves().size(), 1u) << "the first wolf at 25 s";
  EXPECT_EQ(script->_StateManiac, 1);
  ASSERT_EQ(game::ManiacList::ListManiacs.size(), 1u);
  seconds(10);
  EXPECT_EQ(wolves().size(), 1u) << "no second wolf while one lives";
  killWolves();
  // The wait counts from the death, not from the previous spawn: nothing at 24.5 s, one wolf at
  // 25.5 s.
  seconds(24.5f);
  EXPECT_EQ(game::ManiacList::ListManiacs.size(), 0u);
  seconds(1);
  EXPECT_EQ(game::ManiacList::ListManiacs.size(), 1u) << "the next 25 s after the death";
  killWolves();
  seconds(26);
  EXPECT_EQ(game::ManiacList::ListManiacs.size(), 1u) << "the third";
  killWolves();
  // Well over the 25 s gap between waves, so a fourth wolf would have shown up by now.
  seconds(40);
  EXPECT_EQ(game::ManiacList::ListManiacs.size(), 0u) << "the waves are spent";
}

TEST_F(Towers, TheGateApronCallsThreeWolvesOnce) {
  seconds(1);
  playerAt({1, 0, 18});
  std::vector<size_t> counts;
  // Samples at 2.1, 4.1 and 6.1 s after the player steps on the apron, each 0.1 s past a spawn.
  // The whole test ends about 14 s in, before the first wave wolf is due at 25 s, so that wolf
  // cannot disturb the counts.
  for (float t : {2.1f, 2.f, 2.f}) {
    seconds(t);
    counts.push_back(wolves().size());
  }
  EXPECT_THAT(counts, ::testing::ElementsAre(1u, 2u, 3u)) << "at 2, 4 and 6 s";
  // Leaves the apron and enters it again. The 7 s that follow are longer than the 6 s a full call
  // takes, so a second call would raise the count above three.
  playerAt({1, 0, 10});
  playerAt({1, 0, 18});
  seconds(7);
  EXPECT_EQ(wolves().size(), 3u) << "once";
}

TEST_F(Towers, TheCablePowersTheBlastDoorTheRedCardOpensItAndTheStairEnds) {
  seconds(1);
  auto* cable = first<game::ShProvodRepeat>();
  auto* door = first<game::ShDoorBunker0>();
  ASSERT_NE(cable, nullptr);
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(cable->_ShDoorBunker0.get(), door);
  door->_Action();
  EXPECT_EQ(door->_StateDoor, 0) << "no power";
  cable->_Action();
  EXPECT_EQ(cable->_State, 0) << "no wire, no tape";
  give("conductive_wire", 1);
  cable->_Action();
  EXPECT_EQ(cable->_State, 0) << "the tape is missing";
  // Two rolls are given and one must remain, which shows that the repair uses up exactly one.
  give("electrical_tape", 2);
  cable->_Action();
  EXPECT_EQ(cable->_State, 1);
  EXPECT_EQ(inBackpack("conductive_wire"), 0);
  EXPECT_EQ(inBackpack("electrical_tape"), 1);
  EXPECT_FALSE(cable->_Electro->activeSelf()) << "the sparks stop";
  EXPECT_TRUE(door->_Electro);
  hold("card_yellow");
  door->_Action();
  EXPECT_EQ(door->_StateDoor, 0) << "the wrong card";
  hold("card_red");
  door->_Action();
  EXPECT_EQ(door->_StateDoor, 1);
  seconds(5);
  // Read in mid-swing: an angle between 100 and 170 degrees, when the leaf ends at 90, shows that
  // it turns gradually and does not jump.
  const float half = door->_door1->transform().eulerAngles().y;
  EXPECT_GT(half, 100.f);
  EXPECT_LT(half, 170.f);
  seconds(5.2f);
  auto heading = [](engine::GameObject* leaf) {
    // Brings the angle into 0 to 360 so that equal headings compare equal: -90 becomes 270, and
    // 450 becomes 90.
    float y = std::fmod(leaf->transform().eulerAngles().y + 360.f, 360.f);
    return y;
  };
  EXPECT_NEAR(heading(door->_door1.get()), 90.f, 0.5f);
  EXPECT_NEAR(heading(door->_door2.get()), 270.f, 0.5f);
  EXPECT_EQ(inBackpack("card_red"), 0) << "never given; the card stays with whoever holds it";
  // Down the stair: the exit wins with achievement 3 and the descent loads "Win" at 13.11 s.
  playerAt({6, -3.5f, 48.5f});
  EXPECT_EQ(Vostrel::_StatePlayer, "win");
  EXPECT_TRUE(game::achievementRecord(3)->_Completed);
  EXPECT_NE(object("PromoWinBunker0"), nullptr);
  EXPECT_FALSE(controlsShown());
  seconds(12.9f);
  EXPECT_EQ(world.sceneName(), "GameHorror1Achiv3");
  seconds(0.5f);
  EXPECT_EQ(world.sceneName(), "Win");
}

TEST_F(Towers, TheYellowCardSlidesTheGateForBothReaders) {
  seconds(1);
  auto readers = world.findObjectsOfType<game::ShDoorProvoloka>();
  ASSERT_EQ(readers.size(), 2u);
  engine::GameObject* leaf = readers[0]->_Door.get();
  ASSERT_EQ(leaf, readers[1]->_Door.get());
  // Taken before any reader is used, since the later checks measure the slide as an offset from
  // it.
  const engine::Vec3 shut = leaf->transform().position();
  readers[0]->_Action();
  EXPECT_EQ(readers[0]->_StateDoor, 0) << "no card in hand";
  hold("card_yellow");
  readers[0]->_Action();
  EXPECT_EQ(readers[0]->_StateDoor, 1);
  EXPECT_EQ(readers[1]->_StateDoor, 1) << "the linked reader counts it open";
  seconds(1.5f);
  EXPECT_NEAR(leaf->transform().position().x, shut.x - 3.1f, 0.3f);
  seconds(1.7f);
  EXPECT_NEAR(leaf->transform().position().x, shut.x - 6.2f, 1e-3f);
  // The card is still in hand, and the wait is again long enough for a full slide, so a second
  // opening would move the leaf past 6.2 m.
  readers[1]->_Action();
  seconds(3.2f);
  EXPECT_NEAR(leaf->transform().position().x, shut.x - 6.2f, 1e-3f) << "opened once";
}

TEST_F(Towers, ThePhoneCallsThePoliceAndTheirCarDrivesOffToTheWinScene) {
  seconds(15);  // past the opening
  auto* phone = first<game::SnOldPhone>();
  ASSERT_NE(phone, nullptr);
  // Any entry will do to make the list non-empty; the phone's own object is simply at hand. The
  // list is static and must be cleared before the second call can succeed.
  Vostrel::_openedWindows.push_back(engine::Ref<engine::GameObject>(&phone->gameObject()));
  phone->_Action();
  frames(8);
  EXPECT_EQ(phone->_State, 0) << "a window is open: the phone stays usable";
  Vostrel::_openedWindows.clear();
  phone->_Action();
  frames(8);
  EXPECT_EQ(phone->_State, 1);
  ASSERT_NE(object("PromoPolice0"), nullptr);
  EXPECT_FALSE(controlsShown());
  seconds(5.2f);
  EXPECT_TRUE(controlsShown()) << "the player's view is back after 5 s";
  auto* car = first<game::CarPolice0>();
  ASSERT_NE(car, nullptr);
  const engine::Vec3 parked = car->transform().position();
  EXPECT_NEAR(parked.x, -6.f, 0.3f);
  EXPECT_NEAR(parked.z, -56.f, 0.3f);
  // A repeat of the ending gives no level.
  game::achievementRecord(3)->_Completed = true;
  // Set to true beforehand so that finding it false afterwards proves the ending cleared it.
  Vostrel::_changeLevelUp = true;
  car->_Action();
  frames(8);
  EXPECT_EQ(Vostrel::_StatePlayer, "win");
  EXPECT_FALSE(Vostrel::_changeLevelUp);
  ASSERT_NE(object("PromoWin3Police"), nullptr);
  seconds(9.0f);
  EXPECT_EQ(world.sceneName(), "GameHorror1Achiv3");
  seconds(0.3f);
  EXPECT_EQ(world.sceneName(), "Win");
}

TEST_F(Towers, AWolfsKillTakesALifeAndTheCameraFalls) {
  seconds(15);
  Vostrel::_Lifes = 3;
  Vostrel::_LifesFull = 20;
  auto t = world.resources().load<engine::Template>("_HollowLanterns/Bots/Wolf");
  ASSERT_TRUE(t);
  const engine::Vec3 at = player()->transform().position() + engine::Vec3(0, 0, 1.5f);
  auto* wolf = world.instantiate(*t, at, engine::fromEuler({0, 180, 0}))->getComponent<game::Wolf0>();
  frames(2);
  // Stops the wolf's own routines and resets its state, so that the direct call to _checkPlayer
  // makes the kill at a known moment.
  wolf->stopAllRoutines();
  wolf->_State = 0;
  wolf->_checkPlayer();
  ASSERT_EQ(Vostrel::_StatePlayer, "dead");
  frames(2);
  engine::GameObject* scene = object("Wolf0kill0");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(Vostrel::_Lifes, 2);
  auto* kill = scene->getComponent<game::WolfKill0>();
  ASSERT_NE(kill, nullptr);
  // The camera has no body at first. Gaining one is what makes it fall, so its absence here gives
  // the later check its meaning.
  EXPECT_EQ(kill->_Camera->getComponent<engine::Rigidbody>(), nullptr);
  seconds(2);
  EXPECT_NE(kill->_Camera->getComponent<engine::Rigidbody>(), nullptr) << "it falls at 1.8 s";
  seconds(2.2f);
  EXPECT_EQ(object("Wolf0kill0"), nullptr) << "gone 4 s in";
  EXPECT_NE(object("CanvasLifeMinus"), nullptr) << "the life-lost screen";
}

}  // namespace
}  // namespace test
