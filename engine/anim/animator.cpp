/*
 * Runs a state machine over animation clips and writes the resulting pose to an object and its
 * children. Calls that need the controller go through ensureBound(), which loads it when the path
 * has changed; bind() then resets the parameters and the playing state. Clip curves are mapped to
 * shared bindings, one for each pair of child path and property, so that two clips that key the
 * same thing can be blended. update() ties this together, and the events it collects are fired
 * last, once the pose and the fade are settled.
 */
#include "engine/anim/animator.h"

#include "engine/anim/anim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

const char* typeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Longest run of whole loops one update may fire events for (a stall of
// minutes must not call a footstep a thousand times).
constexpr int kMaxLoopsPerUpdate = 4;

}  // namespace

// The AnimSystem holds plain pointers, so this must be paired with the removal in onDisable(). In
// a world without that subsystem nothing calls update() by itself.
void Animator::onEnable() {
  if (auto* s = world().subsystem<AnimSystem>()) s->add(this);
}

void Animator::onDisable() {
  if (auto* s = world().subsystem<AnimSystem>()) s->remove(this);
}

void Animator::registerType(ClassBuilder<Animator>& c) {
  c.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

// ---- controller ------------------------------------------------------------------

void Animator::ensureBound() const {
  // Assigning the `controller` field is enough to switch: the path differs from boundPath_ at the
  // next call. Both marks are set before loading, so a path that fails is tried and logged once,
  // not every frame.
  auto* self = const_cast<Animator*>(this);  // the controller loads on first use
  if (triedLoad_ && boundPath_ == controller) return;
  self->triedLoad_ = true;
  self->boundPath_ = controller;
  std::shared_ptr<const AnimatorController> c;
  if (!controller.empty()) {
    c = world().resources().load<AnimatorController>(controller);
    if (!c) log::warn(gameObject().path(), "Animator: no controller \"" + controller + "\"");
  }
  self->bind(std::move(c));
}

// Null is allowed and leaves the Animator without a state. The clip cache is keyed by clip
// address, so it must go with the old controller: a new clip could turn up at a freed address and
// get the wrong bindings.
void Animator::bind(std::shared_ptr<const AnimatorController> c) {
  data_ = std::move(c);
  values_.clear();
  current_ = {};
  previous_ = {};
  fading_ = false;
  // Bindings (and so the rest pose) outlive a controller: a replaced
  // controller starts from the same rest pose.
  clipBindings_.clear();
  if (!data_) return;
  for (const auto& p : data_->parameters) values_.push_back(p.defaultValue);
  if (!data_->states.empty()) start(data_->defaultState, 0, 0);
}

void Animator::setController(std::string_view path) {
  controller = std::string(path);
  // Forces a new bind even for the same path, which resets parameters and state.
  triedLoad_ = false;
  ensureBound();
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  // Both paths are made equal and the load is marked as done; otherwise ensureBound() would see a
  // changed path and replace the controller given here.
  controller.clear();
  boundPath_.clear();
  triedLoad_ = true;
  bind(std::move(c));
}

const AnimatorController* Animator::controllerData() const {
  ensureBound();
  return data_.get();
}

// ---- parameters --------------------------------------------------------------------

int Animator::parameterIndex(std::string_view name, AnimatorParameterType wanted, const char* op) const {
  // Returns an index into values_, or -1 after logging the reason, so callers only have to test
  // the sign.
  ensureBound();
  if (!data_) {
    log::warn(gameObject().path(), std::string("Animator.") + op + "(" + std::string(name) + "): no controller");
    return -1;
  }
  const int i = data_->findParameter(name);
  if (i < 0) {
    log::warn(gameObject().path(), std::string("Animator.") + op + ": no parameter \"" + std::string(name) + "\" in " +
                                       data_->path);
    return -1;
  }
  const AnimatorParameterType t = data_->parameters[size_t(i)].type;
  // A trigger is a bool that its transition clears.
  const bool fits = t == wanted || (wanted == AnimatorParameterType::Bool && t == AnimatorParameterType::Trigger);
  // The one mismatch allowed is a bool call on a trigger. The reverse, setTrigger() on a bool, is
  // refused, and so is setFloat() on an int.
  if (!fits) {
    log::warn(gameObject().path(), std::string("Animator.") + op + ": parameter \"" + std::string(name) + "\" is a " +
                                       typeName(t));
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameterIndex(name, AnimatorParameterType::Bool, "setBool"); i >= 0) values_[size_t(i)] = value ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view name) const {
  const int i = parameterIndex(name, AnimatorParameterType::Bool, "getBool");
  return i >= 0 && values_[size_t(i)] != 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (int i = parameterIndex(name, AnimatorParameterType::Float, "setFloat"); i >= 0) values_[size_t(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
  const int i = parameterIndex(name, AnimatorParameterType::Float, "getFloat");
  return i >= 0 ? values_[size_t(i)] : 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
  // Every parameter is stored as a float, so whole numbers are exact up to 16777216 in size.
  if (int i = parameterIndex(name, AnimatorParameterType::Int, "setInteger"); i >= 0) values_[size_t(i)] = float(value);
}
int Animator::getInteger(std::string_view name) const {
  const int i = parameterIndex(name, AnimatorParameterType::Int, "getInteger");
  return i >= 0 ? int(values_[size_t(i)]) : 0;
}
void Animator::setTrigger(std::string_view name) {
  if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "setTrigger"); i >= 0) values_[size_t(i)] = 1.f;
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = parameterIndex(name, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0) values_[size_t(i)] = 0.f;
}

std::vector<AnimatorParameter> Animator::parameters() const {
  ensureBound();
  std::vector<AnimatorParameter> out;
  if (data_)
    for (const auto& p : data_->parameters) out.push_back({p.name, p.type});
  return out;
}

// ---- states --------------------------------------------------------------------------

const AnimationClip* Animator::clipOf(int state) const {
  // Null stands both for an index out of range, such as the -1 of no state, and for a state
  // without a clip; lengthOf() turns either into 0.
  if (!data_ || state < 0 || state >= int(data_->states.size())) return nullptr;
  return data_->states[size_t(state)].clip.get();
}

float Animator::lengthOf(int state) const {
  const AnimationClip* c = clipOf(state);
  return c ? c->length : 0.f;
}

void Animator::start(int state, float normalizedTime, float fade) {
  Playing p;
  p.state = state;
  // Negative starts are clamped to 0, but values past 1 are kept: 1.5 on a 2 s clip starts at 3 s,
  // in the second pass of a loop.
  p.time = std::max(0.f, normalizedTime) * lengthOf(state);
  // Events before the starting point count as passed; `fresh` lets one that lies exactly on it
  // still fire.
  p.eventsFrom = p.time;
  p.fresh = true;
  // Only two states can blend. A fade begun during another takes the state that was fading in as
  // its source and drops the older one. A fade of 0 or less is a plain cut.
  if (fade > 0 && current_.state >= 0) {
    previous_ = current_;
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = fade;
  } else {
    fading_ = false;
    previous_ = {};
  }
  current_ = p;
}

void Animator::play(std::string_view state, float normalizedTime) {
  ensureBound();
  const int s = data_ ? data_->findState(state) : -1;
  if (s < 0) {
    log::warn(gameObject().path(), "Animator.play: no state \"" + std::string(state) + "\"");
    return;
  }
  start(s, normalizedTime, 0);
}

void Animator::crossFade(std::string_view state, float seconds, float normalizedTime) {
  ensureBound();
  const int s = data_ ? data_->findState(state) : -1;
  if (s < 0) {
    log::warn(gameObject().path(), "Animator.crossFade: no state \"" + std::string(state) + "\"");
    return;
  }
  start(s, normalizedTime, seconds);
}

std::string Animator::currentStateName() const {
  ensureBound();
  if (!data_ || current_.state < 0) return {};
  return data_->states[size_t(current_.state)].name;
}

float Animator::normalizedTime() const {
  ensureBound();
  const float len = lengthOf(current_.state);
  // A state without length is over as soon as it starts.
  return len > 0 ? current_.time / len : 1.f;
}

bool Animator::holds(const AnimatorController::Condition& c) const {
  // The parameter index is used unchecked, so it must be valid for the bound controller.
  const float v = values_[size_t(c.parameter)];
  using Op = AnimatorController::Op;
  switch (c.op) {
    case Op::If: return v != 0;
    case Op::IfNot: return v == 0;
    case Op::Greater: return v > c.threshold;
    case Op::Less: return v < c.threshold;
    // Both sides are cut to whole numbers first, so a float parameter of 2.7 equals a threshold of
    // 2.
    case Op::Equals: return int(v) == int(c.threshold);
    case Op::NotEqual: return int(v) != int(c.threshold);
  }
  return false;
}

void Animator::checkTransitions() {
  if (fading_) return;
  // List order is priority: the first transition that passes is taken, and at most one starts per
  // update.
  for (const auto& t : data_->transitions) {
    if (t.from >= 0 && t.from != current_.state) continue;
    // A negative `from` matches any state. Without this test such a transition would restart its
    // own target every time its conditions hold.
    if (t.from < 0 && t.to == current_.state && !t.toSelf) continue;
    // The time is not wrapped, so an exit time of 0.9 stays reached in later loops, and one of 2
    // waits for two full passes.
    if (t.exitTime && normalizedTime() < *t.exitTime) continue;
    // A transition without conditions passes on its exit time alone, or at once if it has none.
    bool ok = true;
    for (const auto& c : t.conditions) ok = ok && holds(c);
    if (!ok) continue;
    // Triggers are used up only by the transition taken. One that is set during a fade, or tested
    // by a transition that fails, stays set for a later check.
    for (const auto& c : t.conditions)
      if (data_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger) values_[size_t(c.parameter)] = 0;
    start(t.to, 0, t.duration);
    return;
  }
}

// ---- time and events --------------------------------------------------------------

void Animator::advance(Playing& p, float dt, std::vector<const AnimationClip::Event*>* events) {
  if (p.state < 0) return;
  const float d = dt * data_->states[size_t(p.state)].speed;
  // Playing backwards stops at the start of the state; it does not wrap to the end of a loop.
  p.time = std::max(0.f, p.time + d);
  const AnimationClip* clip = clipOf(p.state);
  // Time that fires nothing still moves eventsFrom along, so that the skipped events do not come
  // up in a later update.
  if (!events || !clip || clip->events.empty() || d < 0) {
    p.eventsFrom = p.time;
    p.fresh = false;
    return;
  }
  const float len = clip->length;
  float from = p.eventsFrom, to = p.time;
  if (!clip->loop || len <= 0) {
    // The state's time runs on past the end, but the window is clamped to it. Once eventsFrom
    // equals the length the window is empty, so an event at the very end fires once.
    from = std::min(from, len);
    to = std::min(to, len);
    for (const auto& e : clip->events)
      if ((p.fresh ? e.time >= from : e.time > from) && e.time <= to) events->push_back(&e);
  } else {
    // Times count on over loops: an event fires once per pass.
    from = std::max(from, to - float(kMaxLoopsPerUpdate) * len);
    // Each pass n that the window touches is searched. With a length of 1 and a window from 0.9 to
    // 2.1, n runs from 0 to 2: an event at 0.95 fires at 0.95 and 1.95, while its 2.95 lies beyond
    // the window.
    const long first = long(std::floor(from / len)), last = long(std::floor(to / len));
    for (long n = first; n <= last; ++n)
      for (const auto& e : clip->events) {
        const float at = float(n) * len + e.time;
        if (e.time < len && (p.fresh ? at >= from : at > from) && at <= to) events->push_back(&e);
        // An event at the very end of a loop fires at the wrap.
        if (e.time >= len && n > first && float(n) * len > from && float(n) * len <= to) events->push_back(&e);
      }
  }
  p.eventsFrom = to;
  p.fresh = false;
}

void Animator::fire(const AnimationClip::Event& e) {
  bool received = false;
  // Receivers are gathered before the first call, because a handler may change the component list.
  std::vector<Behaviour*> list;
  for (const auto& c : gameObject().components())
    if (c->is<Behaviour>() && c->isActiveAndEnabled() && !c->isDestroyed()) list.push_back(static_cast<Behaviour*>(c.get()));
  for (Behaviour* b : list) {
    const ClassInfo* ci = registry().find(b->type());
    const MethodInfo* m = ci ? ci->findMethod(e.method) : nullptr;
    if (!m) continue;
    // Set before the argument check, so a method with an unsuitable argument gets its own warning
    // and not the one about no method at all.
    received = true;
    MethodArg arg;
    // Numbers are rounded for int methods, halves away from zero: 2.5 arrives as 3. A method that
    // takes nothing is called whatever argument the event carries.
    if (m->argKind == "int" && e.argKind == AnimationClip::Event::ArgKind::Number) arg = int(std::llround(e.number));
    else if (m->argKind == "float" && e.argKind == AnimationClip::Event::ArgKind::Number) arg = float(e.number);
    else if (m->argKind == "text" && e.argKind == AnimationClip::Event::ArgKind::Text) arg = e.text;
    else if (!m->argKind.empty()) {
      log::warn(gameObject().path(), "animation event " + e.method + ": the method takes " + m->argKind);
      continue;
    }
    callMethod(*b, e.method, arg);
  }
  if (!received) log::warn(gameObject().path(), "animation event " + e.method + ": no behaviour has that method");
}

// ---- pose ---------------------------------------------------------------------------

const std::vector<int>& Animator::propsOf(const AnimationClip* clip) {
  // The result runs parallel to clip->curves: entry i is the binding of curve i. If one clip keys
  // Arm rotation and Arm position it gets {0, 1}; a second that keys Arm position and Leg rotation
  // gets {1, 2}. Indices stay valid because bindings_ only grows.
  for (const auto& cb : clipBindings_)
    if (cb.clip == clip) return cb.props;
  ClipBinding cb{clip, {}};
  for (const auto& curve : clip->curves) {
    int found = -1;
    for (size_t i = 0; i < bindings_.size(); ++i)
      if (bindings_[i].property == curve.property && bindings_[i].path == curve.path) found = int(i);
    if (found < 0) {
      bindings_.push_back({curve.path, curve.property, {}, false, false, {}});
      found = int(bindings_.size()) - 1;
    }
    cb.props.push_back(found);
  }
  clipBindings_.push_back(std::move(cb));
  return clipBindings_.back().props;
}

GameObject* Animator::targetOf(Binding& b) {
  if (GameObject* o = b.target.get()) return o;
  // Look again: a child that was swapped (a new hair model) takes over the keys.
  Transform* t = b.path.empty() ? &transform() : transform().find(b.path);
  if (!t) {
    if (!b.reported) log::warn(gameObject().path(), "Animator: no child \"" + b.path + "\" to animate");
    b.reported = true;
    return nullptr;
  }
  // Must come before read(), which looks at b.target. The rest value is taken once, before the
  // first write, and kept for a replacement child, whose own starting value is not read.
  b.target = Ref<GameObject>(&t->gameObject());
  if (!b.hasRest) {
    b.rest = read(b);
    b.hasRest = true;
  }
  return &t->gameObject();
}

Animator::PropValue Animator::read(Binding& b) {
  // Only the member that matches the property is filled; the others keep their defaults, and
  // write() ignores them in the same way.
  PropValue v;
  GameObject* o = b.target.get();
  if (!o) return v;
  const Transform& t = o->transform();
  switch (b.property) {
    case AnimationClip::Property::Position: v.vector = t.localPosition(); break;
    case AnimationClip::Property::Rotation: v.rotation = t.localRotation(); break;
    case AnimationClip::Property::Scale: v.vector = t.localScale(); break;
    case AnimationClip::Property::Active: v.on = o->activeSelf(); break;
  }
  return v;
}

void Animator::write(Binding& b, const PropValue& v) {
  // Going through targetOf() ensures that the rest value is recorded before anything is
  // overwritten. The comparisons below leave an unchanged pose alone, without calling any setter.
  GameObject* o = targetOf(b);
  if (!o) return;
  Transform& t = o->transform();
  switch (b.property) {
    case AnimationClip::Property::Position:
      if (t.localPosition() != v.vector) t.setLocalPosition(v.vector);
      break;
    case AnimationClip::Property::Rotation:
      if (t.localRotation() != v.rotation) t.setLocalRotation(v.rotation);
      break;
    case AnimationClip::Property::Scale:
      if (t.localScale() != v.vector) t.setLocalScale(v.vector);
      break;
    case AnimationClip::Property::Active:
      if (o->activeSelf() != v.on) o->setActive(v.on);
      break;
  }
}

Animator::PropValue Animator::sample(const AnimationClip::Curve& c, float t) {
  PropValue v;
  switch (c.property) {
    case AnimationClip::Property::Position:
    case AnimationClip::Property::Scale: v.vector = AnimationClip::sampleVector(c, t); break;
    case AnimationClip::Property::Rotation: v.rotation = AnimationClip::sampleRotation(c, t); break;
    case AnimationClip::Property::Active: v.on = AnimationClip::sampleActive(c, t); break;
  }
  return v;
}

namespace {

float clipTime(const AnimationClip& c, float time) {
  if (c.length <= 0) return 0;
  // A one-shot clip holds its last frame. A loop wraps, so 2.5 s in a 1 s clip samples at 0.5 and
  // exactly 2 s samples the start. Time is never negative here, as start() and advance() clamp it.
  if (!c.loop) return std::min(time, c.length);
  return std::fmod(time, c.length);
}

}  // namespace

void Animator::applyPose() {
  const AnimationClip* to = clipOf(current_.state);
  const AnimationClip* from = fading_ ? clipOf(previous_.state) : nullptr;
  // Both lookups must precede reading bindings_.size(), since they may append bindings that the
  // arrays below need room for.
  const std::vector<int>* toProps = to ? &propsOf(to) : nullptr;
  const std::vector<int>* fromProps = from ? &propsOf(from) : nullptr;
  const size_t n = bindings_.size();
  // Bit 1 marks a binding keyed by the current clip and bit 2 one keyed by the clip fading out.
  // These flags start from zero each time, while drivenBefore_ keeps the last ones and only gains
  // zeros for new bindings.
  drivenNow_.assign(n, 0);
  drivenBefore_.resize(n, 0);
  fromValues_.resize(n);
  toValues_.resize(n);
  if (to) {
    const float t = clipTime(*to, current_.time);
    for (size_t i = 0; i < to->curves.size(); ++i) {
      const size_t k = size_t((*toProps)[i]);
      toValues_[k] = sample(to->curves[i], t);
      drivenNow_[k] |= 1;
    }
  }
  if (from) {
    const float t = clipTime(*from, previous_.time);
    for (size_t i = 0; i < from->curves.size(); ++i) {
      const size_t k = size_t((*fromProps)[i]);
      fromValues_[k] = sample(from->curves[i], t);
      drivenNow_[k] |= 2;
    }
  }
  // The weight of the state fading in: 0.1 s into a 0.4 s fade gives 0.25.
  const float w = fading_ && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f;
  for (size_t k = 0; k < n; ++k) {
    Binding& b = bindings_[k];
    const char flags = drivenNow_[k];
    if (!targetOf(b)) continue;
    if (flags == 0) {
      // No state keys it any more: back to where it was before animation.
      if (drivenBefore_[k]) write(b, b.rest);
      continue;
    }
    // A side that does not key the property contributes the rest value. With a rest of 0 and a new
    // state that keys 10, a weight of 0.25 writes 2.5.
    const PropValue& a = (flags & 2) ? fromValues_[k] : b.rest;
    const PropValue& z = (flags & 1) ? toValues_[k] : b.rest;
    if (!fading_) {
      write(b, z);
      continue;
    }
    PropValue v;
    v.vector = a.vector + (z.vector - a.vector) * w;
    v.rotation = glm::slerp(a.rotation, z.rotation, w);
    // Switches follow the state fading in from the start of the fade.
    v.on = (flags & 1) ? z.on : a.on;
    write(b, v);
  }
  // Makes the return to rest a single write, in the first update without a key; after that, other
  // code can set the property undisturbed.
  drivenBefore_ = drivenNow_;
}

void Animator::update(float dt) {
  ensureBound();
  // Without a state nothing is written, so the object keeps the last pose it was given.
  if (!data_ || current_.state < 0) return;
  // Event handlers may replace the controller: keep its clips alive meanwhile.
  const std::shared_ptr<const AnimatorController> keep = data_;
  // Checked before time advances, so a state entered now already moves by this update's step.
  checkTransitions();
  const float d = dt * speed;
  std::vector<const AnimationClip::Event*> events;
  advance(current_, d, &events);
  if (fading_) {
    advance(previous_, d, nullptr);
    // The absolute value lets a fade complete at negative speed too; at speed 0 it stands still.
    fadeElapsed_ += std::fabs(d);
  }
  applyPose();
  // Ended only after the pose is written, so the last step of the fade is drawn at full weight
  // before the old state is dropped.
  if (fading_ && fadeElapsed_ >= fadeDuration_) {
    fading_ = false;
    previous_ = {};
  }
  for (const AnimationClip::Event* e : events) {
    // A handler may destroy this Animator; the remaining events are then dropped. A mere change of
    // state does not stop them, as they were collected beforehand.
    if (isDestroyed()) break;
    fire(*e);
  }
}

}  // namespace engine
