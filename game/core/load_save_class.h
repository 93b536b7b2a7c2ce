#pragma once
// Moves the persistent part of the global state in and out of the save
// store: `_LoadData` once per process at start-up, `_SaveData` whenever a
// screen or action wants progress kept. Every save writes every key, as one
// atomic write of the store (all of a save survives a crash, or none of it).
//
// Keys (in save order): "_LevelPlayer", "_Money", "_Water", "_Food",
// "_NamePlayer", "_PrefabPlayer", "_PrefabPlayerHat" (texts and ints as
// named), "_Setup_Sensitivity", "_Volume" (floats), "_AutoShoot" (int 1/0),
// the player's options of player_options.h, then the lists "_SkinDictionary", "_HatDictionary", "_BackPack",
// "_Achivments", "_Pets", "_weaponUpgrade" in the record format of
// internal/save_lists.h. A damaged list element is skipped and logged.
namespace game {

struct LoadSaveClass {
  static void _LoadData();
  static void _SaveData();
};

}  // namespace game
