#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::render {

/// Splits rows of work into bands, one for the calling thread and one for
/// each helper, and returns when all are done. The helpers sleep between
/// jobs; with none (one core, or a build without threads) the caller does
/// every band itself, so nothing depends on them.
class RowBands {
 public:
  /// The cores this process may run on (what taskset or a container allows).
  static int coresForThisProcess();
  /// Helpers for those cores, the caller's left out (at most `most`).
  static int helpersForThisMachine(int most);

  explicit RowBands(int helpers);
  ~RowBands();
  RowBands(const RowBands&) = delete;
  RowBands& operator=(const RowBands&) = delete;

  int bands() const { return int(threads_.size()) + 1; }
  /// fn(first, end) over [0, rows), in bands() parts.
  void run(int rows, const std::function<void(int, int)>& fn);

 private:
  void helper(int index);
  void band(int index, int rows, const std::function<void(int, int)>& fn) const;

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int, int)>* job_ = nullptr;
  int rows_ = 0;
  uint64_t serial_ = 0;  // counts jobs, so that a helper takes each once
  int pending_ = 0;
  bool quit_ = false;
};

}  // namespace engine::render
