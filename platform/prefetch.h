#pragma once
// A hint that bytes are wanted soon: the processor fetches them from memory
// while other work goes on. Lookups in a large table, and records visited
// in an order no cache foresees, would otherwise wait for each in turn.
// Measured: 5 to 6 % of the marriage report's time and of a conversion
// whose notes file is read ahead, 3 to 5 % of one whose notes file is kept
// in memory.
#include <atomic>

namespace platform {

inline void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
  // The fence keeps each hint where it is asked for, even in a loop that
  // does nothing else; it costs no instruction.
  std::atomic_signal_fence(std::memory_order_seq_cst);
#else
  (void)address;
#endif
}

}  // namespace platform
