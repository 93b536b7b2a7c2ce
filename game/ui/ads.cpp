/*
 * Runs the ad requests of a scene and pays out rewards. A request passes the connection and
 * provider checks, puts up a loading cover, waits 0.3 s and then asks the provider to show. An
 * earned reward enters through ADSVostrel::_GetReward, which releases the cover through the shared
 * _LoadingDestroy flag and, once the application is not paused, lets GiftVostrel pay whatever
 * RewardNumber names, so that number has to be set beforehand. The covers remove themselves on
 * their own timers.
 */
#include "game/ui/ads.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "game/core/scene_helpers.h"
#include "game/core/event_manager.h"
#include "game/core/load_save_class.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/ui/game_over_win.h"
#include "game/ui/ui_common.h"

namespace game {

engine::Ref<GiftVostrel> GiftVostrel::instance = startValue(GiftVostrel::instance);
engine::Ref<ADSVostrel> ADSVostrel::instance = startValue(ADSVostrel::instance);
// True until a check says otherwise, so the first manager sets up its provider without waiting for
// CheckInternet.
bool ADSVostrel::_StateInternet = startValue(ADSVostrel::_StateInternet, true);
bool ADSVostrel::_LoadingDestroy = startValue(ADSVostrel::_LoadingDestroy, false);
// 0 matches no case of the reward table: nothing is paid, though the save still runs.
std::int32_t ADSVostrel::RewardNumber = startValue(ADSVostrel::RewardNumber, 0);
std::string ADSVostrel::RewardDesc = startValue(ADSVostrel::RewardDesc);

void ClassAD::registerType(engine::ClassBuilder<ClassAD>& c) {
  c.field("showBanner", &ClassAD::showBanner)
      .field("showInterstitial", &ClassAD::showInterstitial)
      .field("showReward", &ClassAD::showReward)
      .field("moreInterstitials", &ClassAD::moreInterstitials);
}

// --- rewards ---------------------------------------------------------------

void GiftVostrel::_GetReward() {
  const auto& ui = [](int slot) { return VostrelTranslateConts::text(slot); };
  // Each case that raises an event changes its value first, so listeners to changeMoney,
  // changeWater or changeFood read the new amount.
  switch (ADSVostrel::RewardNumber) {
    case 1:
      Vostrel::_Money += 1490;
      Vostrel::_MessageGiftReward("+1490 " + ui(24), "Textures/UI/coins");
      EventManager::TriggerEvent("changeMoney");
      break;
    case 2: {
      Vostrel::_MessageGiftReward(ui(42), "");
      engine::GameObject* holder = world().createObject("PodskazkaAction");
      // The component is asked for by name, so a build without it compiles all the same and ends
      // up here with a warning.
      if (!holder->addComponent("PodskazkaAction"))
        engine::log::warn(holder->path(), "the item hint is not in this build");
      break;
    }
    case 3:
      Vostrel::_MessageGiftReward(ui(76), "Textures/UI/water");
      Vostrel::_Water = 100;
      EventManager::TriggerEvent("changeWater");
      break;
    case 4:
      Vostrel::_MessageGiftReward(ui(79), "Textures/UI/food");
      Vostrel::_Food = 100;
      EventManager::TriggerEvent("changeFood");
      break;
    case 5: {
      // Paid and shown are the same figure: winnings of 300 add 600 and the message reads "+600".
      const std::int32_t gain = 2 * ControllerSceneWin::_moneyWin;
      Vostrel::_Money += gain;
      Vostrel::_MessageGiftReward("+" + std::to_string(gain), "Textures/UI/coins");
      EventManager::TriggerEvent("changeMoney");
      break;
    }
    default:
      break;
  }
  LoadSaveClass::_SaveData();
}

void GiftVostrel::registerType(engine::ClassBuilder<GiftVostrel>& c) {
  c.method("_GetReward", &GiftVostrel::_GetReward);
}

// --- the manager -------------------------------------------------------------

void ADSVostrel::onStart() {
  // The newest manager takes over the static reference, which outlives scene changes.
  instance = this;
  gameObject().addComponent<GiftVostrel>();
  // The flag still holds the result of an earlier check here, since the check started on the next
  // line reports only after 0.1 s.
  if (_StateInternet) Initialization();
  startRoutine(CheckInternet());
  if (cheaterLoading) _CreateCheatingCanvas();
}

void ADSVostrel::Initialization() {
  // The network adapter is not part of this build: every scene gets the
  // empty provider, whatever testAdmob says.
  ClassAD* provider = gameObject().addComponent<ADSadmob>();
  // These are copies: changing the manager's settings afterwards does not reach the provider.
  provider->showBanner = showBanner;
  provider->showInterstitial = showInterstitial;
  provider->showReward = showReward;
  provider->moreInterstitials = moreInterstitials;
  _ClassAD = provider;
}

// Runs once per manager, not as a poll. Without a Device service a default-made Device is asked
// instead.
engine::Routine ADSVostrel::CheckInternet() {
  co_await engine::WaitSeconds{0.1f};
  const engine::Device* device = world().service<engine::Device>();
  const engine::NetworkReachability r =
      device ? device->reachability() : engine::Device().reachability();
  _StateInternet = r != engine::NetworkReachability::NotReachable;
}

bool ADSVostrel::_GetStateInterstitial() {
  if (!_StateInternet || !_ClassAD) return false;
  return _ClassAD->_GetStateInterstitial();
}

void ADSVostrel::_ShowInter() {
  // With nothing loaded this returns before any cover or delay, so the caller's flow is not held
  // up.
  if (!_StateInternet || !_ClassAD || !_ClassAD->_GetStateInterstitial()) return;
  _CreateLoadingAD();
  startRoutine(showAfter(false));
}

void ADSVostrel::showInterIfAny() {
  if (ADSVostrel* m = instance.get()) m->_ShowInter();
}

void ADSVostrel::_ShowReward() {
  // Three outcomes: without a connection or provider nothing happens at all, with no reward loaded
  // the short notice appears, and otherwise the loading cover goes up and the advertisement
  // follows.
  if (!_StateInternet || !_ClassAD) return;
  if (!_ClassAD->_GetStateRewardAD()) {
    _RewardDontReady();
    return;
  }
  _CreateLoadingAD();
  startRoutine(showAfter(true));
}

// The wait leaves the loading cover on screen for a moment before the provider takes over.
engine::Routine ADSVostrel::showAfter(bool reward) {
  co_await engine::WaitSeconds{0.3f};
  // The provider may have been destroyed during the wait, so the check made by the caller no
  // longer counts.
  if (!_ClassAD) co_return;
  if (reward)
    _ClassAD->_ShowRewardAD();
  else
    _ClassAD->_ShowInterstitial();
}

void ADSVostrel::_GetReward() {
  // DestroyAD watches this flag and may now take the cover down ahead of its 4 s limit.
  _LoadingDestroy = true;
  startRoutine(_ShowMessageReward());
}

// Holds the payout while onApplicationPause reports the application as paused, so the reward
// message appears when the player is back.
engine::Routine ADSVostrel::_ShowMessageReward() {
  while (_AppPause) co_await engine::NextFrame{};
  if (GiftVostrel* gift = GiftVostrel::instance.get()) gift->_GetReward();
  co_await engine::NextFrame{};
}

void ADSVostrel::_Destroybanner() {
  if (_StateInternet && _ClassAD) _ClassAD->_DestroybannerAD();
}

void ADSVostrel::onDestroy() {
  if (_StateInternet && _ClassAD) _ClassAD->_OnDestroyADS();
}

void ADSVostrel::_CreateLoadingAD() {
  // _Loading empties itself once its object is gone, so one cover stands at a time and a later
  // request can make a new one.
  if (_Loading || !_StateInternet || !_ClassAD) return;
  // Cleared before the new cover exists; a true left over from an earlier reward would take it
  // down after 1 s.
  _LoadingDestroy = false;
  engine::GameObject* o = ui::createBlackOverlay(world(), "Load");
  o->addComponent<DestroyAD>();
  _Loading = o;
}

void ADSVostrel::_RewardDontReady() {
  ui::createBlackOverlay(world(), "RewardNO")->addComponent<DestroyADsimple>();
}

void ADSVostrel::_CreateCheatingCanvas() {
  // Put up only with a connection, because DestroyLoadingInter waits for an interstitial to load.
  if (_StateInternet) ui::createBlackOverlay(world(), "Load")->addComponent<DestroyLoadingInter>();
}

void ADSVostrel::registerType(engine::ClassBuilder<ADSVostrel>& c) {
  c.field("showBanner", &ADSVostrel::showBanner)
      .field("showInterstitial", &ADSVostrel::showInterstitial)
      .field("showReward", &ADSVostrel::showReward)
      .field("moreInterstitials", &ADSVostrel::moreInterstitials)
      .field("cheaterLoading", &ADSVostrel::cheaterLoading)
      .field("testAdmob", &ADSVostrel::testAdmob)
      .method("_ShowInter", &ADSVostrel::_ShowInter)
      .method("_ShowReward", &ADSVostrel::_ShowReward)
      .method("_Destroybanner", &ADSVostrel::_Destroybanner);
}

// --- the covers' removal -----------------------------------------------------

void DestroyAD::onUpdate() {
  const float dt = world().time().deltaTime;
  _TimeLeft -= dt;
  _TimerLeft2 += dt;
  // _TimeLeft counts down as the hard limit and _TimerLeft2 counts up as the shortest stay. A flag
  // raised at 0.5 s removes the cover just after 1 s, one raised at 2.5 s removes it on the next
  // update, and without the flag it goes at 4 s.
  if (_TimeLeft <= 0) {
    removeObject(gameObject());
  } else if (_TimerLeft2 > 1 && ADSVostrel::_LoadingDestroy) {
    // Used up here, so one finished advertisement releases one cover.
    ADSVostrel::_LoadingDestroy = false;
    removeObject(gameObject());
  }
}

void DestroyAD::registerType(engine::ClassBuilder<DestroyAD>& c) {
  c.field("_TimeLeft", &DestroyAD::_TimeLeft).field("_TimerLeft2", &DestroyAD::_TimerLeft2);
}

void DestroyADsimple::onUpdate() {
  _TimeLeft -= world().time().deltaTime;
  if (_TimeLeft <= 0) removeObject(gameObject());
}

void DestroyADsimple::registerType(engine::ClassBuilder<DestroyADsimple>& c) {
  c.field("_TimeLeft", &DestroyADsimple::_TimeLeft);
}

void DestroyLoadingInter::onUpdate() {
  const float dt = world().time().deltaTime;
  _TimeLeft -= dt;
  _TimeLife += dt;
  ADSVostrel* manager = ADSVostrel::instance.get();
  // Asked anew each frame. Without a manager, or with a provider that has nothing loaded, this
  // stays false and the cover lasts its full 10 s.
  const bool ready = manager && manager->_GetStateInterstitial();
  // An interstitial ready at 0.4 s still leaves the cover up until 1 s; one ready at 3 s removes
  // it at once.
  if (_TimeLeft <= 0 || (ready && _TimeLife >= 1)) removeObject(gameObject());
}

void DestroyLoadingInter::registerType(engine::ClassBuilder<DestroyLoadingInter>& c) {
  c.field("_TimeLeft", &DestroyLoadingInter::_TimeLeft).field("_TimeLife", &DestroyLoadingInter::_TimeLife);
}

}  // namespace game
