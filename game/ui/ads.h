#pragma once
// The ad manager and its provider interface. This desktop and web build has
// only the empty provider: no advertisement is ever loaded or shown, every
// interstitial request goes straight on, and every rewarded request shows
// the short "not ready" cover. Nothing waits on a network.
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"

namespace game {

/// The provider interface; the base does nothing and has nothing loaded.
class ClassAD : public engine::Behaviour {
  HL_COMPONENT(ClassAD, engine::Behaviour)
 public:
  bool showBanner = false;
  bool showInterstitial = false;
  bool showReward = false;
  bool moreInterstitials = false;

  virtual void _ShowInterstitial() {}
  virtual bool _GetStateInterstitial() { return false; }
  virtual void _ShowRewardAD() {}
  virtual bool _GetStateRewardAD() { return false; }
  virtual void _OnDestroyADS() {}
  virtual void _DestroybannerAD() {}

  static void registerType(engine::ClassBuilder<ClassAD>& c);
};

/// The empty provider: never has an advertisement.
class ADSadmob : public ClassAD {
  HL_COMPONENT(ADSadmob, ClassAD)
 public:
  static void registerType(engine::ClassBuilder<ADSadmob>&) {}
};

/// Grants the reward of the pending reward number (ADSVostrel::RewardNumber).
class GiftVostrel : public engine::Behaviour {
  HL_COMPONENT(GiftVostrel, engine::Behaviour)
 public:
  static engine::Ref<GiftVostrel> instance;
  /// The reward table: 1 coins, 2 the item hint, 3 water, 4 food, 5 the
  /// doubled winnings; then, whatever the number, all progress is saved.
  void _GetReward();
  static void registerType(engine::ClassBuilder<GiftVostrel>& c);

 protected:
  void onStart() override { instance = this; }
};

class ADSVostrel : public engine::Behaviour {
  HL_COMPONENT(ADSVostrel, engine::Behaviour)
 public:
  static engine::Ref<ADSVostrel> instance;  ///< the manager of the current scene (never cleared)
  static bool _StateInternet;               ///< the last connection check
  static bool _LoadingDestroy;              ///< an advertisement was shown: the cover may go
  static std::int32_t RewardNumber;
  static std::string RewardDesc;

  // Designer settings.
  bool showBanner = false;
  bool showInterstitial = false;
  bool showReward = false;
  bool moreInterstitials = false;
  bool cheaterLoading = false;  ///< put up the start-up cover on the first frame
  bool testAdmob = true;        ///< the empty provider (the only one in this build)

  engine::Ref<ClassAD> _ClassAD;
  engine::Ref<engine::GameObject> _Loading;
  bool _AppPause = false;

  void _ShowInter();
  bool _GetStateInterstitial();
  void _ShowReward();
  void _GetReward();
  void _Destroybanner();
  void _CreateLoadingAD();
  void _RewardDontReady();
  void _CreateCheatingCanvas();
  void Initialization();

  /// Static fronts for callers that may run in a scene without a manager.
  static void showInterIfAny();

  static void registerType(engine::ClassBuilder<ADSVostrel>& c);

 protected:
  void onStart() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override { _AppPause = paused; }

 private:
  engine::Routine CheckInternet();
  engine::Routine showAfter(bool reward);
  engine::Routine _ShowMessageReward();
};

/// Removes the loading cover after 4 s, or after 1 s once an advertisement
/// was shown or a reward earned.
class DestroyAD : public engine::Behaviour {
  HL_COMPONENT(DestroyAD, engine::Behaviour)
 public:
  float _TimeLeft = 4;
  float _TimerLeft2 = 0;
  static void registerType(engine::ClassBuilder<DestroyAD>& c);

 protected:
  void onUpdate() override;
};

/// Removes the "not ready" cover after 3 s.
class DestroyADsimple : public engine::Behaviour {
  HL_COMPONENT(DestroyADsimple, engine::Behaviour)
 public:
  float _TimeLeft = 3;
  static void registerType(engine::ClassBuilder<DestroyADsimple>& c);

 protected:
  void onUpdate() override;
};

/// Removes the start-up cover after 10 s, or after 1 s once an
/// interstitial is ready.
class DestroyLoadingInter : public engine::Behaviour {
  HL_COMPONENT(DestroyLoadingInter, engine::Behaviour)
 public:
  float _TimeLeft = 10;
  float _TimeLife = 0;
  static void registerType(engine::ClassBuilder<DestroyLoadingInter>& c);

 protected:
  void onUpdate() override;
};

}  // namespace game
