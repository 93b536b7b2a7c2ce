// A full save of the global state, and loading it once the key is derived.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/scene/scene.h"
#include "game/core/load_save_class.h"
#include "game/core/register.h"
#include "game/core/s_player_prefs.h"
#include "game/core/setup_achivments.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"

namespace {

using game::Vostrel;

// A well-played game: every list holds entries.
struct Fixture {
  engine::World world;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hl-core-bench-" + std::to_string(getpid()));

  Fixture() {
    game::core::registerTypes();
    game::core::resetProcessState();
    world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{HL_SOURCE_DIR "/assets"}));
    std::filesystem::remove_all(dir);
    game::SPlayerPrefs::configure(dir, "bench password");
    world.createObject("Services")->addComponent<Vostrel>()->startUp();
    for (int i = 0; i < 12; ++i) {
      Vostrel::_BackPack.push_back(std::make_shared<game::BackPacks>(game::BackPacks{"item_" + std::to_string(i), i + 1}));
      Vostrel::_SkinDictionary.push_back(
          std::make_shared<game::SkinClasses>(game::SkinClasses{"Skins/Players/" + std::to_string(i + 1), i % 2 == 0}));
      Vostrel::_HatDictionary.push_back(
          std::make_shared<game::HatClasses>(game::HatClasses{"Skins/Hats/" + std::to_string(i), true}));
      Vostrel::_weaponsUpgrade.push_back(
          std::make_shared<game::weaponUpgrade>(game::weaponUpgrade{"weapon_" + std::to_string(i), 1, 2, 3, 0, 1}));
    }
    for (int i = 0; i < 3; ++i)
      Vostrel::_Pets.push_back(std::make_shared<game::PetClass>(game::PetClass{"pet", i, 2, 3, 4, 5}));
    game::LoadSaveClass::_SaveData();  // the store's key is derived here, once
  }
  ~Fixture() {
    game::SPlayerPrefs::configure({});
    std::filesystem::remove_all(dir);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Money changes between saves, so every iteration writes the store file.
void BM_SaveData(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    ++Vostrel::_Money;
    game::LoadSaveClass::_SaveData();
  }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond);

// Nothing changed since the last save: the store writes nothing.
void BM_SaveDataUnchanged(benchmark::State& state) {
  fixture();
  game::LoadSaveClass::_SaveData();
  for (auto _ : state) game::LoadSaveClass::_SaveData();
}
BENCHMARK(BM_SaveDataUnchanged)->Unit(benchmark::kMillisecond);

// A start of the game with the key already derived in this process: open
// the store file (read, authenticate, decrypt) and load it into the state.
void BM_LoadData(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    game::SPlayerPrefs::configure(f.dir, "bench password");
    Vostrel::_BackPack.clear();
    Vostrel::_SkinDictionary.clear();
    Vostrel::_HatDictionary.clear();
    Vostrel::_Pets.clear();
    Vostrel::_weaponsUpgrade.clear();
    game::LoadSaveClass::_LoadData();
  }
  benchmark::DoNotOptimize(Vostrel::_BackPack.size());
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
