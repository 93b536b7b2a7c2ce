#pragma once
// The loaders of the location scenes and the small behaviours that react to
// the start of the hunt.
//
// A loader (one per location scene) puts up the loading screen, starts the
// scene with an empty list of living enemies, and 0.5 s later fades in,
// clears the quest items of earlier runs from the backpack and, 0.1 s after
// that, instantiates the level template of the chosen character (and, in
// some locations, the first maniac at the ScNeSpawnEnemy0 marker).
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene.h"

namespace game {

namespace ui {
class AnyDialog;
}

/// What a loader brings in for one character: the level template and a
/// maniac ("" for none).
struct LevelChoice {
  std::string level;
  std::string maniac;
};

class ShLoadGame : public engine::Behaviour {
  HL_COMPONENT(ShLoadGame, engine::Behaviour)
 public:
  /// The names of the living enemies ("Freddy", "Jason", "Wolf" and a
  /// number): the hunters add themselves, their deaths take them out. The
  /// list the bots keep (ManiacList) is this one.
  static std::vector<std::string>& ListManiacs;
  engine::Ref<engine::GameObject> _Loading;  ///< the loading screen while it is up

  /// Takes the thirteen quest items of every location out of the backpack.
  static void _ClearItems();
  static const std::vector<std::string>& questItems();

  static void registerType(engine::ClassBuilder<ShLoadGame>& c);

 protected:
  void onStart() override;
  /// The level for a character id; an empty level for ids it does not know.
  virtual LevelChoice levelFor(int character) const;

 private:
  engine::Routine load();
};

/// The military towers: one level for every character.
class ShLoadGame1 : public ShLoadGame {
  HL_COMPONENT(ShLoadGame1, ShLoadGame)
 public:
  static void registerType(engine::ClassBuilder<ShLoadGame1>&) {}

 protected:
  LevelChoice levelFor(int character) const override;
};

/// The neighbour's farm: a level and a maniac per character.
class ShLoadGame2 : public ShLoadGame {
  HL_COMPONENT(ShLoadGame2, ShLoadGame)
 public:
  static void registerType(engine::ClassBuilder<ShLoadGame2>&) {}

 protected:
  LevelChoice levelFor(int character) const override;
};

/// The free farm: one level and the first maniac for every character.
class ShLoadGame3 : public ShLoadGame {
  HL_COMPONENT(ShLoadGame3, ShLoadGame)
 public:
  static void registerType(engine::ClassBuilder<ShLoadGame3>&) {}

 protected:
  LevelChoice levelFor(int character) const override;
};

/// A scene switch with the loading screen (0.1 s).
class ScNeMain : public engine::Behaviour {
  HL_COMPONENT(ScNeMain, engine::Behaviour)
 public:
  engine::Routine _LoadScene(std::string _name);
  /// Starts _LoadScene (for buttons and animation events).
  void _Load(std::string _name);
  static void registerType(engine::ClassBuilder<ScNeMain>& c);
};

/// Listens for "StartEnemyGame" and calls `started()` once.
class HuntListener : public engine::Behaviour {
  HL_COMPONENT(HuntListener, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<HuntListener>&) {}

 protected:
  void onStart() override;
  virtual void started() {}
};

/// A peaceful prop or figure that leaves the level when the hunt starts.
class DestroyAfterStartGame : public HuntListener {
  HL_COMPONENT(DestroyAfterStartGame, HuntListener)
 public:
  static void registerType(engine::ClassBuilder<DestroyAfterStartGame>&) {}

 protected:
  void started() override;
};

/// Stops a staged dialog when the hunt starts and leaves with it.
class ShStopDialogAfterStart : public HuntListener {
  HL_COMPONENT(ShStopDialogAfterStart, HuntListener)
 public:
  engine::Ref<ui::AnyDialog> _AnyDialog;  ///< the dialog runner to stop
  static void registerType(engine::ClassBuilder<ShStopDialogAfterStart>& c);

 protected:
  void started() override;
};

/// The volume on a hunter's way out of its lair: the first body tagged
/// "BotEnemy" that enters raises "StartEnemyGame".
class TriggerEnemyEnter : public engine::Behaviour {
  HL_COMPONENT(TriggerEnemyEnter, engine::Behaviour)
 public:
  bool _StateStart = false;  ///< the hunt was started here
  static void registerType(engine::ClassBuilder<TriggerEnemyEnter>& c);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
