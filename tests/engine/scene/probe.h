/*
 * Gives the scene tests a component to watch, a log to read and a fixture to run in. Probe's hooks
 * append its label and the hook's name to callLog(), so the order of calls across objects can be
 * read from one list. The fixture registers the types before a test body runs, and its probe()
 * attaches and labels a Probe. It derives from ::testing::Test, so gtest has to be included before
 * this header.
 */
#pragma once
// A behaviour that records its callbacks into a shared log, for order tests.
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace test {

inline std::vector<std::string>& callLog() {
  static std::vector<std::string> l;
  return l;
}

class Probe : public engine::Behaviour {
  HL_COMPONENT(Probe, engine::Behaviour)
 public:
  // Marks hooks that ran before a label was set.
  std::string label = "?";
  // The template tests compare against these defaults to see that a refused value changed nothing.
  int count = 3;
  float speed = 1.5f;
  bool flag = false;
  engine::Vec3 offset{0};
  engine::Color tint;
  engine::Quat turn{1, 0, 0, 0};
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> peer;
  std::vector<int> numbers;
  std::vector<engine::Ref<engine::GameObject>> targets;
  int updates = 0;
  std::string lastArg;

  static void registerType(engine::ClassBuilder<Probe>& c) {
    // These names are the keys that JSON templates use under "fields".
    c.field("label", &Probe::label)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("turn", &Probe::turn)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("numbers", &Probe::numbers)
        .field("targets", &Probe::targets)
        .method("Ping", &Probe::Ping)
        .method("Say", &Probe::Say);
  }
  void Ping() { callLog().push_back(label + ".Ping"); }
  void Say(std::string s) { lastArg = s; }

 protected:
  void onCreate() override { callLog().push_back(label + ".create"); }
  void onEnable() override { callLog().push_back(label + ".enable"); }
  void onStart() override { callLog().push_back(label + ".start"); }
  void onUpdate() override {
    ++updates;
    callLog().push_back(label + ".update");
  }
  void onLateUpdate() override { callLog().push_back(label + ".late"); }
  void onDisable() override { callLog().push_back(label + ".disable"); }
  void onDestroy() override { callLog().push_back(label + ".destroy"); }
};

struct World : ::testing::Test {
  engine::World world;
  void SetUp() override {
    engine::registerSceneTypes();
    engine::registerClass<Probe>();
    callLog().clear();
  }
  Probe* probe(engine::GameObject* o, std::string label) {
    auto* p = o->addComponent<Probe>();
    // On an active object the create and enable hooks have already logged "?" here; on a hidden
    // one they come later and use the label.
    p->label = std::move(label);
    return p;
  }
};

}  // namespace test
