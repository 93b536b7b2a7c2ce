// Rows shared out between this thread and helpers: each row once, whatever
// the split, job after job.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/render/internal/row_bands.h"

namespace engine::render {
namespace {

// Each job counts, per row, how often the row was handed out, and the counts must equal the number
// of jobs. The counters are atomic because bands may run on several threads at once.
TEST(RowBands, EveryRowIsDoneOnceInContiguousBandsJobAfterJob) {
  for (int helpers : {0, 1, 3}) {
    RowBands bands(helpers);
    EXPECT_EQ(bands.bands(), helpers + 1);
    // Up to four bands meet as few as zero rows here, so a split must skip empty bands instead of
    // calling with first equal to end.
    for (int rows : {0, 1, 2, 3, 7, 360}) {
      SCOPED_TRACE(std::to_string(helpers) + " helpers, " + std::to_string(rows) + " rows");
      std::vector<std::atomic<int>> done(static_cast<size_t>(rows));
      std::atomic<int> calls{0};
      for (int job = 0; job < 50; ++job)
        bands.run(rows, [&](int first, int end) {
          EXPECT_LT(first, end);
          ++calls;
          for (int y = first; y < end; ++y) ++done[size_t(y)];
        });
      for (int y = 0; y < rows; ++y) EXPECT_EQ(done[size_t(y)].load(), 50) << "row " << y;
      EXPECT_LE(calls.load(), 50 * bands.bands());
    }
  }
}

TEST(RowBands, HelpersForThisMachineLeaveTheCallerOutAndKeepToTheLimit) {
  const int n = RowBands::helpersForThisMachine(3);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, 3);
  // One core is kept for the caller: 2 cores give 1 helper, and 8 cores give 3, the limit.
  EXPECT_EQ(n, std::min(RowBands::coresForThisProcess() - 1, 3));
  EXPECT_EQ(RowBands::helpersForThisMachine(0), 0);
}

}  // namespace
}  // namespace engine::render
