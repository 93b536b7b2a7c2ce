#pragma once
// Containers: level objects that hold items the player takes (filing
// cabinets, rubbish bins, chests that level scripts fill) or buys (vending
// machines). A tap or the action key opens the container window
// (CanvasObjectToOpen) on the container's own contents list, which lives as
// long as the container: what is taken is gone when it opens again, and a
// reloaded scene fills its containers anew.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "game/items/interactable_object.h"

namespace game {

class CanvasObjectToOpen;
class Objects;

/// One kind of item in a container.
struct ObjectsInObjectToOpen {
  std::string _Name;       ///< item name
  std::string _Ico;        ///< the item's icon picture
  std::int32_t _Price = 0; ///< one unit in money; 0 for free contents
  std::int32_t _Cols = 0;  ///< units left
  engine::Ref<engine::Text> _TextLink;  ///< the list cell's text showing this entry
};

/// A container's contents, shared by the container and its open window.
using ContainerContents = std::vector<ObjectsInObjectToOpen>;

class ObjectToOpen : public interactableObject {
  HL_COMPONENT(ObjectToOpen, interactableObject)
 public:
  static constexpr const char* kWindowTemplate = "UI/CanvasObjectToOpen";

  engine::Ref<engine::GameObject> _parentObject;  ///< the model the window previews
  /// The contents; made (empty) at creation, so a level script that fills the
  /// container on its own first frame finds it whatever the order.
  std::shared_ptr<ContainerContents> _ObjectsInObjectToOpen = std::make_shared<ContainerContents>();
  engine::Ref<CanvasObjectToOpen> _window;  ///< its open window, or none

  /// A tap or the action key: opens the window after 0.05 s.
  void _Action() override;
  /// Appends {name and icon of `_ObjectsAddT`, price 0, `_ColsT` units}.
  virtual void _AddItemToObject(Objects* _ObjectsAddT, std::int32_t _ColsT);
  /// Appends the item of this name, read from its template (false, logged
  /// once, when it has none).
  bool addItemByName(const std::string& name, std::int32_t cols, bool priced = false);

  engine::Routine _OpenObject();

  static void registerType(engine::ClassBuilder<ObjectToOpen>& c);

 protected:
  /// The kinds fill the list here; the base starts it empty.
  void onStart() override;
};

/// Empty until level scripts fill it.
class UniversalOpenObject : public ObjectToOpen {
  HL_COMPONENT(UniversalOpenObject, ObjectToOpen)
 public:
  static void registerType(engine::ClassBuilder<UniversalOpenObject>&) {}
};

/// Sells: each listed item at its template's price, `_Cols` units of it.
class Vendings : public ObjectToOpen {
  HL_COMPONENT(Vendings, ObjectToOpen)
 public:
  std::vector<std::string> _Objects;   ///< item names
  std::vector<std::int32_t> _Cols;     ///< units of each (same length)
  static void registerType(engine::ClassBuilder<Vendings>& c);

 protected:
  void onStart() override;
};

/// Free contents, each count n as listed, or 0..n with `_Random`.
class RubbishBin : public ObjectToOpen {
  HL_COMPONENT(RubbishBin, ObjectToOpen)
 public:
  std::vector<std::string> _ObjectsRandom;
  std::vector<std::int32_t> _ColsRandom;
  bool _Random = false;
  static void registerType(engine::ClassBuilder<RubbishBin>& c);

 protected:
  void onStart() override;
  /// The highest random count for a listed n.
  virtual std::int32_t randomTop(std::int32_t n) const { return n; }
};

/// As the bin, but with `_Random` each count is 0..n-1.
class FileCabinet : public RubbishBin {
  HL_COMPONENT(FileCabinet, RubbishBin)
 public:
  static void registerType(engine::ClassBuilder<FileCabinet>&) {}

 protected:
  std::int32_t randomTop(std::int32_t n) const override { return n - 1; }
};

/// Beside a UniversalOpenObject: puts one key_blue and 21 ammo_shotguns into it.
class trashCanTest : public engine::Behaviour {
  HL_COMPONENT(trashCanTest, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<trashCanTest>&) {}

 protected:
  void onStart() override;
};

}  // namespace game
