/*
 * Shares one job's rows between the calling thread and a fixed set of helper threads. run
 * publishes the job under mutex_, wakes the helpers, does band 0 itself and waits until they have
 * counted pending_ down to zero. Jobs must come one at a time, since job_, rows_ and pending_ hold
 * a single job.
 */
#include "engine/render/internal/row_bands.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine::render {

int RowBands::coresForThisProcess() {
  int cores = int(std::thread::hardware_concurrency());
#if defined(__linux__)
  // What taskset or a container allows, not what the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  return std::max(cores, 1);
}

int RowBands::helpersForThisMachine(int most) { return std::clamp(coresForThisProcess() - 1, 0, most); }

RowBands::RowBands(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { helper(i + 1); });
}

RowBands::~RowBands() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RowBands::band(int index, int rows, const std::function<void(int, int)>& fn) const {
  const int n = bands();
  // Neighbouring bands compute the same boundary, so no row is missed or done twice: 10 rows in 4
  // bands split at 0, 2, 5, 7, 10.
  const int first = rows * index / n, end = rows * (index + 1) / n;
  if (first < end) fn(first, end);
}

void RowBands::run(int rows, const std::function<void(int, int)>& fn) {
  if (threads_.empty()) {
    if (rows > 0) fn(0, rows);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &fn;
    rows_ = rows;
    pending_ = int(threads_.size());
    ++serial_;
  }
  wake_.notify_all();
  band(0, rows, fn);
  std::unique_lock<std::mutex> lock(mutex_);
  // Helpers hold only a pointer to fn, so returning earlier could leave them calling a dead
  // function.
  done_.wait(lock, [this] { return pending_ == 0; });
  job_ = nullptr;
}

void RowBands::helper(int index) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || serial_ != seen; });
    if (quit_) return;
    seen = serial_;
    const std::function<void(int, int)>* job = job_;
    const int rows = rows_;
    lock.unlock();
    band(index, rows, *job);
    lock.lock();
    if (--pending_ == 0) done_.notify_one();
  }
}

}  // namespace engine::render
