#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/log.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Listener : public engine::Behaviour {
  HL_COMPONENT(Listener, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
  void Step() { calls.push_back("Step"); }
  static void registerType(engine::ClassBuilder<Listener>& c) { c.method("Take", &Listener::Take).method("Step", &Listener::Step); }
};

struct Anim : ::testing::Test {
  engine::World world;
  engine::GameObject* model = nullptr;
  engine::Animator* animator = nullptr;
  Listener* listener = nullptr;
  std::vector<std::string> warnings;

  void SetUp() override {
    engine::registerSceneTypes();
    engine::registerAnimTypes();
    engine::registerClass<Listener>();
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{HL_SOURCE_DIR "/tests/engine/anim/data"}));
    world.addSubsystem(std::make_unique<engine::AnimSystem>());
    engine::log::setSink([this](engine::log::Level l, std::string_view where, std::string_view m) {
      if (l >= engine::log::Level::Warning) warnings.push_back(std::string(where) + ": " + std::string(m));
    });
    model = world.createObject("Model");
    engine::GameObject* arm = world.createObject("Arm", model);
    world.createObject("Hand", arm);
    world.createObject("Gun", model);
    listener = model->addComponent<Listener>();
    animator = model->addComponent<engine::Animator>();
  }
  void TearDown() override { engine::log::setSink({}); }

  engine::Transform& part(const char* path) { return *model->transform().find(path); }

  static std::shared_ptr<engine::AnimatorController> controller(const char* json) {
    std::string error;
    auto c = engine::AnimatorController::parse(engine::Json::parse(json), "inline", nullptr, error);
    EXPECT_TRUE(c) << error;
    return c;
  }
};

TEST_F(Anim, AParameterSwitchesTheStateAndItsEventFiresAtItsClipTime) {
  animator->controller = "Anims/bot";
  world.step(0.125f);
  EXPECT_EQ(animator->currentStateName(), "idle");

  animator->setBool("idle", false);
  animator->setBool("waving", true);
  std::vector<int> fired;  // frames of the waving state in which the event ran
  for (int frame = 1; frame <= 12; ++frame) {
    const size_t before = listener->calls.size();
    world.step(0.125f);
    if (frame == 1) {
      EXPECT_EQ(animator->currentStateName(), "waving");
    }
    if (frame == 2) {
      EXPECT_NEAR(engine::toEuler(part("Arm").localRotation()).z, 45, 1e-3f) << "keyed rotation at 0.25 s";
    }
    if (listener->calls.size() > before) fired.push_back(frame);
  }
  // At 0.5 s, and again at 1.5 s in the clip's second loop.
  EXPECT_THAT(fired, ElementsAre(4, 12));
  EXPECT_THAT(listener->calls, ElementsAre("Take 7", "Take 7"));

  animator->setBool("waving", false);
  animator->setBool("idle", true);
  world.step(0.125f);
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_TRUE(animator->inTransition());
  world.step(0.125f);
  EXPECT_FALSE(animator->inTransition());
  // The idle state keys nothing: the arm is back at its rest pose.
  EXPECT_NEAR(engine::angleBetween(part("Arm").localRotation(), engine::Quat(1, 0, 0, 0)), 0, 1e-3f);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(Anim, ACrossFadeBlendsThePoseOverItsTime) {
  animator->setController(controller(R"({"states": [
    {"name": "A", "clip": {"curves": [
      {"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]},
      {"path": "Gun", "property": "active", "keys": [[0, true]]}]}},
    {"name": "B", "clip": {"curves": [
      {"path": "Arm", "property": "position", "keys": [[0, [0, 2, 0]]]},
      {"path": "Gun", "property": "active", "keys": [[0, false]]},
      {"path": "Arm/Hand", "property": "scale", "keys": [[0, 2]]}]}}]})"));
  animator->update(0.1f);
  animator->crossFade("B", 1);
  struct Step {
    float dt;
    float armY, handScale;
    bool gun, fading;
  };
  const Step steps[] = {
      {0.25f, 0.5f, 1.25f, false, true},  // a quarter in; the gun follows the state fading in at once
      {0.25f, 1.0f, 1.5f, false, true},
      {0.5f, 2.0f, 2.0f, false, false},
  };
  for (const Step& s : steps) {
    animator->update(s.dt);
    EXPECT_NEAR(part("Arm").localPosition().y, s.armY, 1e-4f);
    EXPECT_NEAR(part("Arm/Hand").localScale().x, s.handScale, 1e-4f);
    EXPECT_EQ(part("Gun").gameObject().activeSelf(), s.gun);
    EXPECT_EQ(animator->inTransition(), s.fading);
  }
  // Speed scales the fade as it scales time.
  animator->speed = 2;
  animator->crossFade("A", 1);
  animator->update(0.25f);
  EXPECT_NEAR(part("Arm").localPosition().y, 1.0f, 1e-4f);
  animator->play("A");
  animator->update(0.01f);
  EXPECT_NEAR(part("Arm").localPosition().y, 0, 1e-4f);
  EXPECT_NEAR(part("Arm/Hand").localScale().x, 1, 1e-4f) << "A keys no scale: back to rest";
  EXPECT_TRUE(part("Gun").gameObject().activeSelf());
}

TEST_F(Anim, ACrossFadeBeforeTheFirstPoseBindsBothClipsSafely) {
  // Fading out of a state that was never drawn binds two clips in one pose:
  // the first clip's binding must survive the second's.
  animator->setController(controller(R"({"states": [
    {"name": "A", "clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}]}},
    {"name": "B", "clip": {"curves": [{"path": "Gun", "property": "position", "keys": [[0, [0, 4, 0]]]}]}},
    {"name": "C", "clip": {"curves": [{"path": "Arm/Hand", "property": "position", "keys": [[0, [0, 8, 0]]]}]}}]})"));
  animator->crossFade("B", 1);
  animator->update(0.5f);
  animator->crossFade("C", 1);
  animator->update(1.0f);
  EXPECT_NEAR(part("Arm/Hand").localPosition().y, 8, 1e-4f);
}

TEST_F(Anim, TransitionsFollowTriggersExitTimesAndNumberConditions) {
  animator->setController(controller(R"({
    "parameters": [{"name": "hit", "type": "trigger"}, {"name": "n", "type": "int"}, {"name": "f", "type": "float"},
                   {"name": "again", "type": "bool"}],
    "states": [
      {"name": "a"},
      {"name": "b", "clip": {"loop": false, "length": 1, "events": [{"time": 0, "method": "Step"}, {"time": 1, "method": "Step"}]}},
      {"name": "c"}, {"name": "d"}],
    "transitions": [
      {"from": "a", "to": "b", "conditions": [{"parameter": "hit", "op": "true"}]},
      {"from": "b", "to": "c", "exitTime": 1},
      {"from": "c", "to": "d", "conditions": [{"parameter": "n", "op": "==", "value": 2}, {"parameter": "f", "op": ">", "value": 0.5}]},
      {"from": "*", "to": "d", "conditions": [{"parameter": "again", "op": "true"}]}]})"));
  struct Step {
    const char* what;
    std::function<void(engine::Animator&)> act;
    float dt;
    const char* state;
  };
  const Step steps[] = {
      {"starts in the first state", [](engine::Animator&) {}, 0.1f, "a"},
      {"a trigger moves on", [](engine::Animator& a) { a.setTrigger("hit"); }, 0.1f, "b"},
      {"not before the exit time", [](engine::Animator&) {}, 0.5f, "b"},
      {"the clip runs out", [](engine::Animator&) {}, 0.6f, "b"},
      {"exit time reached", [](engine::Animator&) {}, 0.01f, "c"},
      {"one condition of two", [](engine::Animator& a) { a.setInteger("n", 2); }, 0.1f, "c"},
      {"both conditions", [](engine::Animator& a) { a.setFloat("f", 0.7f); }, 0.1f, "d"},
      {"an any-state transition does not restart its own target", [](engine::Animator& a) { a.setBool("again", true); }, 0.1f, "d"},
  };
  for (const Step& s : steps) {
    s.act(*animator);
    animator->update(s.dt);
    EXPECT_EQ(animator->currentStateName(), s.state) << s.what;
    if (std::string(s.what) == "a trigger moves on") {
      EXPECT_FALSE(animator->getBool("hit")) << "the trigger was used up";
    }
  }
  // The end event of a clip that does not loop fires once, like the one at its start.
  EXPECT_THAT(listener->calls, ElementsAre("Step", "Step"));
  EXPECT_NEAR(animator->normalizedTime(), 1, 1e-6f) << "a state without a clip is over at once";
}

TEST_F(Anim, ParametersAreListedWithTypesAndTheControllerCanBeReplaced) {
  animator->controller = "Anims/bot";
  const auto params = animator->parameters();
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[2].name, "speed");
  EXPECT_EQ(params[2].type, engine::AnimatorParameterType::Float);
  EXPECT_EQ(params[3].type, engine::AnimatorParameterType::Trigger);
  EXPECT_TRUE(animator->getBool("idle")) << "default value";

  // Setting every parameter "as a boolean" touches only the booleans.
  for (const auto& p : params) animator->setBool(p.name, false);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings.front(), HasSubstr("\"speed\" is a float"));
  animator->setFloat("nothing", 1);
  EXPECT_THAT(warnings.back(), HasSubstr("no parameter \"nothing\""));

  animator->setController("Anims/hunt");
  EXPECT_EQ(animator->currentStateName(), "hunt");
  EXPECT_EQ(animator->parameters().size(), 2u);
  EXPECT_FALSE(animator->getBool("run"));
  animator->play("waving");
  EXPECT_THAT(warnings.back(), HasSubstr("no state \"waving\""));
  EXPECT_EQ(animator->currentStateName(), "hunt");
}

TEST_F(Anim, BadControllersAndClipsNameWhereTheyGoWrong) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"states": []})", "non-empty \"states\""},
      {R"({"states": [{"name": "a"}, {"name": "a"}]})", "states[1]: a second state"},
      {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b"}]})", "transitions[0]: names an unknown state"},
      {R"({"parameters": [{"name": "x", "type": "bool"}], "states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "x", "op": ">", "value": 1}]}]})",
       "transitions[0].conditions[0].op"},
      {R"({"parameters": [{"name": "x", "type": "colour"}], "states": [{"name": "a"}]})", "parameters[0]"},
      {R"({"states": [{"name": "a", "clip": {"curves": [{"path": "Arm", "property": "position",
           "keys": [[0, [0, 0, 0]], [1, true]]}]}}]})", "states[0].clip: curves[0].keys[1].value"},
      {R"({"states": [{"name": "a", "clip": {"curves": [{"path": "Arm", "property": "colour", "keys": [[0, 1]]}]}}]})",
       "curves[0].property"},
      {R"({"states": [{"name": "a", "clip": {"events": [{"time": -1, "method": "Step"}]}}]})", "events[0]"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::AnimatorController::parse(engine::Json::parse(c.json), "bad", nullptr, error)) << c.json;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.json;
  }
  // A clip keying a child that is not there, and an event nobody takes, log and go on.
  animator->setController(controller(R"({"states": [{"name": "a", "clip": {"curves": [
    {"path": "Leg", "property": "position", "keys": [[0, [1, 1, 1]]]}], "events": [{"time": 0, "method": "Nobody"}]}}]})"));
  animator->update(0.1f);
  animator->update(0.1f);
  EXPECT_THAT(warnings, ElementsAre(HasSubstr("no child \"Leg\""), HasSubstr("Nobody: no behaviour has that method")));
}

// A head on a body facing +Z: the look-at bends it toward a point on top of
// the animated pose, within its limits, easing at its turn speed.
TEST_F(Anim, LookAtBendsTheHeadOverThePoseWithinItsLimits) {
  engine::GameObject* head = world.createObject("Head", model);
  head->transform().setLocalPosition({0, 1.6f, 0});
  auto* look = model->addComponent<engine::LookAt>();
  look->head = engine::Ref<engine::GameObject>(head);
  look->turnSpeed = 1000.f;  // settles within one 0.125 s frame
  // The clip nods the head 10 degrees down: the bend comes on top of it.
  animator->setController(controller(R"({"states": [{"name": "a", "clip": {"curves": [
    {"path": "Head", "property": "rotation", "keys": [[0, [10, 0, 0]], [1, [10, 0, 0]]]}]}}]})"));
  struct Case {
    engine::Vec3 point;
    float yaw, pitch;  // expected bend, degrees
  };
  const Case cases[] = {
      {{0, 1.6f, 10}, 0, 10},    // straight ahead: undoes the clip's nod
      {{10, 1.6f, 0}, 70, 0},    // a right angle to the right: held at 70
      {{-3, 1.6f, 3}, -45, 7},   // half left
      {{0, 30, 10}, 0, 40},      // high above: held at 40
      {{-1, 1.6f, -10}, -70, -10},  // behind, a little to the left: the left limit
  };
  for (const Case& c : cases) {
    look->setLookAtPosition(c.point);
    world.step(0.125f);
    EXPECT_NEAR(look->offset().x, c.yaw, 1.f) << c.point.x << "," << c.point.z;
    EXPECT_NEAR(look->offset().y, c.pitch, 3.f) << c.point.x << "," << c.point.z;
  }
  // Straight ahead the head faces the point although the clip nods it.
  look->setLookAtPosition({0, 1.6f, 10});
  world.step(0.125f);
  const engine::Vec3 f = head->transform().forward();
  EXPECT_NEAR(f.y, 0.f, 0.02f);
  EXPECT_NEAR(f.z, 1.f, 0.02f);
  // Slow turns ease; clearing the point eases back to the clip's pose.
  look->turnSpeed = 80.f;
  look->setLookAtPosition({10, 1.6f, 0});
  world.step(0.125f);
  EXPECT_NEAR(look->offset().x, 10.f, 0.01f);
  look->clearTarget();
  for (int i = 0; i < 20; ++i) world.step(0.125f);
  EXPECT_NEAR(look->offset().x, 0.f, 1e-4f);
  EXPECT_NEAR(engine::toEuler(head->transform().localRotation()).x, 10.f, 0.01f);
}

// Without an animator keying the joint, the bend does not build on itself.
TEST_F(Anim, LookAtOnAnUnanimatedJointDoesNotAccumulate) {
  auto* look = model->addComponent<engine::LookAt>();
  look->turnSpeed = 1000.f;
  look->setLookAtPosition({10, 0, 10});
  for (int i = 0; i < 5; ++i) world.step(0.125f);
  EXPECT_NEAR(model->transform().eulerAngles().y, 45.f, 0.5f);
}

}  // namespace

