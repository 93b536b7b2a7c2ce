/*
 * Turns a clip's JSON into a checked AnimationClip and reads values out of its curves at a given
 * time. The parser walks the curves, then the events, stops at the first bad entry with a message
 * that names its place, and sorts both lists by time. The samplers rely on that work: they expect
 * at least one key per curve, in time order, and check neither. Registration ties the parser to
 * ".clip.json" resources, where a failed parse is logged and yields null.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"

namespace engine {

namespace {

// Fills the one member of the key that belongs to the property and leaves the others at their
// defaults, so a sampler must match the curve's property. Returns false when the JSON value has
// the wrong shape.
bool readKeyValue(const Json& v, AnimationClip::Property p, AnimationClip::Key& k) {
  RefContext none;
  switch (p) {
    case AnimationClip::Property::Position:
    case AnimationClip::Property::Scale:
      // A scale may be a single number for all three axes: 2 becomes (2, 2, 2). A position has no
      // such short form.
      if (p == AnimationClip::Property::Scale && v.is_number()) {
        float s = 0;
        if (!json::toNumber(v, s)) return false;
        k.vector = Vec3{s};
        return true;
      }
      return FieldCodec<Vec3>::read(v, k.vector, none);
    case AnimationClip::Property::Rotation: return FieldCodec<Quat>::read(v, k.rotation, none);
    case AnimationClip::Property::Active:
      if (!v.is_boolean()) return false;
      k.on = v.get<bool>();
      return true;
  }
  return false;
}

// A time in seconds: a finite number, 0 or more.
bool readSeconds(const Json* j, float& out) { return j && json::toNumber(*j, out) && out >= 0; }

// Index of the last key at or before `t` (keys are sorted; t inside the span).
size_t keyBefore(const std::vector<AnimationClip::Key>& keys, float t) {
  // upper_bound finds the first key later than t, so the wanted key is the one before it. With
  // keys at 0, 1, 1 and 2 and t = 1 it stops at index 3 and the result is 2, the later of the two
  // equal keys.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const AnimationClip::Key& k) { return v < k.time; });
  return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::parse(const Json& doc, const std::string& path, std::string& error) {
  if (!doc.is_object()) {
    error = "a clip is a JSON object";
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->path = path;
  if (doc.contains("loop")) {
    if (!doc["loop"].is_boolean()) {
      error = "loop: expects true or false";
      return nullptr;
    }
    clip->loop = doc["loop"].get<bool>();
  }
  // Latest time seen over all curves and events; it becomes the clip length unless the document
  // gives one.
  float last = 0;
  if (doc.contains("curves")) {
    const Json& curves = doc["curves"];
    if (!curves.is_array()) {
      error = "curves: expects an array";
      return nullptr;
    }
    for (size_t i = 0; i < curves.size(); ++i) {
      const Json& c = curves[i];
      const std::string where = "curves[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("property") || !c["property"].is_string() || !c.contains("keys") ||
          !c["keys"].is_array()) {
        error = where + ": expects {\"path\", \"property\", \"keys\": [...]}";
        return nullptr;
      }
      Curve curve;
      if (c.contains("path")) {
        if (!c["path"].is_string()) {
          error = where + ".path: expects a text";
          return nullptr;
        }
        curve.path = c["path"].get<std::string>();
      }
      const std::string prop = c["property"].get<std::string>();
      if (prop == "position") curve.property = Property::Position;
      else if (prop == "rotation") curve.property = Property::Rotation;
      else if (prop == "scale") curve.property = Property::Scale;
      else if (prop == "active") curve.property = Property::Active;
      else {
        error = where + ".property: \"" + prop + "\" is not position, rotation, scale or active";
        return nullptr;
      }
      const Json& keys = c["keys"];
      // The samplers call front() and back() without a check, so a curve without keys must not get
      // through.
      if (keys.empty()) {
        error = where + ".keys: needs at least one key";
        return nullptr;
      }
      for (size_t k = 0; k < keys.size(); ++k) {
        const Json& kj = keys[k];
        const std::string kw = where + ".keys[" + std::to_string(k) + "]";
        // A key is {"time": t, "value": v} or the pair [t, v].
        const Json* t = nullptr;
        const Json* v = nullptr;
        if (kj.is_object() && kj.contains("time") && kj.contains("value")) {
          t = &kj["time"];
          v = &kj["value"];
        } else if (kj.is_array() && kj.size() == 2) {
          t = &kj[0];
          v = &kj[1];
        }
        Key key;
        // When the key has neither shape, t is still null and readSeconds fails. Since t and v are
        // set together, v can be dereferenced after this check.
        if (!readSeconds(t, key.time)) {
          error = kw + ": expects a time of 0 or more and a value";
          return nullptr;
        }
        if (!readKeyValue(*v, curve.property, key)) {
          error = kw + ".value: does not fit the property " + prop;
          return nullptr;
        }
        curve.keys.push_back(key);
        last = std::max(last, key.time);
      }
      // Keys may come in any order in the document. The stable sort keeps keys of equal time in
      // document order, which lets two keys at one time make a jump: the value runs up to the
      // first and continues from the second.
      std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
      clip->curves.push_back(std::move(curve));
    }
  }
  if (doc.contains("events")) {
    const Json& events = doc["events"];
    if (!events.is_array()) {
      error = "events: expects an array";
      return nullptr;
    }
    for (size_t i = 0; i < events.size(); ++i) {
      const Json& e = events[i];
      const std::string where = "events[" + std::to_string(i) + "]";
      Event ev;
      if (!e.is_object() || !e.contains("time") || !readSeconds(&e["time"], ev.time) || !e.contains("method") ||
          !e["method"].is_string()) {
        error = where + ": expects {\"time\": seconds, \"method\": name}";
        return nullptr;
      }
      ev.method = e["method"].get<std::string>();
      if (e.contains("arg")) {
        // A number that toNumber rejects is not a string either, so it ends in the error branch
        // below. Without "arg" the kind stays None.
        if (e["arg"].is_number() && json::toNumber(e["arg"], ev.number)) {
          ev.argKind = Event::ArgKind::Number;
        } else if (e["arg"].is_string()) {
          ev.argKind = Event::ArgKind::Text;
          ev.text = e["arg"].get<std::string>();
        } else {
          error = where + ".arg: expects a number or a text";
          return nullptr;
        }
      }
      last = std::max(last, ev.time);
      clip->events.push_back(std::move(ev));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  clip->length = last;
  if (doc.contains("length")) {
    // A given length replaces the computed one even if it is shorter than the last key or event;
    // the keys and events themselves are kept.
    if (!readSeconds(&doc["length"], clip->length)) {
      error = "length: expects seconds, 0 or more";
      return nullptr;
    }
  }
  return clip;
}

// Holds the first value before the first key and the last value after the last key, and blends
// linearly between neighbours otherwise.
Vec3 AnimationClip::sampleVector(const Curve& c, float t) {
  const auto& k = c.keys;
  if (t <= k.front().time) return k.front().vector;
  if (t >= k.back().time) return k.back().vector;
  // The two returns above leave a t between the first and last key, so key i + 1 exists.
  const size_t i = keyBefore(k, t);
  const float span = k[i + 1].time - k[i].time;
  const float f = span > 0 ? (t - k[i].time) / span : 1.f;
  // With keys 0 at 1 s and 10 at 3 s, t = 1.5 gives span 2, f = 0.25 and the value 2.5.
  return k[i].vector + (k[i + 1].vector - k[i].vector) * f;
}

Quat AnimationClip::sampleRotation(const Curve& c, float t) {
  const auto& k = c.keys;
  if (t <= k.front().time) return k.front().rotation;
  if (t >= k.back().time) return k.back().rotation;
  const size_t i = keyBefore(k, t);
  const float span = k[i + 1].time - k[i].time;
  const float f = span > 0 ? (t - k[i].time) / span : 1.f;
  // slerp turns at an even rate along the shorter arc, which a per-component blend of the
  // quaternions would not do.
  return glm::slerp(k[i].rotation, k[i + 1].rotation, f);
}

bool AnimationClip::sampleActive(const Curve& c, float t) {
  const auto& k = c.keys;
  if (t <= k.front().time) return k.front().on;
  // Needs no check against the last key, because nothing after t is read: past the end keyBefore
  // gives the last key.
  return k[keyBefore(k, t)].on;
}

void registerClipKind() {
  Resources::registerKind({"clip", {".clip.json"},
                           [](const std::string& bytes, const std::string& path, Resources&) -> std::shared_ptr<void> {
                             std::string error;
                             const auto doc = json::parse(bytes, error);
                             if (!doc) {
                               log::error(path, "clip is not valid JSON: " + error);
                               return nullptr;
                             }
                             auto clip = AnimationClip::parse(*doc, path, error);
                             if (!clip) log::error(path, "clip: " + error);
                             return clip;
                           }});
}

}  // namespace engine
