// press and tap targets named by the game's vocabulary: Class#N, Class.field,
// Class.method#N.
#include <gtest/gtest.h>

#include "app/script.h"
#include "app/script_targets.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace {

// Has one field of each kind the resolver must tell apart: an object, a component, a reference to
// an inactive object and a plain int. The methods are empty because the tests only look up the
// buttons that call them and never press one.
class Menu : public engine::Behaviour {
  HL_COMPONENT(Menu, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::GameObject> _hidden;
  int _count = 0;
  void _ClickYes() {}
  void _ClickNo() {}
  static void registerType(engine::ClassBuilder<Menu>& c) {
    c.field("_panel", &Menu::_panel)
        .field("_okButton", &Menu::_okButton)
        .field("_hidden", &Menu::_hidden)
        .field("_count", &Menu::_count)
        .method("_ClickYes", &Menu::_ClickYes)
        .method("_ClickNo", &Menu::_ClickNo);
  }
};

struct Targets : ::testing::Test {
  engine::World world;

  // Makes an object whose button calls `method` on `target`. The order of these calls matters,
  // since Class.method#N numbers the matching buttons: "Yes A" comes before "Yes B", so they are
  // #0 and #1.
  engine::GameObject* button(const char* name, engine::GameObject* target, const char* method) {
    engine::GameObject* o = world.createObject(name);
    auto* b = o->addComponent<engine::Button>();
    engine::MethodCall call;
    call.target = engine::Ref<engine::GameObject>(target);
    call.method = method;
    b->onClick.push_back(call);
    return o;
  }

  void SetUp() override {
    engine::registerSceneTypes();
    engine::ui::registerUiTypes();
    engine::registerClass<Menu>();
    // Two menus (the second one carrying two Menu behaviours) and an inactive third.
    engine::GameObject* first = world.createObject("First");
    // Only this Menu gets its references filled in, so the field cases resolve through "First".
    Menu* m = first->addComponent<Menu>();
    engine::GameObject* second = world.createObject("Second");
    // Two behaviours on one object must count once: with "First" that makes 2 active objects with
    // Menu, the number the "Menu#2" message states.
    second->addComponent<Menu>();
    second->addComponent<Menu>();
    world.createObject("Third")->addComponent<Menu>();
    // Being inactive keeps "Third" out of that count.
    world.find("Third")->setActive(false);

    m->_panel = engine::Ref<engine::GameObject>(world.createObject("Panel"));
    engine::GameObject* hidden = world.createObject("Hidden");
    hidden->setActive(false);
    m->_hidden = engine::Ref<engine::GameObject>(hidden);
    // Reached in two ways: through the component field _okButton and as the only button calling
    // _ClickNo.
    engine::GameObject* ok = button("Ok", first, "_ClickNo");
    m->_okButton = engine::Ref<engine::Button>(ok->getComponent<engine::Button>());
    button("Yes A", first, "_ClickYes");
    // Calls a method of the right name on an object without a Menu, so it must be passed over. If
    // it counted, "Menu._ClickYes#1" would give "Other" instead of "Yes B".
    button("Other", world.createObject("NotAMenu"), "_ClickYes");
    button("Yes B", second, "_ClickYes");
    // An object whose name reads like a form is found by its name first.
    world.createObject("Menu#1");
  }
};

TEST_F(Targets, FormsNameObjectsOrSayWhyNot) {
  struct Case {
    const char* name;
    const char* found;  // object name, or "" when it fails
    const char* error;  // part of the message when it fails
  };
  // A number may have leading zeros, so "Menu#00" is index 0. "Menu#x" and "Menu." do not fit any
  // form and are treated as plain object names, which is why their errors speak of a missing
  // object.
  const Case cases[] = {
      {"Panel", "Panel", ""},
      {"Menu#0", "First", ""},
      {"Menu#1", "Menu#1", ""},
      {"Menu#00", "First", ""},
      {"Menu#2", "", "#2 asked, 2 active objects with Menu"},
      {"Menu._panel", "Panel", ""},
      {"Menu._okButton", "Ok", ""},
      {"Menu._panel#1", "", "Menu._panel holds none"},
      {"Menu._hidden", "", "holds an inactive object"},
      {"Menu._count", "", "Menu._count is not an object or component field (int)"},
      {"Menu._ClickYes", "Yes A", ""},
      {"Menu._ClickYes#1", "Yes B", ""},
      {"Menu._ClickYes#2", "", "#2 asked, 2 active buttons calling Menu._ClickYes"},
      {"Menu._ClickNo", "Ok", ""},
      {"Menu._Nothing", "", "Menu has no field or method \"_Nothing\""},
      {"Nobody#0", "", "no object and no class \"Nobody\""},
      {"Nobody", "", "no active object \"Nobody\""},
      {"Menu#x", "", "no active object \"Menu#x\""},
      {"Menu.", "", "no active object \"Menu.\""},
  };
  for (const Case& c : cases) {
    std::string error;
    engine::GameObject* o = app::resolveTarget(world, c.name, error);
    if (*c.found) {
      // Stops the test here, as the next line reads through the pointer.
      ASSERT_NE(o, nullptr) << c.name << ": " << error;
      EXPECT_EQ(o->name(), c.found) << c.name;
    } else {
      EXPECT_EQ(o, nullptr) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

TEST(ScriptParse, AHashInsideAWordNamesATargetAndAHashAfterSpaceIsAComment) {
  std::string error;
  // The middle line starts with a hash and vanishes, leaving two commands. In the last one both
  // hashes sit inside the word, so "#note" stays part of the target; parsing does not judge
  // whether such a target exists.
  auto cmds = app::parseScript("press Menu#1  # the second menu\n#tap Menu#0\ntap Menu._panel#2#note", "s", error);
  ASSERT_TRUE(cmds) << error;
  ASSERT_EQ(cmds->size(), 2u);
  EXPECT_EQ((*cmds)[0].words, (std::vector<std::string>{"press", "Menu#1"}));
  EXPECT_EQ((*cmds)[1].words, (std::vector<std::string>{"tap", "Menu._panel#2#note"}));
}

}  // namespace
