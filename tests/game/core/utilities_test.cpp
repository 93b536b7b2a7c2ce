// The scene utility behaviours and the numbered-object table.
#include <gmock/gmock.h>

#include "core_fixture.h"
#include "game/core/activate_object.h"
#include "game/core/animation_starters.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/device.h"
#include "engine/ui/graphics.h"
#include "game/core/destroy_object.h"
#include "game/core/device_info.h"
#include "game/core/object_id.h"
#include "game/core/scene_filters.h"
#include "game/core/setup_achivments.h"
#include "game/core/shared_statics.h"
#include "game/core/size_by_distance.h"
#include "game/core/volume_mute.h"
#include "game/core/vostrel.h"

using game::Vostrel;

namespace {

using Utilities = test::Core;

// True once no object of that name can be found, so the tests give each object they ask about its
// own name.
bool gone(engine::World& world, const char* name) { return world.find(name) == nullptr; }

// -1 means that a bound is not set. After and to work alone or as a pair, and both ends are
// included: 1 and 3 show levels 1, 2 and 3. Start and finish count only as a pair, so a start of 2
// alone shows nothing. With 5, 6 and a to of 1, the two rules add up to levels 0, 1, 5 and 6.
TEST_F(Utilities, LevelDestroyRules) {
  struct Case {
    int start, finish, after, to;
    const char* shownFor;  ///< levels 0..6 that show, one character each
  };
  const Case cases[] = {
      {-1, -1, -1, -1, "-------"}, {-1, -1, -1, 2, "xxx----"}, {-1, -1, 1, 3, "-xxx---"},
      {-1, -1, 4, -1, "----xxx"},  {2, 4, -1, -1, "--xxx--"}, {2, -1, -1, -1, "-------"},
      {5, 6, -1, 1, "xx---xx"},    {0, 1, 3, 5, "---xxx-"},  // the after/to range overrides the rest
  };
  for (const Case& c : cases) {
    game::LevelDestroy d;
    d._LevelStart = c.start, d._LevelFinish = c.finish, d._LevelAfter = c.after, d._LevelTo = c.to;
    std::string shown;
    // Asking for all seven levels builds a string such as "--xxx--", so one comparison shows
    // exactly which level is wrong.
    for (int level = 0; level <= 6; ++level) shown += d.decide(level) ? 'x' : '-';
    EXPECT_EQ(shown, c.shownFor) << c.start << " " << c.finish << " " << c.after << " " << c.to;
  }
  // The second half runs the rule on real objects at level 3: a to of 2 lies below it and hides
  // its object, while an after of 3 just includes it.
  Vostrel::_LevelPlayer = 3;
  auto* hidden = world.createObject("Hidden")->addComponent<game::LevelDestroy>();
  hidden->_LevelTo = 2;
  auto* shown = world.createObject("Shown")->addComponent<game::LevelDestroy>();
  shown->_LevelAfter = 3;
  world.step(0.016f);
  EXPECT_FALSE(hidden->gameObject().activeSelf());
  // In spite of the class name, the object is only switched off and stays in the world.
  EXPECT_FALSE(hidden->gameObject().destroyPending());
  EXPECT_TRUE(shown->gameObject().activeSelf());
  EXPECT_TRUE(shown->_Show);
}

TEST_F(Utilities, DestroyObjectCountsOnlyUnpausedTime) {
  auto* d = world.createObject("Timed")->addComponent<game::DestroyObject>();
  d->_TimeLeft = 1;
  Vostrel::_GamePause = true;
  // Ten paused frames are 2.5 seconds, well past the limit of 1, so the object would be gone if
  // paused time counted.
  for (int i = 0; i < 10; ++i) world.step(0.25f);
  EXPECT_FALSE(gone(world, "Timed"));
  Vostrel::_GamePause = false;
  // Three frames make 0.75 seconds and the fourth makes exactly 1, which is enough to remove the
  // object. Quarter seconds add up without rounding, so the limit is met exactly.
  for (int i = 0; i < 3; ++i) world.step(0.25f);
  EXPECT_FALSE(gone(world, "Timed"));
  world.step(0.25f);
  EXPECT_TRUE(gone(world, "Timed"));
}

TEST_F(Utilities, ActivateObjectAfterItsTime) {
  engine::GameObject* target = world.createObject("Target");
  target->setActive(false);
  auto* a = world.createObject("Timer")->addComponent<game::ActivateObject>();
  // Two frames of 0.25 reach 0.5 exactly, so the object is switched on when the time is reached,
  // not only once it is passed.
  a->_timeStart = 0.5f;
  a->_object = target;
  world.step(0.25f);
  EXPECT_FALSE(target->activeSelf());
  world.step(0.25f);
  EXPECT_TRUE(target->activeSelf());
  // Switching the target off by hand does not last while the timer object runs, because the next
  // frame turns it on again.
  target->setActive(false);
  world.step(0.25f);
  EXPECT_TRUE(target->activeSelf());  // again on every later frame
}

// The player stands at the origin, so each object's position gives its distance directly. One step
// covers all three behaviours.
TEST_F(Utilities, DistanceBehavioursFollowThePlayer) {
  engine::GameObject* player = world.createObject("Player");
  player->addComponent<game::FPSController>();
  engine::GameObject* far = world.createObject("Far");
  far->addComponent<game::DestroyObjectDistance>();
  // 20.5 and 19.5 lie on either side of the removal distance: the farther object goes and the
  // nearer one stays.
  far->transform().setPosition({0, 0, 20.5f});
  engine::GameObject* near = world.createObject("Near");
  near->addComponent<game::DestroyObjectDistance>();
  near->transform().setPosition({0, 0, 19.5f});
  engine::GameObject* label = world.createObject("Label");
  label->transform().setPosition({14, 0, 0});
  // The field called transform takes the object to be scaled, here the label itself. At a distance
  // of 14 its scale becomes 2.
  label->addComponent<game::SizeByDistance>()->transform = label;
  engine::GameObject* name = world.createObject("Name");
  name->transform().setPosition({5, 0, 0});
  name->addComponent<game::NIckName3D>();
  world.step(0.016f);
  EXPECT_TRUE(gone(world, "Far"));
  EXPECT_FALSE(gone(world, "Near"));
  EXPECT_NEAR(label->transform().localScale().x, 2.f, 1e-5);
  const engine::Vec3 facing = name->transform().forward();
  EXPECT_NEAR(facing.x, 1.f, 1e-4);  // away from the player at the origin
}

TEST_F(Utilities, AchievementAndCharacterFilters) {
  // Builds the achievement list directly, without a full start-up, so that entry 2 can be marked
  // as completed.
  game::SetupAchivments::Initializate();
  Vostrel::_Achivments[2]->_Completed = true;
  game::SelectCharacterCStatics::_SelectIdCharacter = 1;
  struct Case {
    const char* name;
    int id;
    bool show, hide;
    bool removed;
  };
  // The show flag removes an object whose achievement is still open, and the hide flag removes one
  // whose achievement is completed. With neither flag the object stays. Number 9 does not exist,
  // so its object is kept and the problem is logged, although show is set.
  const Case cases[] = {{"ShowDone", 2, true, false, false},  {"ShowOpen", 1, true, false, true},
                        {"HideDone", 2, false, true, true},   {"HideOpen", 1, false, true, false},
                        {"Neither", 2, false, false, false},  {"NoSuch", 9, true, false, false}};
  for (const Case& c : cases) {
    auto* f = world.createObject(c.name)->addComponent<game::IfAchivComplete>();
    f->IdAchievement = c.id, f->showIfComplete = c.show, f->hideIfComplete = c.hide;
  }
  // The character filter removes on a match: character 1 is selected, so the object with number 1
  // goes and the one with 0 stays.
  world.createObject("Chosen")->addComponent<game::IfCharacterDelete>()->_CharacterId = 1;
  world.createObject("Other")->addComponent<game::IfCharacterDelete>()->_CharacterId = 0;
  world.step(0.016f);
  for (const Case& c : cases) EXPECT_EQ(gone(world, c.name), c.removed) << c.name;
  EXPECT_TRUE(gone(world, "Chosen"));
  EXPECT_FALSE(gone(world, "Other"));
  EXPECT_TRUE(logged("no achievement 9"));
}

TEST_F(Utilities, ObjectIdRegistersTheFirstAndKeepsItWhenADuplicateGoes) {
  // The number is set after the component is added but before the step, in time for the
  // registration that the step performs.
  auto numbered = [&](const char* name, int id) {
    engine::GameObject* o = world.createObject(name);
    o->addComponent<game::ObjectId>()->_id = id;
    return o;
  };
  engine::GameObject* first = numbered("First", 4);
  engine::GameObject* duplicate = numbered("Duplicate", 4);
  numbered("Seven", 7);
  world.step(0.016f);
  EXPECT_TRUE(logged("object id 4 is used twice"));
  // The first object to register keeps the number; the duplicate is reported and left out of the
  // table. The next free number is one above the highest used, so 7 gives 8, even though lower
  // numbers are unused.
  EXPECT_EQ(game::ObjectId::GetObjectById(4), first);
  EXPECT_EQ(game::ObjectId::_maxId, 7);
  EXPECT_EQ(game::ObjectId::GetFreeId(), 8);

  // The duplicate carries number 4 as well, so its removal must not simply erase that entry, which
  // still belongs to the first object.
  duplicate->destroy();
  world.step(0.016f);
  EXPECT_EQ(game::ObjectId::GetObjectById(4), first);
  first->setActive(false);
  EXPECT_EQ(game::ObjectId::GetObjectById(4), first);  // inactive objects stay registered
  first->destroy();
  world.step(0.016f);
  // Clears the problems collected so far, so the message checked next has to come from the lookup
  // that follows.
  problems.clear();
  EXPECT_EQ(game::ObjectId::GetObjectById(4), nullptr);
  EXPECT_TRUE(logged("no object registered under id 4"));
  // Removes the entry while the object itself still exists; lookups by that number then return
  // null.
  game::ObjectId::RemoveObjectById(7);
  EXPECT_EQ(game::ObjectId::GetObjectById(7), nullptr);
}

TEST_F(Utilities, VolumeMuteTogglesAndShowsItsMark) {
  // The null backend lets the test run on a machine without a sound device while the listener
  // volume can still be read.
  auto* audio = world.addSubsystem(std::make_unique<engine::AudioSystem>(
      engine::audio::AudioServer::Options{engine::audio::AudioServer::Backend::Null}));
  engine::GameObject* mark = world.createObject("Mark");
  auto* button = world.createObject("Sound")->addComponent<game::volumeMute>();
  button->_Disabled = mark;
  world.step(0.016f);
  EXPECT_FALSE(mark->activeSelf());
  button->_Click();
  // No step runs between the click and these checks: the listener volume, the static setting and
  // the mark all have to change within the click.
  EXPECT_FLOAT_EQ(audio->server().listener().volume, 0);
  EXPECT_FLOAT_EQ(Vostrel::_Volume, 0);
  EXPECT_TRUE(mark->activeSelf());
  button->_Click();
  EXPECT_FLOAT_EQ(engine::audio::globalVolume(), 1);
  EXPECT_FLOAT_EQ(Vostrel::_Volume, 1);
  EXPECT_FALSE(mark->activeSelf());
  // The volume can also change without the button. The mark follows the static value on the next
  // frame, so it appears at 0 even though nobody clicked.
  Vostrel::_Volume = 0;  // the settings slider at 0
  world.step(0.016f);
  EXPECT_TRUE(mark->activeSelf());
}

TEST_F(Utilities, DeviceInfoShowsTheVersionAndTheDeviceKind) {
  auto* plain = world.createObject("Plain")->addComponent<game::DeviceInfo>();
  plain->_Text = plain->gameObject().addComponent<engine::Text>();
  world.step(0.016f);
  // No device service has been set yet, so the version is compared with that of a default Device.
  // The trailing space is part of the text.
  EXPECT_EQ(plain->_Text->text, engine::Device().appVersion() + " mobile ");

  engine::DeviceConfig config;
  config.appVersion = "2.5";
  engine::Device device(config);
  // From here the version comes from the provided device, while the kind is read from
  // Vostrel::_Device. The world uses the local device by address, so it must stay alive during the
  // step.
  world.setService(&device);
  Vostrel::_Device = "desktop";
  auto* info = world.createObject("Info")->addComponent<game::DeviceInfo>();
  info->_Text = info->gameObject().addComponent<engine::Text>();
  world.step(0.016f);
  EXPECT_EQ(info->_Text->text, "2.5 desktop ");
}

TEST_F(Utilities, AnimationStartersPlayTheirState) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"idle", nullptr, 1}, {"sway", nullptr, 1}};
  // Both animated objects share one controller, but each has its own Animator, so the state and
  // speed of one do not affect the other.
  auto withAnimator = [&](const char* name) {
    engine::GameObject* o = world.createObject(name);
    o->addComponent<engine::Animator>()->setController(controller);
    return o;
  };
  engine::GameObject* random = withAnimator("Random");
  random->addComponent<game::RandomAnimation>()->_nameAnimation = "sway";
  engine::GameObject* fixed = withAnimator("Fixed");
  auto* properties = fixed->addComponent<game::SetAnimationProperties>();
  properties->animationName = "sway";
  properties->animationSpeed = 0.5f;
  // An object without an Animator must not stop the frame. The starter logs the object's name and
  // the two others still play their state.
  world.createObject("Bare")->addComponent<game::SetAnimationProperties>()->animationName = "sway";
  world.step(0.016f);
  EXPECT_EQ(random->getComponent<engine::Animator>()->currentStateName(), "sway");
  EXPECT_EQ(fixed->getComponent<engine::Animator>()->currentStateName(), "sway");
  EXPECT_FLOAT_EQ(fixed->getComponent<engine::Animator>()->speed, 0.5f);
  EXPECT_TRUE(logged("Bare: SetAnimationProperties: no Animator"));
}

}  // namespace
