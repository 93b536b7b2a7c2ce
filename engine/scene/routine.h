#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   engine::Routine Door::swing(float seconds) {
//     co_await engine::WaitSeconds{seconds};   // scaled game time; 0 = next frame
//     co_await engine::NextFrame{};
//     co_await engine::WaitUntil{[this] { return opened_; }};
//     co_await engine::WaitRealSeconds{0.5f};
//     co_await otherRoutine();                 // runs it and waits for its end
//   }
//   startRoutine(swing(2.f));
//
// A routine runs at once up to its first wait, then resumes in the routine
// phase of later frames. It is suspended (its clocks stop) while its object is
// inactive, ends when its behaviour is destroyed or stopped. Routines never
// run in parallel with anything.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/coro.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
struct RoutineEntry;

struct WaitSeconds { float seconds; };
struct WaitRealSeconds { float seconds; };
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; };

/// Refers to a started routine; reads as not running once it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
  bool running() const;
  const std::weak_ptr<RoutineEntry>& entry() const { return entry_; }

 private:
  std::weak_ptr<RoutineEntry> entry_;
};

enum class WaitKind { None, Seconds, RealSeconds, Frame, Until, Routine };

struct Routine {
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double remaining = 0;
    long waitFrame = 0;  // the frame in which the wait began
    std::function<bool()> condition;
    std::weak_ptr<RoutineEntry> awaited;
    RoutineEntry* entry = nullptr;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(WaitSeconds w);
    Suspend await_transform(WaitRealSeconds w);
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(RoutineHandle h);
    Suspend await_transform(Routine&& child);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle) handle.destroy();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }

  Handle handle;
};

/// One started routine; owned by the scheduler.
struct RoutineEntry {
  Behaviour* owner = nullptr;
  Routine::Handle handle;
  bool finished = false;
  bool cancelled = false;
  bool running = false;
};

/// Runs the routines of one world.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle start(Behaviour* owner, Routine routine);
  void stop(const RoutineHandle& h);
  void stopAll(const Behaviour* owner);
  /// The routine phase of a frame.
  void tick(long frame, float deltaTime, float realDelta);
  /// The frame counter as the world sees it (waits stamp it).
  long currentFrame() const { return frame_; }
  void setCurrentFrame(long f) { frame_ = f; }
  size_t count() const { return entries_.size(); }

 private:
  void resume(RoutineEntry& e);
  void finish(RoutineEntry& e);
  std::vector<std::shared_ptr<RoutineEntry>> entries_;
  long frame_ = 0;
  bool ticking_ = false;
};

/// The scheduler of the current world (set by World).
RoutineScheduler* currentScheduler();
void setCurrentScheduler(RoutineScheduler* s);

}  // namespace engine
