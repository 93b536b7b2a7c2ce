/*
 * Gives interface tests a world they drive by hand: a test sets the scripted input, runs a frame,
 * then reads the widgets or the recorded calls. Types are registered during set-up, before a test
 * builds templates that name them. Input has to be set before the step that should see it, because
 * the frame is closed off right after that step.
 */
#pragma once
// A world with the widget system on an 800 x 600 screen, scripted input and
// a behaviour that records the calls it gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace test {

class Recorder : public engine::Behaviour {
  HL_COMPONENT(Recorder, engine::Behaviour)
 public:
  std::vector<std::string> calls;
  int downs = 0, ups = 0;

  void Ping() { calls.push_back("Ping"); }
  void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
  void Say(std::string s) { calls.push_back("Say " + s); }
  void Pick(engine::GameObject* o) { calls.push_back(std::string("Pick ") + (o ? o->name() : "none")); }
  void onPointerDown() override { ++downs; }
  void onPointerUp() override { ++ups; }

  // Binds the four methods to string names; the pointer handlers are virtual overrides and are not
  // listed.
  static void registerType(engine::ClassBuilder<Recorder>& c) {
    c.method("Ping", &Recorder::Ping).method("Take", &Recorder::Take).method("Say", &Recorder::Say).method("Pick", &Recorder::Pick);
  }
};

struct Ui : ::testing::Test {
  engine::World world;
  engine::InputState input;
  engine::ui::UiSystem* ui = nullptr;

  void SetUp() override {
    engine::registerSceneTypes();
    engine::ui::registerUiTypes();
    engine::registerClass<Recorder>();
    world.setService(&input);
    // The world owns the system; this pointer is only borrowed.
    ui = world.addSubsystem(std::make_unique<engine::ui::UiSystem>());
    ui->setScreenSize({800, 600});
  }

  void frame() {
    world.step(1 / 60.f);
    input.endFrame();
  }

  /// Instantiates a template written inline.
  engine::GameObject* build(const std::string& json) {
    std::string error;
    auto t = engine::Template::parseText(json, "inline", &world.resources(), error);
    // A failed parse is recorded with its reason but does not stop the test, so the caller still
    // gets a null to handle.
    EXPECT_TRUE(t) << error;
    return t ? world.instantiate(*t) : nullptr;
  }

  engine::GameObject* find(const std::string& path) { return world.find(path); }

  template <class T>
  T* comp(const std::string& path) {
    engine::GameObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  /// A widget's screen rectangle as x, y, width, height.
  static std::array<float, 4> screenRect(const engine::RectTransform& rt) {
    // The bounds start inverted so that the first corner replaces both, whatever order the corners
    // come in.
    engine::Vec2 lo{1e9f}, hi{-1e9f};
    for (engine::Vec2 c : rt.screenCorners()) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  void click(engine::Vec2 at) { clickFromTo(at, at); }
  // Press and release fall in separate frames; the move to the end point arrives together with the
  // release.
  void clickFromTo(engine::Vec2 from, engine::Vec2 to) {
    input.setMousePosition(from);
    input.setMouseButton(engine::MouseButton::Left, true);
    frame();
    input.setMousePosition(to);
    input.setMouseButton(engine::MouseButton::Left, false);
    frame();
  }
};

}  // namespace test
