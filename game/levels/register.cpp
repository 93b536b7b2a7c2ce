/*
 * Makes the behaviour classes of the levels known to the engine and clears the state that the
 * module holds in a static. The list is kept by hand, and registerClass is a template on the
 * class, so a new behaviour needs both its header included above and a line in the list.
 */
#include "game/levels/register.h"

#include "engine/scene/scene.h"
#include "game/levels/endings.h"
#include "game/levels/farm_level.h"
#include "game/levels/hiding.h"
#include "game/levels/intro_scripts.h"
#include "game/levels/kill_scenes.h"
#include "game/levels/level_loaders.h"
#include "game/levels/level_scripts.h"
#include "game/levels/promo_weapon_out.h"
#include "game/levels/towers_endings.h"
#include "game/levels/towers_level.h"
#include "game/levels/win_scenes.h"

namespace game::levels {

// Bases that other classes here build on, such as ShLoadGame, HuntListener and WinScene, stand
// ahead of the classes derived from them; keep that order when adding to the list.
void registerTypes() {
  engine::registerClass<ShLoadGame>();
  // The derived loaders declare an empty registerType() of their own, which hides the one
  // inherited from ShLoadGame. The field _Loading is therefore named once, in the base's version.
  engine::registerClass<ShLoadGame1>();
  engine::registerClass<ShLoadGame2>();
  engine::registerClass<ShLoadGame3>();
  engine::registerClass<ScNeMain>();
  // Its own started() is empty, so a plain HuntListener placed in a scene hears the event and does
  // nothing; the two classes after it supply the reaction.
  engine::registerClass<HuntListener>();
  engine::registerClass<DestroyAfterStartGame>();
  engine::registerClass<ShStopDialogAfterStart>();
  engine::registerClass<TriggerEnemyEnter>();
  engine::registerClass<IntroScript>();
  engine::registerClass<CameraIntro>();
  engine::registerClass<StartGameHorror0>();
  engine::registerClass<StartGameHorror002>();
  engine::registerClass<ScNeLevel0>();
  engine::registerClass<ScNeLevel02>();
  engine::registerClass<CarHippieVan>();
  engine::registerClass<ShKeyCar0>();
  engine::registerClass<HuntExit>();
  engine::registerClass<Win0achiv2>();
  engine::registerClass<Win0achiv4>();
  engine::registerClass<Maniac0kill0>();
  engine::registerClass<Maniac1kill0>();
  engine::registerClass<ShManiac0Camera0>();
  engine::registerClass<ShManiac1Camera0>();
  engine::registerClass<KillTrigger>();
  engine::registerClass<TriggerKillSh>();
  engine::registerClass<TriggerKillShAlways>();
  engine::registerClass<TriggerDeathSnHome3>();
  engine::registerClass<PromoHomeWeaponOut>();
  engine::registerClass<WinScene>();
  engine::registerClass<_ScNeWin0>();
  engine::registerClass<_ScNeWin1>();
  engine::registerClass<_ScNeWin2>();
  engine::registerClass<_ScNeWin4>();
  engine::registerClass<WinCamera>();
  engine::registerClass<_ScNeCamWin0>();
  engine::registerClass<_ScNeCamWin1>();
  engine::registerClass<_ScNeCamWin2>();
  engine::registerClass<_ScNeCamWin4>();
  engine::registerClass<HideTo>();
  engine::registerClass<CanvasHide>();
  engine::registerClass<EnterRoom>();
  // the military towers
  engine::registerClass<BubbleIntro>();
  engine::registerClass<StartGameHorror1>();
  engine::registerClass<StartGameHorror2>();
  engine::registerClass<StartGameHorror2Achiv4>();
  engine::registerClass<ScNeLevel2>();
  engine::registerClass<ScNeLevel2Achiv4>();
  engine::registerClass<ScNeLevel3>();
  engine::registerClass<CarHippieVanGame2>();
  engine::registerClass<CompanionRemarks>();
  engine::registerClass<SNTriggerSay0>();
  engine::registerClass<SNTriggerSay1>();
  engine::registerClass<ScNeLevel1>();
  engine::registerClass<ShLvl1TriggerCallEnemy>();
  engine::registerClass<ShProvodRepeat>();
  engine::registerClass<ShDoorBunker0>();
  engine::registerClass<ShDoorProvoloka>();
  engine::registerClass<ShTriggerWinBunker0>();
  engine::registerClass<CarPolice0>();
  engine::registerClass<SnOldPhone>();
  engine::registerClass<PromoPolice0script>();
  engine::registerClass<WolfKill0>();
  // These two run WinScene::onStart() before their own timing, so they rely on the base registered
  // further up.
  engine::registerClass<_ScNeWin3>();
  engine::registerClass<_ScNeWin666>();
}

// A static outlives the world it was set in, so without this a later run in the same process would
// begin with the old instance. Another static of this kind in the module needs its own reset here.
void resetProcessState() { CanvasHide::instance.reset(); }

}  // namespace game::levels
