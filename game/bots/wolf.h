#pragma once
// The wolf of the military towers: the maniacs' hunter state machine with
// its own values. It is fast (5 / 7 / 9 m/s) and short-sighted (a 20 m
// sight ray), walks the run points only, growls every 4 seconds, has no
// weapon, no head look-at and no kill line, walks to whoever hurt it on
// every hit, and when it dies it leaves the living list at once, lies in
// its death pose for 3 seconds, sinks 1 m over 10 seconds and is removed.
//
// Each wolf of a run of the program gets the next number (idWolf is never
// reset), so the living list names them Wolf1, Wolf2, ...
#include <cstdint>
#include <string>

#include "game/bots/sn_maniac.h"

namespace game {

class Wolf0 : public ManiacHunter {
  HL_COMPONENT(Wolf0, ManiacHunter)
 public:
  static std::int32_t idWolf;     ///< wolves created in this run of the program
  std::int32_t idWolfLocal = 0;   ///< this wolf's number
  std::string _wolfRrrr;          ///< the growl object's template, "" none
  float _TimerRrrr = 0;           ///< seconds since the last growl

  Wolf0() { _distanceSee = 20; }

  void Damage(float damageTmp, std::string weaponName) override;
  engine::Routine _soundRrrr();
  engine::Routine _DeathMove();

  static void registerType(engine::ClassBuilder<Wolf0>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

  float speedFor(const std::string& mode, float designer) const override;
  std::int32_t livesFor(const std::string& mode, std::int32_t designer) const override;
  std::string maniacName() const override { return "Wolf" + std::to_string(idWolfLocal); }
  std::int32_t strikeDamage() const override { return 34; }
  const char* killCutscene() const override { return "_HollowLanterns/Scenes/GameHorror/Kills/Wolf/0/Wolf0kill0"; }
  int killLine() const override { return -1; }
  bool marksBotStrikes() const override { return true; }
  bool dropsKey() const override { return false; }
  const char* idleAnimation() const override { return "idle"; }
  const char* walkAnimation() const override { return "walk"; }
  bool patrolsSafePoints() const override { return false; }
  void onDeathState() override;

 private:
  bool sinking_ = false;
};

}  // namespace game
