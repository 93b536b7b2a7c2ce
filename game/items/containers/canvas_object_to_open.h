#pragma once
// The container window ("UI/CanvasObjectToOpen"): a 3D preview of
// the container rendered into a picture, the list of what is inside (count,
// and price for a vending machine), the selected entry's icon, and Buy
// (vending machines: one unit a press) or Collect (everything else: all
// units of the selected entry; coins and cash go straight to the money, 50
// a unit). It follows the window rules of window_rules.h; keys and the pad
// move the selection, confirm takes or buys, Escape or the pad's East button
// closes. Closing saves.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"
#include "game/items/containers/object_to_open.h"

namespace game {

class CanvasObjectToOpenItem;

class CanvasObjectToOpen : public engine::Behaviour {
  HL_COMPONENT(CanvasObjectToOpen, engine::Behaviour)
 public:
  static constexpr const char* kCellTemplate = "UI/CanvasObjectToOpenItem";
  static constexpr int kPreviewSize = 512;       ///< the preview picture, pixels square
  static constexpr float kPreviewYaw = 30.f;     ///< the copy's turn under its point, degrees
  static constexpr int kMoneyPerUnit = 50;       ///< a coin or a bundle of cash
  static constexpr int kTextSelectItem = 94, kTextNotEnoughCoins = 16, kTextOutOfStock = 91;

  static engine::Ref<CanvasObjectToOpen> instance;  ///< the open container window, or none

  // --- designer-set ---------------------------------------------------------
  engine::Ref<engine::Camera> _CameraObject;   ///< the preview camera
  engine::Ref<engine::RawImage> _RawImage;     ///< shows the preview
  engine::Ref<engine::GameObject> _PointRender;  ///< where the preview copy stands
  engine::Ref<engine::GameObject> _Content;    ///< receives the list cells
  engine::Ref<engine::GameObject> _buttonBuy, _buttonGive, _buttonGiveAll;
  engine::Ref<engine::Image> _SelectItemIco;   ///< the selected entry's picture
  engine::Ref<engine::GameObject> _Scroll;     ///< the list's scroll view (follows a key selection)

  // --- run time ---------------------------------------------------------------
  engine::render::TargetId _RenderTexture;             ///< the preview picture ("ScreenMemory")
  engine::Ref<engine::GameObject> _ObjectRenderData;  ///< the model to preview (the container's _parentObject)
  std::shared_ptr<ContainerContents> _ObjectsInObjectToOpen = std::make_shared<ContainerContents>();
  engine::Ref<engine::GameObject> _ObjectRender;  ///< the preview copy
  bool isStore = false;           ///< the list has shown a priced entry
  std::string _SelectObject;      ///< the selected entry's name, "" for none
  std::int32_t _SelectObjectPrice = 0;
  engine::Ref<engine::GameObject> _message;  ///< the message on screen, or none

  void _Buy();
  void _Give();
  void _GiveAll();
  void _Close();
  void _FillContent();
  void _FillSelectBlack();
  /// Selects a cell (its _Click does the same).
  void select(CanvasObjectToOpenItem& cell);

  static void registerType(engine::ClassBuilder<CanvasObjectToOpen>& c);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  ObjectsInObjectToOpen* entry(const std::string& name);
  void say(int slot);
  void makePreview();
  void moveSelection(int dx, int dy);
  float stickRepeat_ = 0;
};

/// One cell of the list: icon, "x N" or "P x N", a button that selects it.
class CanvasObjectToOpenItem : public engine::Behaviour {
  HL_COMPONENT(CanvasObjectToOpenItem, engine::Behaviour)
 public:
  engine::Ref<engine::Image> _Image;
  engine::Ref<engine::Text> _Text;
  engine::Ref<CanvasObjectToOpen> _CanvasObjectToOpen;
  engine::Ref<engine::GameObject> _Frame;  ///< shown while selected
  std::string _Name;
  std::int32_t _Price = 0;

  void _Click();

  static void registerType(engine::ClassBuilder<CanvasObjectToOpenItem>& c);
};

/// The cell text of an entry: "x N" when free, "P x N" when priced.
std::string containerCellText(const ObjectsInObjectToOpen& entry);

}  // namespace game
