#pragma once
// Rooms bits of what is not level geometry. A point or spot lamp lights only
// renderers sharing a rooms bit with it (MeshRenderer::rooms, Light::rooms),
// and the level builder puts a house's inside and its lamps on kIndoors, the
// ground and the lanterns outside on kOutdoors. A door, prop or item placed in
// a room carries the bits of where it stands (Rooms, written by the builder);
// a character takes them from the indoor volume it stands in (RoomsFollower
// over the level's RoomsVolume boxes), so a lantern outside a house lights
// neither through its walls.
#include <cstdint>
#include <span>

#include "engine/scene/scene.h"

namespace game {

inline constexpr std::uint32_t kOutdoors = 1;
inline constexpr std::uint32_t kIndoors = 2;
inline constexpr std::uint32_t kEveryRoom = 0xFFFFFFFFu;

/// Sets the rooms bits of every MeshRenderer on `object` and under it,
/// inactive ones too.
void setRooms(engine::GameObject& object, std::uint32_t rooms);

/// An axis-aligned box of the level and its rooms bits.
struct RoomsBox {
  engine::Vec3 lo{0}, hi{0};
  std::uint32_t rooms = kIndoors;
};

/// The rooms bits at `p`: those of every box that holds it (a doorway's box
/// has both bits), kOutdoors in none, and every bit where the level has no
/// boxes at all.
std::uint32_t roomsAt(engine::Vec3 p, std::span<const RoomsBox> boxes);

/// Gives a thing put down while the level runs (an item on a marker, a
/// dropped key) the bits of where it lies, from the RoomsVolume boxes.
void placeInRooms(engine::GameObject& object);

/// The rooms bits of a placed object, given at creation to every renderer
/// under it (a template's own renderers keep theirs otherwise).
class Rooms : public engine::Component {
  HL_COMPONENT(Rooms, engine::Component)
 public:
  std::uint32_t rooms = kEveryRoom;

  static void registerType(engine::ClassBuilder<Rooms>& c);

 protected:
  void onCreate() override;
};

/// An indoor (or doorway) volume: a box of `size` centred on its object,
/// axis-aligned whatever the object's turn, with the bits it gives.
class RoomsVolume : public engine::Component {
  HL_COMPONENT(RoomsVolume, engine::Component)
 public:
  engine::Vec3 size{1};
  std::uint32_t rooms = kIndoors;

  /// The boxes of the enabled volumes, where they stood when enabled.
  static std::span<const RoomsBox> boxes();

  static void registerType(engine::ClassBuilder<RoomsVolume>& c);

 protected:
  void onEnable() override;
  void onDisable() override;
};

/// Keeps the renderers under a moving object (a character, with what it
/// holds) on the rooms bits of where it stands; they change only when the
/// answer does. The characters' bases add one at their first frame.
class RoomsFollower : public engine::Behaviour {
  HL_COMPONENT(RoomsFollower, engine::Behaviour)
 public:
  /// The bits given last; 0 before the first frame.
  std::uint32_t rooms = 0;

  /// Gives `placed`, just hung under a follower (a held item, a hat), the
  /// follower's bits; nothing when no follower holds it.
  static void takeHoldersRooms(engine::GameObject& placed);
  /// Adds a follower to `character` unless it has one.
  static void follow(engine::GameObject& character);

  static void registerType(engine::ClassBuilder<RoomsFollower>& c);

 protected:
  void onUpdate() override;
};

}  // namespace game
