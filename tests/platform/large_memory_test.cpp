/*
 * Writes and reads back blocks from AllocateLarge, then runs a vector on LargeAllocator through
 * growth and a return to a small size.
 */
#include "platform/large_memory.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Tables of every size, below and above a huge page, hold what is written,
// across a container's growth.
TEST(LargeMemory, TablesOfEverySizeHoldWhatIsWritten) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  for (std::size_t bytes : {std::size_t{1}, kMiB, 2 * kMiB - 1, 2 * kMiB, 5 * kMiB + 3}) {
    SCOPED_TRACE(bytes);
    auto* data = static_cast<unsigned char*>(platform::AllocateLarge(bytes));
    // The odd step stays below 4096, so it reaches every 4 KiB page, and the values vary; steps of
    // 4096 would write 0 each time.
    for (std::size_t i = 0; i < bytes; i += 4093) data[i] = static_cast<unsigned char>(i);
    data[bytes - 1] = 7;
    // The last byte is left out because it now holds 7; with one byte the loop checks nothing.
    for (std::size_t i = 0; i + 1 < bytes; i += 4093) ASSERT_EQ(data[i], static_cast<unsigned char>(i)) << i;
    EXPECT_EQ(data[bytes - 1], 7);
    platform::FreeLarge(data, bytes);
  }
  std::vector<std::int64_t, platform::LargeAllocator<std::int64_t>> table(10, -1);
  for (std::size_t size : {std::size_t{1} << 19, std::size_t{1} << 20, std::size_t{3}}) {
    table.assign(size, -1);
    table[size - 1] = 5;
    EXPECT_EQ(table[0], size > 1 ? -1 : 5);
    EXPECT_EQ(table.back(), 5);
  }
}

}  // namespace
