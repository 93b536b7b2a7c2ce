#pragma once
// Animation clips as data (".clip.json", format: docs/animation.md): keyed
// local position, rotation and scale of named child objects, switching
// children on and off, and events that call a registered method at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/registry.h"

namespace engine {

class Resources;

struct AnimationClip {
  static constexpr const char* kResourceKind = "clip";

  enum class Property { Position, Rotation, Scale, Active };

  struct Key {
    float time = 0;       ///< seconds
    Vec3 vector{0, 0, 0}; ///< position or scale
    Quat rotation{1, 0, 0, 0};
    bool on = true;       ///< active
  };
  struct Curve {
    std::string path;     ///< child path from the animated object ("Arm/Hand"); "" is the object itself
    Property property = Property::Position;
    std::vector<Key> keys;  ///< sorted by time
  };
  struct Event {
    enum class ArgKind { None, Number, Text };
    float time = 0;
    std::string method;
    ArgKind argKind = ArgKind::None;
    double number = 0;
    std::string text;
  };

  std::string path;       ///< resource path, for log lines
  float length = 0;       ///< seconds (the last key or event unless given)
  bool loop = true;
  std::vector<Curve> curves;
  std::vector<Event> events;  ///< sorted by time

  /// Parses a clip document; none with `error` (naming the JSON place) when malformed.
  static std::shared_ptr<AnimationClip> parse(const Json& doc, const std::string& path, std::string& error);

  /// Values at `t` seconds within the clip (clamped to the keys; linear, rotations spherical).
  static Vec3 sampleVector(const Curve& c, float t);
  static Quat sampleRotation(const Curve& c, float t);
  /// Switches hold their value until the next key.
  static bool sampleActive(const Curve& c, float t);
};

/// Registers the "clip" resource kind.
void registerClipKind();

}  // namespace engine
