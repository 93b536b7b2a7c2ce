/*
 * Makes the interface module known to the engine and clears what it keeps between runs.
 * `registerTypes` registers the behaviour classes, adds the "dialog" and "shop" dump sections and
 * then installs the one interface service. `resetProcessState` is the counterpart for static state
 * and touches neither the registrations nor the service.
 */
#include "game/ui/register.h"

#include "engine/scene/scene.h"
#include "game/ui/achievements.h"
#include "game/ui/ads.h"
#include "game/ui/canvas_life_minus.h"
#include "game/ui/canvas_message_dialog.h"
#include "game/ui/canvas_setup.h"
#include "game/ui/close_window.h"
#include "game/ui/dialogs.h"
#include "game/ui/food_water_want.h"
#include "game/ui/game_over_win.h"
#include "game/ui/hud_counters.h"
#include "game/ui/interface_service.h"
#include "game/ui/loading_spinner.h"
#include "game/ui/main_menu.h"
#include "game/ui/message.h"
#include "game/ui/message3d.h"
#include "game/ui/policy.h"
#include "game/ui/promo.h"
#include "game/ui/rewards.h"
#include "game/ui/selection.h"
#include "game/ui/shops.h"
#include "game/ui/translate_ui.h"

namespace game::ui {

// Names are looked up from `game::ui` outward, so `Message3DV2` from `game::ui` and `Policy` from
// `game` both work without a prefix. A new class in `game::ui` with the name of one in `game`
// would hide it here and be registered in its place.
void registerTypes() {
  engine::registerClass<LoadingSpinner>();
  engine::registerClass<Message>();
  engine::registerClass<CanvasMessageDialog>();
  engine::registerClass<Dialogs>();
  engine::registerClass<AnyDialog>();
  engine::registerClass<Message3DV2>();
  engine::registerClass<Message3dCorrect>();
  engine::registerClass<WantPrompt>();
  engine::registerClass<CanvasFoodWant>();
  engine::registerClass<CanvasWaterWant>();
  engine::registerClass<WantPromptTrigger>();
  engine::addDumpSection("dialog", dialogDump);
  engine::registerClass<CloseWindow>();
  engine::registerClass<PolicyController>();
  engine::registerClass<Policy>();
  engine::registerClass<ButtonOurGames>();
  engine::registerClass<HtmlPlugin>();
  engine::registerClass<MainSceneController>();
  engine::registerClass<CanvasMainScene>();
  engine::registerClass<LoadSceneTimer>();
  engine::registerClass<CanvasMain>();
  engine::registerClass<Money>();
  engine::registerClass<Lifes>();
  engine::registerClass<Food>();
  engine::registerClass<Water>();
  engine::registerClass<Level>();
  engine::registerClass<CanvasLifeMinus>();
  engine::registerClass<SetupIco>();
  engine::registerClass<CanvasSetup>();
  engine::registerClass<GameModeVostrel>();
  engine::registerClass<CanvasGameMode>();
  engine::registerClass<ScNeSelectIdChar>();
  engine::registerClass<SelectCharacterC>();
  engine::registerClass<ScNeSelectMapController>();
  engine::registerClass<ScNePromo>();
  engine::registerClass<ScNePromoFrame>();
  engine::registerClass<ControllerGameOver>();
  engine::registerClass<ControllerSceneGameOver>();
  engine::registerClass<ControllerSceneWin>();
  engine::registerClass<CanvasWinScene>();
  engine::registerClass<CanvasAchivements>();
  engine::registerClass<CanvasAchivementsItem>();
  engine::registerClass<TranslateUI>();
  engine::registerClass<TranslateUI2>();
  engine::registerClass<CanvasLanguages>();
  engine::registerClass<ClassAD>();
  engine::registerClass<ADSadmob>();
  engine::registerClass<GiftVostrel>();
  engine::registerClass<ADSVostrel>();
  engine::registerClass<DestroyAD>();
  engine::registerClass<DestroyADsimple>();
  engine::registerClass<DestroyLoadingInter>();
  engine::registerClass<CanvasReward>();
  // Abstract, so no object is ever just a `FilmedWindow`. Its own `registerType` lists the camera,
  // the raw image and `_Close`, which `CanvasMessageReward` and `ImageGift` do not repeat in
  // theirs.
  engine::registerClass<FilmedWindow>();
  engine::registerClass<CanvasMessageReward>();
  engine::registerClass<ImageGift>();
  engine::registerClass<CanvasRate>();
  engine::registerClass<ChestADmoney>();
  engine::registerClass<ShopCell>();
  engine::registerClass<ShopWindow>();
  engine::registerClass<PanelSkinItem>();
  engine::registerClass<SkinsShop>();
  engine::registerClass<CanvasHatsItem>();
  engine::registerClass<CanvasHats>();
  engine::registerClass<ShopTrigger>();
  engine::addDumpSection("shop", shopDump);

  // Static because only its address is handed over: the object must outlive this call. It is built
  // on the first call, and a later call passes the same address again.
  static InterfaceService service;
  provideUiService(&service);
}

// Statics declared through `startValue`, such as `Policy::_Policy` or `CanvasReward::instance`,
// are left out because `restoreStartValues()` covers them. A new static that names no start value
// and must not carry over into the next run needs its own line here.
void resetProcessState() {
  Message::_SendText.clear();
  Dialogs::instance = nullptr;
  CanvasFoodWant::instance = nullptr;
  CanvasWaterWant::instance = nullptr;
}

}  // namespace game::ui
