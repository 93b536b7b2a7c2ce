// A full save is ~40 keys set in a row; a load is an open and ~40 gets.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/store/store.h"
#include "tests/engine/store/test_folder.h"

namespace {

// Forty keys split by i % 3 into 14 ints, 13 floats and 13 texts.
constexpr int kKeys = 40;
constexpr const char* kPassword = "bench password";

std::vector<std::string> keyNames() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("_Key" + std::to_string(i));
  return keys;
}

// A third each of ints, floats and list-like texts, all changed every round
// so that no set is skipped as unchanged.
void setAll(engine::SaveStore& store, const std::vector<std::string>& keys, int round) {
  for (int i = 0; i < kKeys; ++i) {
    switch (i % 3) {
      case 0: store.setInt(keys[i], round + i); break;
      case 1: store.setFloat(keys[i], float(round) * 0.5f + float(i)); break;
      default:
        store.setText(keys[i], "Objects/item_" + std::to_string(round) + ":" + std::to_string(i) +
                                   ";Skins/Players/0:True;");
    }
  }
}

void BM_SaveFortyKeysEachWrittenThrough(benchmark::State& state) {
  engine::testing::TempFolder folder;
  engine::SaveStore store(folder.path(), kPassword);
  auto keys = keyNames();
  int round = 0;
  setAll(store, keys, round++);  // derives the key outside the timing
  // No batch is open, so each of the forty sets writes the file on its own.
  for (auto _ : state) setAll(store, keys, round++);
}

void BM_SaveFortyKeysInOneBatch(benchmark::State& state) {
  engine::testing::TempFolder folder;
  engine::SaveStore store(folder.path(), kPassword);
  auto keys = keyNames();
  int round = 0;
  setAll(store, keys, round++);
  for (auto _ : state) {
    // Ends with each iteration, so the single write made by its destructor falls inside the
    // timing.
    engine::SaveBatch batch(store);
    setAll(store, keys, round++);
  }
}

void BM_OpenAndGetFortyKeys(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto keys = keyNames();
  {
    // The block ends before the timed loop: the batch is destroyed first and commits while the
    // store still exists, so the file is complete when the loop opens it.
    engine::SaveStore store(folder.path(), kPassword);
    engine::SaveBatch batch(store);
    setAll(store, keys, 1);
  }
  for (auto _ : state) {
    // A new store in each iteration makes opening and reading the file part of the measured time.
    engine::SaveStore store(folder.path(), kPassword);
    std::size_t total = 0;
    // The types must match those setAll wrote for the same i % 3, or the gets would return their
    // defaults.
    for (int i = 0; i < kKeys; ++i) {
      switch (i % 3) {
        case 0: total += std::size_t(store.getInt(keys[i], 0)); break;
        case 1: total += std::size_t(store.getFloat(keys[i], 0.f)); break;
        default: total += store.getText(keys[i], "").size();
      }
    }
    // Uses the sum, so that the compiler cannot drop the gets as having no effect.
    benchmark::DoNotOptimize(total);
  }
}

// Seven repetitions make the library report mean, median and deviation as well, which helps with
// times that depend on the disk.
BENCHMARK(BM_SaveFortyKeysEachWrittenThrough)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_SaveFortyKeysInOneBatch)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_OpenAndGetFortyKeys)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

BENCHMARK_MAIN();
