/*
 * Feeds a running game random input frame by frame and counts what it sent. The main loop draws
 * from one generator how many actions precede each frame, while the Soaker draws from another
 * which action comes and where it lands. The Soaker remembers what it holds down, because keys,
 * mouse buttons and fingers stay down across frames until a later action or the final release lets
 * go. That release gets a frame of its own before the summary is printed.
 */
#include "app/soak.h"

#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/interaction/world_pointer.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

// The keys the game reads, and a few it does not.
const char* const kKeys[] = {"W", "A", "S", "D", "Space", "E", "Escape", "Return", "Tab", "Q", "R", "F",
                             "G", "1", "2", "3", "4", "Left Shift", "Left Ctrl", "Up", "Down", "Left",
                             "Right", "Backspace", "Keypad Enter", "M", "I", "B"};

constexpr float kScreenW = 1280, kScreenH = 720;

class Soaker {
 public:
  Soaker(ScriptHost& host, std::uint64_t seed) : host_(host), random_(seed) {}

  void act(SoakStats& s) {
    // The bands of the roll set the odds: 30% keys, 20% mouse moves, 10% clicks, 15% touches and
    // 25% presses.
    const int roll = pick(100);
    if (roll < 30) toggleKey(s);
    else if (roll < 50) moveMouse(s);
    else if (roll < 60) clickMouse(s);
    else if (roll < 75) touch(s);
    else pressSomething(s);
  }

  // Nothing stays held past the soak.
  void releaseAll() {
    for (const std::string& k : heldKeys_) host_.input->setKey(k, false);
    for (int id : fingers_) host_.input->touchUp(id, {0, 0});
    host_.input->setMouseButton(engine::MouseButton::Left, false);
    host_.input->setMouseButton(engine::MouseButton::Right, false);
  }

 private:
  // Both ends of the distribution are inclusive, so n must be at least 1; callers rule out empty
  // lists first.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
  engine::Vec2 somewhere() { return {between(0, kScreenW), between(0, kScreenH)}; }

  void toggleKey(SoakStats& s) {
    const std::string key = kKeys[pick(int(std::size(kKeys)))];
    const bool down = !heldKeys_.count(key);
    host_.input->setKey(key, down);
    if (down) heldKeys_.insert(key);
    else heldKeys_.erase(key);
    ++s.keys;
  }

  void moveMouse(SoakStats& s) {
    host_.input->addMouseMotion({between(-60, 60), between(-40, 40)});
    ++s.mouse;
  }

  void clickMouse(SoakStats& s) {
    const auto button = pick(4) == 0 ? engine::MouseButton::Right : engine::MouseButton::Left;
    host_.input->setMousePosition(somewhere());
    // Picks the flag of the drawn button, so that one call presses it and a later one releases it,
    // perhaps many frames on.
    bool& held = button == engine::MouseButton::Left ? leftHeld_ : rightHeld_;
    held = !held;
    host_.input->setMouseButton(button, held);
    ++s.mouse;
  }

  void touch(SoakStats& s) {
    ++s.touches;
    // With no finger down a new one lands; with one or two down that happens one time in three,
    // and with three it never does. Ids are not reused.
    if (fingers_.empty() || (fingers_.size() < 3 && pick(3) == 0)) {
      const int id = nextFinger_++;
      fingers_.push_back(id);
      host_.input->touchDown(id, somewhere());
      return;
    }
    const size_t i = size_t(pick(int(fingers_.size())));
    if (pick(4) == 0) {
      host_.input->touchUp(fingers_[i], somewhere());
      fingers_.erase(fingers_.begin() + long(i));
    } else {
      host_.input->touchMove(fingers_[i], somewhere());
    }
  }

  // A press on a widget, or a tap on a scene object, chosen among the active
  // objects of the moment.
  void pressSomething(SoakStats& s) {
    std::vector<std::weak_ptr<engine::GameObject>> live;
    for (const auto& o : host_.world->objects())
      if (o && o->activeInHierarchy() && !o->isDestroyed()) live.push_back(o);
    if (live.empty()) return;
    // The locked pointer keeps the object's memory alive through press() and both deliveries, even
    // if a handler drops it from the world.
    const auto target = live[size_t(pick(int(live.size())))].lock();
    if (!target) return;
    ++s.presses;
    if (host_.press && host_.press(*target)) return;
    engine::deliverPointer(*target, true);
    engine::deliverPointer(*target, false);
  }

  ScriptHost& host_;
  std::mt19937_64 random_;
  std::set<std::string> heldKeys_;
  std::vector<int> fingers_;
  int nextFinger_ = 0;
  bool leftHeld_ = false, rightHeld_ = false;
};

}  // namespace

int runSoak(ScriptHost& host, double seconds, std::uint64_t seed, const std::function<int()>& startOver,
            SoakStats* out) {
  SoakStats s;
  Soaker soaker(host, seed);
  std::mt19937_64 pace(seed ^ 0x9e3779b97f4a7c15ull);
  // Adding 0.5 rounds to the nearest frame: 1 s at 0.015 s a frame is 66.7, which gives 67 frames
  // and not 66.
  const long frames = long(seconds / host.frameTime + 0.5);
  std::string scene = host.world->sceneName();
  std::set<std::string> scenes{scene};
  for (long f = 0; f < frames; ++f) {
    // About twenty actions a second, in bursts now and then.
    const int actions = std::uniform_int_distribution<int>(0, 9)(pace) < 3 ? 1 + int(pace() % 3) : 0;
    for (int i = 0; i < actions; ++i) soaker.act(s);
    host.frame();
    ++s.frames;
    if (host.quitRequested && host.quitRequested()) {
      ++s.quits;
      if (!startOver) break;
      // A nonzero status returns at once, past the release, the summary and `out`.
      if (const int status = startOver()) return status;
    }
    // Compared after the frame and any restart; the set keeps a scene that is entered again from
    // counting twice.
    if (host.world->sceneName() != scene) scenes.insert(scene = host.world->sceneName());
  }
  soaker.releaseAll();
  host.frame();
  s.scenesVisited = int(scenes.size());
  std::printf("soak: %ld frames (%.0f s), %ld keys, %ld mouse, %ld touches, %ld presses, %d quits, %d scenes:",
              s.frames, double(s.frames) * host.frameTime, s.keys, s.mouse, s.touches, s.presses, s.quits,
              s.scenesVisited);
  for (const std::string& name : scenes) std::printf(" %s", name.c_str());
  std::printf("\n");
  if (out) *out = s;
  return 0;
}

}  // namespace app
