/*
 * Works out which rooms bits a point in the level has and writes them to mesh renderers. Enabled
 * volumes put their boxes in a process-wide list; roomsAt searches it, each frame for followers
 * and once for placed objects, and setRooms carries the answer down the object tree. A volume must
 * be enabled before something is placed in it, or its box does not count.
 */
#include "game/core/rooms.h"

#include <algorithm>
#include <vector>

#include "engine/render/render_scene.h"

namespace game {

namespace {

// The enabled volumes and their boxes, index for index.
std::vector<RoomsVolume*>& volumes() {
  // Serves to find a volume's index when it is disabled. Each insert and erase must touch both
  // lists, or a later disable removes another volume's box.
  static std::vector<RoomsVolume*> v;
  return v;
}
std::vector<RoomsBox>& volumeBoxes() {
  static std::vector<RoomsBox> b;
  return b;
}

}  // namespace

void setRooms(engine::GameObject& object, std::uint32_t rooms) {
  for (const auto& c : object.components())
    if (c->is<engine::MeshRenderer>()) static_cast<engine::MeshRenderer*>(c.get())->rooms = rooms;
  const engine::Transform& t = object.transform();
  for (int i = 0, n = t.childCount(); i < n; ++i) setRooms(t.child(i)->gameObject(), rooms);
}

std::uint32_t roomsAt(engine::Vec3 p, std::span<const RoomsBox> boxes) {
  if (boxes.empty()) return kEveryRoom;
  std::uint32_t bits = 0;
  // Faces count as inside, and overlapping boxes add up: a point in a box with bits 1 and another
  // with bits 2 gets 3.
  for (const RoomsBox& b : boxes)
    if (p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y && p.z >= b.lo.z && p.z <= b.hi.z)
      bits |= b.rooms;
  return bits ? bits : kOutdoors;
}

void placeInRooms(engine::GameObject& object) {
  setRooms(object, roomsAt(object.transform().position(), RoomsVolume::boxes()));
}

void Rooms::onCreate() { setRooms(gameObject(), rooms); }

void Rooms::registerType(engine::ClassBuilder<Rooms>& c) { c.field("rooms", &Rooms::rooms); }

std::span<const RoomsBox> RoomsVolume::boxes() { return volumeBoxes(); }

void RoomsVolume::onEnable() {
  const engine::Vec3 centre = transform().position();
  // The abs below keeps lo under hi when the scale is negative: centre 5, size 4, scale -1 gives
  // half -2 and a box from 3 to 7.
  const engine::Vec3 half = size * transform().lossyScale() * 0.5f;
  volumes().push_back(this);
  volumeBoxes().push_back({centre - glm::abs(half), centre + glm::abs(half), rooms});
}

void RoomsVolume::onDisable() {
  auto& v = volumes();
  const auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return;
  volumeBoxes().erase(volumeBoxes().begin() + (it - v.begin()));
  v.erase(it);
}

void RoomsVolume::registerType(engine::ClassBuilder<RoomsVolume>& c) {
  c.field("size", &RoomsVolume::size).field("rooms", &RoomsVolume::rooms);
}

void RoomsFollower::onUpdate() {
  const std::uint32_t now = roomsAt(transform().position(), RoomsVolume::boxes());
  // roomsAt never returns 0, so a follower still at 0 always writes on its first update.
  if (now == rooms) return;
  rooms = now;
  setRooms(gameObject(), rooms);
}

void RoomsFollower::takeHoldersRooms(engine::GameObject& placed) {
  // onUpdate writes only on a change, so a thing hung on a follower that stays in its room would
  // keep its old bits. A holder still at 0 is passed over, as its first update covers everything
  // under it.
  if (const RoomsFollower* holder = placed.getComponentInParent<RoomsFollower>(); holder && holder->rooms)
    setRooms(placed, holder->rooms);
}

void RoomsFollower::follow(engine::GameObject& character) {
  if (!character.getComponent<RoomsFollower>()) character.addComponent<RoomsFollower>();
}

void RoomsFollower::registerType(engine::ClassBuilder<RoomsFollower>& c) { c.field("rooms", &RoomsFollower::rooms); }

}  // namespace game
