// The list texts of the save (backpack, pets, skins, hats, upgrades,
// achievements) and the name, read by the game's loader from a store whose
// values are the input, then shown in the state dump as a run would.
#include <nlohmann/json.hpp>

#include "engine/store/internal/store_file.h"
#include "engine/store/store.h"
#include "game/all/game.h"
#include "game/core/load_save_class.h"
#include "game/core/s_player_prefs.h"
#include "game/core/state_dump.h"
#include "tests/fuzz/fuzz_support.h"

using namespace engine::store_file;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = fuzz::world();
  static const Bytes salt(kSaltSize, 5);
  const std::string input(fuzz::text(data, size));
  Values values;
  for (const char* key : {"_SkinDictionary", "_HatDictionary", "_BackPack", "_Pets", "_weaponUpgrade", "_Achivments",
                          "_NamePlayer", "_PrefabPlayer", "_PrefabPlayerHat"})
    values[key] = input;
  const auto folder = fuzz::scratch() / "lists";
  const Bytes file = seal(values, "fuzz", salt, kMinIterations);
  fuzz::writeFile(folder / "store.bin", {reinterpret_cast<const char*>(file.data()), file.size()});

  game::resetAll();
  game::SPlayerPrefs::configure(folder, "fuzz");
  game::LoadSaveClass::_LoadData();
  (void)game::buildStateDump(world).dump();
  return 0;
}
