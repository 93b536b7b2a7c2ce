/*
 * Checks that JSON templates and scenes turn into live objects, and that faulty ones are refused
 * with a message naming the place. The fixture points the world at the test data folder; tests
 * load a Template by path, instantiate it and read the clone's Probe. Others parse text written in
 * the test and compare the error, or collect log lines through a sink that must be reset before
 * its local vector goes away. The last tests go through the class registry, calling methods by
 * name and copying fields by way of JSON.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "probe.h"

using ::testing::ElementsAre;
using test::callLog;
using test::Probe;

namespace {

struct Templates : test::World {
  void SetUp() override {
    test::World::SetUp();
    // Runs after the base SetUp has registered the classes that the templates name. HL_SOURCE_DIR
    // must be a string literal, as it is joined to the path at compile time.
    world.setResources(std::make_shared<engine::Resources>(
        std::vector<std::string>{HL_SOURCE_DIR "/tests/engine/scene/data"}));
  }
};

TEST_F(Templates, EveryFieldKindAndLocalReferencesRemapToTheClone) {
  auto t = world.resources().load<engine::Template>("Tree");
  ASSERT_TRUE(t);
  auto* a = world.instantiate(*t, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
  // A second instance makes it possible to tell a reference to the clone's own leaf from one to
  // another instance's leaf.
  auto* b = world.instantiate(*t, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
  auto* p = a->getComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(a->tag(), "Bot");
  EXPECT_EQ(a->layer(), 2);
  EXPECT_EQ(p->label, "root");
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->offset, engine::Vec3(1, 2, 3));
  EXPECT_NEAR(p->tint.a, 0.5f, 0.01f);
  EXPECT_NEAR(engine::toEuler(p->turn).y, 90, 1e-3);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  // Tests the lookup before using it, so a missing leaf fails the assertion below and is not
  // dereferenced here.
  engine::GameObject* leafA = a->transform().find("Branch/Leaf") ? &a->transform().find("Branch/Leaf")->gameObject() : nullptr;
  ASSERT_TRUE(leafA);
  EXPECT_EQ(p->target.get(), leafA);  // the clone's own leaf, not the other instance's
  EXPECT_EQ(p->peer.get(), leafA->getComponent<Probe>());
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[0].get(), a);
  // The root's probe refers to the leaf's and the leaf's back to the root's, so the links can be
  // completed only once both exist.
  EXPECT_EQ(leafA->getComponent<Probe>()->peer.get(), p);
  EXPECT_NE(b->getComponent<Probe>()->target.get(), leafA);
  EXPECT_FALSE(leafA->activeSelf());
}

TEST_F(Templates, CreationHooksInDocumentOrderRootFirst) {
  auto t = world.resources().load<engine::Template>("Tree");
  callLog().clear();
  auto* a = world.instantiate(*t);
  // The leaf is inactive, so only the root is created.
  EXPECT_THAT(callLog(), ElementsAre("root.create", "root.enable"));
  callLog().clear();
  a->transform().find("Branch/Leaf")->gameObject().setActive(true);
  EXPECT_THAT(callLog(), ElementsAre("leaf.create", "leaf.enable"));
}

TEST_F(Templates, NestedTemplateWithOverride) {
  auto t = world.resources().load<engine::Template>("Outer");
  ASSERT_TRUE(t);
  auto* o = world.instantiate(*t);
  auto* inner = o->transform().find("Inner");
  ASSERT_TRUE(inner);
  // The value from the outer template replaces the one the nested template brings.
  EXPECT_EQ(inner->gameObject().getComponent<Probe>()->label, "overridden");
  EXPECT_EQ(inner->localPosition(), engine::Vec3(5, 0, 0));
  EXPECT_TRUE(inner->gameObject().getComponent<Probe>()->target);
}

TEST_F(Templates, CloneLiveObjectRemapsInternalReferences) {
  auto t = world.resources().load<engine::Template>("Tree");
  auto* a = world.instantiate(*t);
  a->getComponent<Probe>()->count = 42;  // a run-time value is copied too
  auto* copy = world.instantiate(*a, {1, 0, 0}, engine::Quat(1, 0, 0, 0));
  auto* p = copy->getComponent<Probe>();
  EXPECT_EQ(p->count, 42);
  // The reference leads to the copy's own leaf, although the object it was copied from refers to a
  // different one.
  EXPECT_EQ(p->target.get(), &copy->transform().find("Branch/Leaf")->gameObject());
  EXPECT_EQ(copy->transform().position(), engine::Vec3(1, 0, 0));
}

TEST_F(Templates, MalformedTemplatesNameTheProblem) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // Some numbers sit just past a limit. 1e39 fits a double but not a float, whose largest value is
  // about 3.4e38; 1e400 does not fit a double either, so the JSON parser itself reports it.
  // 4294967298 is 2^32 + 2 and would pass as layer 2 if it were cut to 32 bits.
  std::vector<Case> cases = {
      {"{\"name\": \"x\",", "line 1, column 14: syntax error"},
      {"[1, 2]", "JSON object"},
      {"{\"components\": [{\"type\": \"Nope\"}]}", "/components/0/type: unknown class \"Nope\""},
      {"{\"components\": [{\"type\": \"Probe\", \"fields\": {\"nope\": 1}}]}", "has no field \"nope\""},
      {"{\"position\": [1, 2]}", "/position"},
      {"{\"layer\": \"NoLayer\"}", "/layer: unknown layer"},
      {"{\"children\": [{\"bogus\": 1}]}", "/children/0/bogus: unknown key"},
      {"{\"template\": \"Missing\"}", "no template \"Missing\""},
      // Numbers that do not fit their field, and values of the wrong kind.
      {"{\"rotation\": {\"quat\": [\"a\", 0, 0, 1]}}", "/rotation: must be"},
      {"{\"rotation\": {\"quat\": [0, 0, 0, 0]}}", "/rotation: must be"},
      {"{\"rotation\": [1e300, 0, 0]}", "/rotation: must be"},
      {"{\"position\": [0, 1e39, 0]}", "/position: must be"},
      {"{\"scale\": 1e300}", "/scale: must be"},
      {"{\"position\": [1e400, 0, 0]}", "number overflow parsing '1e400'"},
      {"{\"layer\": 99999999999999999999}", "/layer: unknown layer"},
      {"{\"layer\": 4294967298}", "/layer: unknown layer"},
      {"{\"layer\": 1.5}", "/layer: unknown layer"},
      // Templates that reach themselves, directly or through another.
      {"{\"template\": \"Cycle/Self\"}", "no template \"Cycle/Self\""},
      {"{\"template\": \"Cycle/A\"}", "no template \"Cycle/A\""},
  };
  std::string deep;
  // The brackets are never closed, but the depth limit is reached first, so the message is about
  // nesting and not about syntax.
  for (int i = 0; i < 10000; ++i) deep += "{\"children\": [";
  // The case keeps only a pointer into the string, so deep must stay alive and unchanged until the
  // loop is done; the same goes for nested below.
  cases.push_back({deep.c_str(), "nested deeper than"});
  std::string nested = "{}";
  // Well-formed JSON this time, 80 children deep. It gets past the limit on brackets and is
  // stopped by the separate one on template depth.
  for (int i = 0; i < 80; ++i) nested = "{\"children\": [" + nested + "]}";
  cases.push_back({nested.c_str(), "templates nest too deep"});
  for (auto& c : cases) {
    std::string error;
    // The resources are passed in so that a "template" key can be looked up, which the missing and
    // cyclic cases need.
    auto t = engine::Template::parseText(c.text, "Bad", &world.resources(), error);
    EXPECT_FALSE(t) << c.text;
    EXPECT_THAT(error, ::testing::HasSubstr(c.expect)) << c.text;
  }
}

TEST_F(Templates, ATemplateThatIncludesItselfIsRefusedWithItsChain) {
  std::vector<std::string> lines;
  engine::log::setSink([&](engine::log::Level, std::string_view where, std::string_view m) {
    lines.push_back(std::string(where) + ": " + std::string(m));
  });
  EXPECT_FALSE(world.resources().load<engine::Template>("Cycle/A"));
  EXPECT_FALSE(world.resources().load<engine::Template>("Cycle/Self"));
  engine::log::setSink({});
  // The chain lists the templates entered so far: A includes B, and B leads back to A. Contains
  // allows for other lines logged on the way.
  EXPECT_THAT(lines, ::testing::Contains("Cycle/A: template includes itself (through Cycle/A > Cycle/B)"));
  EXPECT_THAT(lines, ::testing::Contains("Cycle/Self: template includes itself (through Cycle/Self)"));
}

// A field value that does not fit the field's kind is logged and the default kept.
TEST_F(Templates, FieldNumbersOutOfRangeKeepTheDefault) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // An int ends at 2147483647, so 3000000000 is too large in either sign; 1e300 is too large for a
  // float. In the array cases a single bad element is enough to have the field reported.
  const Case cases[] = {
      {R"({"count": 99999999999999999999})", "count"}, {R"({"count": 3000000000})", "count"},
      {R"({"count": -3000000000})", "count"},         {R"({"count": 1e300})", "count"},
      {R"({"speed": 1e300})", "speed"},               {R"({"offset": [0, "a", 0]})", "offset"},
      {R"({"turn": {"quat": ["a", 0, 0, 1]}})", "turn"}, {R"({"numbers": [1, 1e20]})", "numbers"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"components": [{"type": "Probe", "fields": )") + c.fields + "}]}";
    std::string error;
    auto t = engine::Template::parseText(text, "Fields", &world.resources(), error);
    // The text itself is accepted. The bad value is reported only when the template is
    // instantiated, which is why the sink is set up after parsing.
    ASSERT_TRUE(t) << error;
    std::vector<std::string> lines;
    engine::log::setSink([&](engine::log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
    auto* p = world.instantiate(*t)->getComponent<Probe>();
    engine::log::setSink({});
    // The same four defaults are compared in every case, so a bad value must not spill into a
    // neighbouring field either.
    EXPECT_EQ(p->count, 3) << c.fields;
    EXPECT_FLOAT_EQ(p->speed, 1.5f) << c.fields;
    EXPECT_EQ(p->offset, engine::Vec3(0)) << c.fields;
    EXPECT_EQ(p->turn, engine::Quat(1, 0, 0, 0)) << c.fields;
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr(std::string("field ") + c.field))) << c.fields;
  }
}

TEST_F(Templates, SceneSyntaxErrorNamesTheLocation) {
  std::vector<std::string> lines;
  engine::log::setSink([&](engine::log::Level, std::string_view where, std::string_view m) {
    lines.push_back(std::string(where) + ": " + std::string(m));
  });
  EXPECT_FALSE(world.loadSceneNow("BadSyntax"));
  engine::log::setSink({});
  ASSERT_EQ(lines.size(), 1u);
  // The location is the scene's file path, built from the bare name given to loadSceneNow,
  // followed by the position in the text.
  EXPECT_THAT(lines[0], ::testing::StartsWith("Scenes/BadSyntax.scene.json: line 3, column 18: syntax error"));
}

TEST_F(Templates, MissingResourceIsNoneAndAsyncCompletesNextFrame) {
  EXPECT_FALSE(world.resources().load<engine::Template>("Nope/Missing"));
  // A path that climbs out of the resource folder yields none.
  EXPECT_FALSE(world.resources().load<engine::Template>("../escape"));
  auto req = world.resources().loadAsync<engine::Template>("Tree");
  // Even a small template is not ready at once; the request completes during the next step.
  EXPECT_FALSE(req.done());
  world.step(0.016f);
  EXPECT_TRUE(req.done());
  EXPECT_TRUE(req.result());
  auto all = world.resources().loadAll<engine::Template>("");
  // The Cycle templates, which fail to load, are not among the results.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, "Outer");
}

TEST_F(Templates, SceneLoadReplacesObjectsAtFrameEndAndKeepsStatics) {
  ASSERT_TRUE(world.loadSceneNow("Small"));
  EXPECT_EQ(world.sceneName(), "Small");
  EXPECT_EQ(world.sceneSettings()["fog"]["end"], 40);
  auto* a = world.find("A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getComponent<Probe>()->target.get(), world.find("B"));
  engine::Ref<engine::GameObject> ref(a);
  world.step(0.016f);
  // A scene that does not exist is refused right away, and the objects of the current one stay.
  EXPECT_FALSE(world.loadScene("NoSuchScene"));
  ASSERT_TRUE(world.loadScene("Small"));
  EXPECT_TRUE(ref);  // until the end of the frame
  callLog().clear();
  world.step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_THAT(callLog(), ::testing::Contains("A.destroy"));
  // The old reference is empty, yet the name is found again: this A is a new object from the
  // reloaded scene.
  EXPECT_TRUE(world.find("A"));
}

TEST_F(Templates, MethodsByNameWithArgumentKinds) {
  auto* o = world.createObject("o");
  auto* p = o->addComponent<Probe>();
  p->label = "m";
  EXPECT_TRUE(engine::callMethod(*p, "Ping"));
  EXPECT_EQ(callLog().back(), "m.Ping");
  EXPECT_TRUE(engine::callMethod(*p, "Say", std::string("hi")));
  EXPECT_EQ(p->lastArg, "hi");
  // Say takes a string; an int is not converted, and the call reports failure.
  EXPECT_FALSE(engine::callMethod(*p, "Say", 3));  // wrong argument kind
  EXPECT_FALSE(engine::callMethod(*p, "Nope"));
  EXPECT_TRUE(p->sendMessage("Ping"));
}

TEST_F(Templates, RegistryFieldsRoundTripThroughJson) {
  auto* o = world.createObject("o");
  auto* p = o->addComponent<Probe>();
  p->label = "x";
  p->count = 9;
  p->offset = {4, 5, 6};
  p->numbers = {7};
  const engine::ClassInfo* ci = engine::registry().find("Probe");
  ASSERT_TRUE(ci);
  auto* q = world.createObject("q")->addComponent<Probe>();
  engine::RefContext ctx;
  for (const engine::FieldInfo* f : ci->allFields()) {
    // Fields that refer to objects or components are left out; ctx is empty here, and only plain
    // values are compared.
    if (f->kind == "object" || f->kind == "component" || f->kind == "list<object>") continue;
    // Writes p's value as JSON and reads it into q, so the checks below pass only if both
    // directions work: q's count, for example, goes from its default of 3 to 9.
    ASSERT_TRUE(f->read(*q, f->write(*p), ctx)) << f->name;
  }
  EXPECT_EQ(q->label, "x");
  EXPECT_EQ(q->count, 9);
  EXPECT_EQ(q->offset, engine::Vec3(4, 5, 6));
  EXPECT_EQ(q->numbers, std::vector<int>{7});
}

}  // namespace
