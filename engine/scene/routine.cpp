/*
 * Runs coroutines as routines spread over frames, on behalf of behaviours. Starting one moves its
 * coroutine handle into a shared entry and runs it to its first co_await, where an await_transform
 * overload records in the promise what to wait for and in which frame the wait began. Later ticks
 * test that record and resume the routines that are ready. finish destroys a coroutine frame,
 * except while its own code is still on the stack; then resume does so once control returns.
 */
#include "engine/scene/routine.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace engine {
namespace {
RoutineScheduler* gScheduler = nullptr;
}

RoutineScheduler* currentScheduler() { return gScheduler; }
void setCurrentScheduler(RoutineScheduler* s) { gScheduler = s; }

bool RoutineHandle::running() const {
  auto e = entry_.lock();
  return e && !e->finished && !e->cancelled;
}

// ---- waits -------------------------------------------------------------------

using P = Routine::promise_type;

P::Suspend P::await_transform(WaitSeconds w) {
  if (w.seconds <= 0) return await_transform(NextFrame{});
  wait = WaitKind::Seconds;
  remaining = w.seconds;
  waitFrame = gScheduler ? gScheduler->currentFrame() : 0;
  return {};
}

P::Suspend P::await_transform(WaitRealSeconds w) {
  wait = WaitKind::RealSeconds;
  remaining = w.seconds;
  waitFrame = gScheduler ? gScheduler->currentFrame() : 0;
  return {};
}

P::Suspend P::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  waitFrame = gScheduler ? gScheduler->currentFrame() : 0;
  return {};
}

P::Suspend P::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  condition = std::move(w.condition);
  waitFrame = gScheduler ? gScheduler->currentFrame() : 0;
  return {};
}

P::Suspend P::await_transform(RoutineHandle h) {
  wait = WaitKind::Routine;
  awaited = h.entry();
  waitFrame = gScheduler ? gScheduler->currentFrame() : 0;
  return {};
}

P::Suspend P::await_transform(Routine&& child) {
  RoutineHandle h;
  // The child runs to its first wait right here, under the parent's owner. If it can't be started,
  // the handle stays empty and the parent goes on in a later frame.
  if (gScheduler && entry) h = gScheduler->start(entry->owner, std::move(child));
  return await_transform(h);
}

// ---- scheduler ---------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) {
      e->handle.destroy();
      e->handle = {};
    }
}

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine) {
  if (!routine.handle || !owner || owner->isDestroyed()) return {};
  auto e = std::make_shared<RoutineEntry>();
  e->owner = owner;
  // Taking the handle out leaves the Routine empty, so its destructor doesn't destroy the frame
  // the entry now owns.
  e->handle = std::exchange(routine.handle, {});
  e->handle.promise().entry = e.get();
  entries_.push_back(e);
  RoutineHandle h{std::weak_ptr<RoutineEntry>(e)};
  resume(*e);
  return h;
}

void RoutineScheduler::finish(RoutineEntry& e) {
  e.finished = true;
  // A routine that stops itself is still executing, and destroying its frame now would be
  // undefined behaviour; resume calls finish again after it suspends.
  if (e.handle && !e.running) {
    e.handle.destroy();
    e.handle = {};
  }
}

void RoutineScheduler::resume(RoutineEntry& e) {
  e.running = true;
  e.handle.promise().wait = WaitKind::None;
  e.handle.resume();
  e.running = false;
  if (e.cancelled || e.handle.done()) finish(e);
}

void RoutineScheduler::stop(const RoutineHandle& h) {
  if (auto e = h.entry().lock()) {
    e->cancelled = true;
    finish(*e);
  }
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (e->owner == owner && !e->finished) {
      e->cancelled = true;
      finish(*e);
    }
}

void RoutineScheduler::tick(long frame, float dt, float realDt) {
  frame_ = frame;
  // Routines started during this tick ran already; they are not resumed again.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // A routine resumed below may start others and make the vector reallocate; the entry itself
    // lives on the heap, so this reference stays valid.
    RoutineEntry& e = *entries_[i];
    if (e.finished || e.running) continue;
    if (e.owner->isDestroyed()) {
      e.cancelled = true;
      finish(e);
      continue;
    }
    if (!e.owner->gameObject().activeInHierarchy()) continue;  // suspended while inactive
    auto& p = e.handle.promise();
    // WaitSeconds 0.5 begun in frame 10 with dt 0.25 is skipped in 10, has 0.25 left after 11 and
    // resumes in 12.
    if (p.waitFrame >= frame) continue;  // the wait began this frame
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None:
      case WaitKind::Frame: ready = true; break;
      case WaitKind::Seconds:
        p.remaining -= dt;
        ready = p.remaining <= 1e-6;
        break;
      case WaitKind::RealSeconds:
        p.remaining -= realDt;
        ready = p.remaining <= 1e-6;
        break;
      case WaitKind::Until: ready = !p.condition || p.condition(); break;
      case WaitKind::Routine: {
        // A child started by co_await stands behind its parent in the list, so if it ends in the
        // tick of frame 8 the parent sees that in frame 9, through an expired pointer.
        auto a = p.awaited.lock();
        ready = !a || a->finished;
        break;
      }
    }
    if (ready) resume(e);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->finished && !e->running; }),
                 entries_.end());
}

// ---- Behaviour's side ----------------------------------------------------------

RoutineHandle Behaviour::startRoutine(Routine routine) {
  if (!gScheduler) return {};
  return gScheduler->start(this, std::move(routine));
}

void Behaviour::stopRoutine(const RoutineHandle& h) {
  if (gScheduler) gScheduler->stop(h);
}

void Behaviour::stopAllRoutines() {
  if (gScheduler) gScheduler->stopAll(this);
}

}  // namespace engine
