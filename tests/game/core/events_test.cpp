// The event bus, the template cache and the small helpers.
#include <gmock/gmock.h>

#include "core_fixture.h"
#include "game/core/event_manager.h"
#include "game/core/f_func.h"
#include "game/core/prefab_s.h"

using ::testing::ElementsAre;
using game::EventListener;
using game::EventManager;
using game::EventPayload;

namespace {

// Exercises the event bus, the template cache and the small helpers against a fresh world for each
// test. The bus fixture holds one bus and one lasting owner, and its recording listeners append
// labels to a shared list, so a test compares the whole sequence of calls at once. The cache
// fixture counts live objects by name instead. Destruction and background loads take effect across
// world steps, so where a test steps between its calls matters.
struct Events : test::Core {
  EventManager* bus = nullptr;
  engine::Behaviour* owner = nullptr;
  std::vector<std::string> calls;

  void SetUp() override {
    test::Core::SetUp();
    bus = world.createObject("Bus")->addComponent<EventManager>();
    bus->_Initialization();
    owner = world.createObject("Owner")->addComponent<engine::Behaviour>();
  }
  // The label shows how the payload arrived: a string gives "first(apple)", an empty payload the
  // bare "first", and a payload of another type "first(?)". The lambda captures this, so it must
  // not run after the fixture is gone.
  EventListener recorder(const std::string& label, engine::Behaviour* by = nullptr) {
    return EventManager::listen(by ? by : owner, [this, label](const EventPayload& p) {
      const std::string* text = p.get<std::string>();
      calls.push_back(label + (text ? "(" + *text + ")" : p.empty() ? "" : "(?)"));
    });
  }
};

TEST_F(Events, ListenersRunInRegistrationOrderWithThePayload) {
  const EventListener first = recorder("first");
  EventManager::StartListening("updateBackPack", first);
  EventManager::StartListening("updateBackPack", recorder("second"));
  EventManager::StartListening("updateBackPack", first);  // twice: runs twice
  EventManager::StartListening("changeMoney", recorder("money"));
  EventManager::TriggerEvent("updateBackPack", EventPayload::of(std::string("apple")));
  EventManager::TriggerEvent("updateBackPack");
  EventManager::TriggerEvent("UpdateBackPack");  // names are case-sensitive
  EventManager::TriggerEvent("nobody listens");
  EventManager::TriggerEvent("updateBackPack", EventPayload::of(42));
  // Three raises reach three registrations each, which makes nine entries. The int payload is not
  // empty but yields no string, hence the (?) entries of the last raise.
  EXPECT_THAT(calls, ElementsAre("first(apple)", "second(apple)", "first(apple)", "first", "second", "first",
                                 "first(?)", "second(?)", "first(?)"));
  EXPECT_EQ(*EventPayload::of(42).get<int>(), 42);
}

TEST_F(Events, ADestroyedOwnersListenerIsSkipped) {
  auto* doomed = world.createObject("Doomed")->addComponent<engine::Behaviour>();
  EventManager::StartListening("changeLifes", recorder("doomed", doomed));
  EventManager::StartListening("changeLifes", recorder("kept"));
  doomed->gameObject().destroy();
  EventManager::TriggerEvent("changeLifes");  // still this frame: the owner lives
  // The step completes the destruction, so the second raise adds only "kept".
  world.step(0.016f);
  EventManager::TriggerEvent("changeLifes");
  EXPECT_THAT(calls, ElementsAre("doomed", "kept", "kept"));
}

// The listener raises another event and registers more listeners while its own raise is running,
// so the bus must cope with its lists and map changing under it.
TEST_F(Events, NestingStoppingAndListenersAddedDuringARaise) {
  EventManager::StartListening("outer", EventManager::listen(owner, [this](const EventPayload&) {
    calls.push_back("outer");
    EventManager::TriggerEvent("inner");
    EventManager::StartListening("outer", recorder("late"));   // joins from the next raise
    EventManager::StartListening("brand new", recorder("new"));  // may rehash the map
  }));
  const EventListener inner = recorder("inner");
  EventManager::StartListening("inner", inner);
  EventManager::TriggerEvent("outer");
  EventManager::StopListening("inner", inner);
  EventManager::StopListening("never registered", inner);
  // Raised after the removal: a second "inner" entry would mean the listener was still registered.
  EventManager::TriggerEvent("inner");
  EXPECT_THAT(calls, ElementsAre("outer", "inner"));
}

TEST_F(Events, WithoutABusNothingHappens) {
  bus->gameObject().destroy();
  world.step(0.016f);
  EXPECT_FALSE(EventManager::instance);
  EventManager::StartListening("changeMoney", recorder("x"));
  EventManager::TriggerEvent("changeMoney");
  EventManager::StopListening("changeMoney", recorder("x"));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(logged("no event bus"));
}

struct Cache : test::Core {
  game::PrefabS* cache = nullptr;
  void SetUp() override {
    test::Core::SetUp();
    cache = world.createObject("Cache")->addComponent<game::PrefabS>();
    cache->_Initialization();
  }
  // Objects waiting for destruction are left out, so the count covers only what is there to stay.
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->destroyPending()) ++n;
    return n;
  }
};

TEST_F(Cache, LoadsEachPathOnceAndRemembersMisses) {
  auto a = cache->_Load("Sounds/Blip");
  ASSERT_TRUE(a);
  EXPECT_EQ(cache->_Load("Sounds/Blip"), a);
  EXPECT_FALSE(cache->_Load("Sounds/Missing"));
  EXPECT_FALSE(cache->_Load("Sounds/Missing"));
  // Four loads leave two entries, in order of first request. The miss holds an empty template, and
  // asking for it again adds nothing.
  ASSERT_EQ(cache->_poolObjects.size(), 2u);
  EXPECT_EQ(cache->_poolObjects[1].name, "Sounds/Missing");
  EXPECT_FALSE(cache->_poolObjects[1]._templateObject);
  EXPECT_EQ(count("Blip"), 0u);  // the caller instantiates
}

TEST_F(Cache, TheFirstCacheKeepsTheSceneAndGoesWithItsObject) {
  auto* second = world.createObject("Second")->addComponent<game::PrefabS>();
  second->_Initialization();
  EXPECT_EQ(game::PrefabS::instance.get(), cache);
  cache->gameObject().destroy();
  world.step(0.016f);
  EXPECT_FALSE(game::PrefabS::instance);
  // The second cache does not take over by itself; it becomes the instance only when initialized
  // again after the first has gone.
  second->_Initialization();
  EXPECT_EQ(game::PrefabS::instance.get(), second);
}

TEST_F(Cache, AsyncCreatesAtOnceWhenCachedElseAfterTheLoad) {
  const engine::Vec3 at(1, 2, 3);
  cache->_LoadAsync("Sounds/Blip", at, engine::Quat(1, 0, 0, 0));
  EXPECT_EQ(count("Blip"), 0u);
  world.step(0.016f);
  world.step(0.016f);
  EXPECT_EQ(count("Blip"), 1u);
  // The background load fills the same list as _Load, which is why the next call can create its
  // object immediately.
  ASSERT_EQ(cache->_poolObjects.size(), 1u);

  cache->_LoadAsync("Sounds/Blip", at, engine::Quat(1, 0, 0, 0));  // cached: within the call
  EXPECT_EQ(count("Blip"), 2u);
  // Both objects were requested at the same position, so it does not matter which one find
  // returns.
  EXPECT_EQ(world.find("Blip")->transform().position(), at);

  cache->_LoadAsync("Sounds/Missing", at, engine::Quat(1, 0, 0, 0));
  for (int i = 0; i < 3; ++i) world.step(0.016f);
  // A failed background load is remembered as well, but creates no object.
  EXPECT_EQ(cache->_poolObjects.size(), 2u);
  EXPECT_EQ(count("Missing"), 0u);
}

TEST_F(Cache, LoadSpriteNamesAPictureThatExists) {
  EXPECT_EQ(game::FFunc::__LoadSprite("Textures/Dot"), "Textures/Dot");
  EXPECT_FALSE(game::FFunc::__LoadSprite("Textures/Missing"));
  EXPECT_FALSE(game::FFunc::__LoadSprite(""));
}

TEST(FFunc, TimeFormatter) {
  struct Case {
    float seconds;
    bool forceHours;
    const char* text;
  };
  // Fractions are cut, not rounded: 119.6 gives 01:59. Negative times read as zero. Hours are not
  // padded and may pass two digits: 360061 seconds are 100 hours, 1 minute and 1 second.
  for (const Case& c : {Case{3725, false, "1:02:05"}, Case{65, false, "01:05"}, Case{65, true, "0:01:05"},
                        Case{0, false, "00:00"}, Case{59.999f, false, "00:59"}, Case{119.6f, false, "01:59"},
                        Case{3599.5f, false, "59:59"}, Case{3600, false, "1:00:00"},
                        Case{36000 * 10 + 61, false, "100:01:01"}, Case{-3, false, "00:00"}})
    EXPECT_EQ(game::FFunc::__TimeFormatter(c.seconds, c.forceHours), c.text) << c.seconds;
}

TEST(FFunc, RandomPlusMinusIsASignNeverZero) {
  int plus = 0, minus = 0;
  for (int i = 0; i < 1000; ++i) {
    const int s = game::FFunc::__RandomPlusMinus();
    ASSERT_TRUE(s == 1 || s == -1) << s;
    (s > 0 ? plus : minus)++;
  }
  // A fair sign gives about 500 of each with a standard deviation near 16, so a bound of 400 is
  // over six deviations away and chance failures are negligible.
  EXPECT_GT(plus, 400);
  EXPECT_GT(minus, 400);
}

}  // namespace
