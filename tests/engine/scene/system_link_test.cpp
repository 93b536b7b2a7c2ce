/*
 * Checks that a component is listed in a subsystem while it is enabled and only then. Member joins
 * through its SystemLink in onEnable and leaves in onDisable, so the tests steer it by hiding,
 * showing and destroying its object and then read Roster::members. The roster has to be in the
 * world when onEnable runs, otherwise nothing is joined.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "probe.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Member;

struct Roster : engine::Subsystem {
  std::vector<Member*> members;
};

// A component that is in its world's roster exactly while it is live.
class Member : public engine::Component {
  HL_COMPONENT(Member, engine::Component)
 public:
  // The member pointer tells the link which list to keep.
  engine::SystemLink<Roster, Member> system_{&Roster::members};
  int joins = 0;

 protected:
  void onEnable() override {
    // Counts enables that found a roster, so hiding and showing b makes 2, while the direct join()
    // call in the test adds none.
    if (system_.join(*this)) ++joins;
  }
  void onDisable() override { system_.leave(*this); }

 public:
  static void registerType(engine::ClassBuilder<Member>&) {}
};

struct SystemLinkTest : test::World {
  void SetUp() override {
    test::World::SetUp();
    engine::registerClass<Member>();
  }
};

TEST_F(SystemLinkTest, MembersAreInTheRosterWhileLive) {
  auto* roster = world.addSubsystem(std::make_unique<Roster>());
  auto* a = world.createObject("a")->addComponent<Member>();
  auto* bObject = world.createObject("b");
  auto* b = bObject->addComponent<Member>();
  EXPECT_THAT(roster->members, ElementsAre(a, b));
  EXPECT_EQ(a->system_.get(), roster);

  bObject->setActive(false);
  EXPECT_THAT(roster->members, ElementsAre(a));
  EXPECT_FALSE(b->system_);
  bObject->setActive(true);
  EXPECT_THAT(roster->members, ElementsAre(a, b));
  EXPECT_EQ(b->joins, 2);

  // A second join while joined adds nothing; leaving twice is harmless.
  EXPECT_EQ(a->system_.join(*a), roster);
  EXPECT_THAT(roster->members, ElementsAre(a, b));
  EXPECT_EQ(a->system_.leave(*a), roster);
  EXPECT_EQ(a->system_.leave(*a), nullptr);
  EXPECT_THAT(roster->members, ElementsAre(b));

  bObject->destroy();
  // Destruction disables the component at the end of the frame, and that takes it off the list.
  world.step(1 / 60.f);
  EXPECT_THAT(roster->members, IsEmpty());
}

TEST_F(SystemLinkTest, WithoutTheSystemNothingJoins) {
  auto* m = world.createObject("a")->addComponent<Member>();
  EXPECT_FALSE(m->system_);
  EXPECT_EQ(m->joins, 0);
  EXPECT_EQ(m->system_.leave(*m), nullptr);
}

}  // namespace
