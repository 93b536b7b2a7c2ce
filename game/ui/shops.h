#pragma once
// The skins shop ("Skins/UI/PanelSkins", opened by walking into a
// ShopTrigger mirror) and the hats shop ("Skins/UI/CanvasHats", opened from
// the skins shop): one cell per skin or hat with a live preview rendered by
// its own camera far from the level, the price or the owned mark, and Buy or
// Use for the selected entry. Both keep the window rules (listed, paused,
// cursor free) while open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"
#include "game/player/appearance.h"
#include "game/player/skin_data.h"

namespace game {

class SkinsShop;
class CanvasHats;
struct WindowKeys;

/// The leading decimal digits of `name` as a number; 0 when there are none
/// or they do not fit.
std::int32_t GetLeadingNumber(const std::string& name);

/// What a cell of either shop carries: the price, the lock, the live
/// preview and the frame shown while it is selected; a click selects it in
/// its shop.
class ShopCell : public engine::Behaviour {
  HL_COMPONENT(ShopCell, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _Text;          ///< the price
  engine::Ref<engine::Image> _ImageLock;
  engine::Ref<engine::RawImage> _RawImage;  ///< the live preview
  engine::Ref<engine::GameObject> _Frame;   ///< shown while selected
  engine::render::TargetId _Target;         ///< what the preview camera films into

  virtual void _Click() = 0;
  /// The cell as the shop first fills it: the preview of `target`, the
  /// price, not selected.
  void show(engine::render::TargetId target, std::int32_t price);
  /// An owned entry's cell: no lock, no price.
  void hideLockAndPrice();
  static void registerType(engine::ClassBuilder<ShopCell>& c);
};

class PanelSkinItem : public ShopCell {
  HL_COMPONENT(PanelSkinItem, ShopCell)
 public:
  std::string _PrefabMaterialPath;
  bool _ReadyRender = false;
  engine::Ref<SkinsShop> _SkinsShop;
  std::shared_ptr<const SkinData> _SkinData;
  bool _Unlocked = false;  ///< owned, or free
  engine::Ref<CameraSkin> _CameraSkin;

  void _Click() override;
  static void registerType(engine::ClassBuilder<PanelSkinItem>& c);
};

class CanvasHatsItem : public ShopCell {
  HL_COMPONENT(CanvasHatsItem, ShopCell)
 public:
  engine::Ref<CanvasHats> _CanvasHats;
  std::shared_ptr<const HatData> _HatData;
  bool _Lock = true;
  std::string _PrefabPath;

  void _Click() override;
  static void registerType(engine::ClassBuilder<CanvasHatsItem>& c);
};

/// What the two shops share: the grid of cells, Buy and Use, the selected
/// entry's preview, price and description, the labels, the coins counter,
/// one notice at a time, the hidden coins cheat, and the window rules
/// (listed, paused, cursor free) while open.
class ShopWindow : public engine::Behaviour {
  HL_COMPONENT(ShopWindow, engine::Behaviour)
 public:
  std::string _path;  ///< the folder of the entries
  engine::Ref<engine::GameObject> _content, _ButtonBuy, _ButtonUse;
  engine::Ref<engine::RawImage> _ImageHeroSelect;
  engine::Ref<engine::Text> _TextPrice, _TextDesk, _TitleText, _BuyText, _UseText, _MoneyText;
  engine::Ref<engine::GameObject> _MessageWindow;  ///< the notice on screen
  engine::Ref<ShopCell> _FirstItem;                ///< selected shortly after opening
  std::int32_t _ClickCheat = 0;

  void _Close();
  void _AddCheatMoney();
  static void registerType(engine::ClassBuilder<ShopWindow>& c);

 protected:
  explicit ShopWindow(std::string path) : _path(std::move(path)) {}
  /// Joins the open windows; the title ("Shop: " and `what`), Buy and Use.
  void open(const std::string& what);
  /// After the entries: three empty cells, so that the last row scrolls
  /// clear, and the first entry selected `wait` seconds later.
  void finishGrid(float wait);
  /// Every frame: keeps the window open and shows the coins.
  void keepOpen();
  /// This frame's keys and stick (none pressed without an input service).
  WindowKeys readKeys();
  /// Shows the notice of UI text `slot` unless one is still on screen.
  void tellOnce(int slot);
  /// After `cell`'s entry is bought: no lock or price on the cell, Use
  /// instead of Buy, "Owned" for the price, saved, the coins counter told,
  /// and the gift window with the entry's preview.
  void afterPurchase(ShopCell& cell);

 private:
  engine::Routine _SelectFirst(float wait);
  float stickRepeat_ = 0;
};

class SkinsShop : public ShopWindow {
  HL_COMPONENT(SkinsShop, ShopWindow)
 public:
  static constexpr const char* kTemplate = "Skins/UI/PanelSkins";
  static engine::Ref<SkinsShop> instance;

  bool _SetupBody = false, _SetupLegs = false, _SetupFull = false, _SetupHut = false;
  engine::Ref<engine::Text> _HatsText;
  std::string _SelectHero;
  engine::Ref<CameraSkin> _CameraSkin;
  std::vector<engine::Ref<PanelSkinItem>> _SkinItems;

  SkinsShop() : ShopWindow("Skins/Players/") {}
  void select(PanelSkinItem& cell);
  void _BuySkin();
  void _UseSelectSkin();
  /// Opens the hats shop over this one.
  void _OpenHats();

  static void registerType(engine::ClassBuilder<SkinsShop>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  PanelSkinItem* selected() const;
};

class CanvasHats : public ShopWindow {
  HL_COMPONENT(CanvasHats, ShopWindow)
 public:
  static constexpr const char* kTemplate = "Skins/UI/CanvasHats";
  static engine::Ref<CanvasHats> instance;

  engine::Ref<CanvasHatsItem> _SelectHat;
  std::shared_ptr<const HatData> _HatData;

  CanvasHats() : ShopWindow("Hats/Players/") {}
  void select(CanvasHatsItem& cell);
  void _BuyHat();
  void _UseSelectSkin();

  static void registerType(engine::ClassBuilder<CanvasHats>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  std::vector<engine::render::TargetId> targets_;
};

/// The skins mirror: the player walking in opens the skins shop.
class ShopTrigger : public engine::Behaviour {
  HL_COMPONENT(ShopTrigger, engine::Behaviour)
 public:
  std::string _path = "Skins/Players/";
  bool _SetupBody = false, _SetupLegs = false, _SetupFull = false, _SetupHut = false;
  engine::Ref<SkinsShop> _store;

  static void registerType(engine::ClassBuilder<ShopTrigger>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

/// The dump's "shop" section: the open shop's entries, or null.
nlohmann::json shopDump(engine::World& world);

}  // namespace game
