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

/// The leading decimal digits of `name` as a number; 0 when there are none
/// or they do not fit.
std::int32_t GetLeadingNumber(const std::string& name);

class PanelSkinItem : public engine::Behaviour {
  HL_COMPONENT(PanelSkinItem, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _Text;          ///< the price
  engine::Ref<engine::Image> _ImageLock;
  engine::Ref<engine::RawImage> _RawImage;  ///< the live preview
  engine::Ref<engine::GameObject> _Frame;   ///< shown while selected
  std::string _PrefabMaterialPath;
  bool _ReadyRender = false;
  engine::Ref<SkinsShop> _SkinsShop;
  std::shared_ptr<const SkinData> _SkinData;
  bool _Unlocked = false;  ///< owned, or free
  engine::Ref<CameraSkin> _CameraSkin;
  engine::render::TargetId _Target;

  void _Click();
  static void registerType(engine::ClassBuilder<PanelSkinItem>& c);
};

class SkinsShop : public engine::Behaviour {
  HL_COMPONENT(SkinsShop, engine::Behaviour)
 public:
  static constexpr const char* kTemplate = "Skins/UI/PanelSkins";
  static engine::Ref<SkinsShop> instance;

  std::string _path = "Skins/Players/";
  bool _SetupBody = false, _SetupLegs = false, _SetupFull = false, _SetupHut = false;
  engine::Ref<engine::GameObject> _content, _ButtonBuy, _ButtonUse;
  engine::Ref<engine::RawImage> _ImageHeroSelect;
  engine::Ref<engine::Text> _TextPrice, _TextDesk, _TitleText, _BuyText, _UseText, _HatsText, _MoneyText;
  std::string _SelectHero;
  engine::Ref<CameraSkin> _CameraSkin;
  engine::Ref<PanelSkinItem> _FirstItem;
  std::vector<engine::Ref<PanelSkinItem>> _SkinItems;
  engine::Ref<engine::GameObject> _MessageWindow;
  std::int32_t _ClickCheat = 0;

  void select(PanelSkinItem& cell);
  void _BuySkin();
  void _UseSelectSkin();
  void _Close();
  void _AddCheatMoney();
  /// Opens the hats shop over this one.
  void _OpenHats();

  static void registerType(engine::ClassBuilder<SkinsShop>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine _SelectFirst();
  PanelSkinItem* selected() const;
  float stickRepeat_ = 0;
};

class CanvasHatsItem : public engine::Behaviour {
  HL_COMPONENT(CanvasHatsItem, engine::Behaviour)
 public:
  engine::Ref<engine::Text> _Text;
  engine::Ref<engine::Image> _ImageLock;
  engine::Ref<engine::RawImage> _RawImage;
  engine::Ref<engine::GameObject> _Frame;
  engine::Ref<CanvasHats> _CanvasHats;
  std::shared_ptr<const HatData> _HatData;
  bool _Lock = true;
  std::string _PrefabPath;
  engine::render::TargetId _Target;

  void _Click();
  static void registerType(engine::ClassBuilder<CanvasHatsItem>& c);
};

class CanvasHats : public engine::Behaviour {
  HL_COMPONENT(CanvasHats, engine::Behaviour)
 public:
  static constexpr const char* kTemplate = "Skins/UI/CanvasHats";
  static engine::Ref<CanvasHats> instance;

  std::string _path = "Hats/Players/";
  engine::Ref<engine::GameObject> _content, _ButtonBuy, _ButtonUse;
  engine::Ref<engine::RawImage> _ImageHeroSelect;
  engine::Ref<engine::Text> _TextPrice, _TextDesk, _TitleText, _BuyText, _UseText, _MoneyText;
  engine::Ref<CanvasHatsItem> _SelectHat;
  std::shared_ptr<const HatData> _HatData;
  engine::Ref<CanvasHatsItem> _FirstItem;
  engine::Ref<engine::GameObject> _MessageWindow;
  std::int32_t _ClickCheat = 0;

  void select(CanvasHatsItem& cell);
  void _BuyHat();
  void _UseSelectSkin();
  void _Close();
  void _AddCheatMoney();

  static void registerType(engine::ClassBuilder<CanvasHats>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine _SelectFirst();
  std::vector<engine::render::TargetId> targets_;
  float stickRepeat_ = 0;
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
