#pragma once
// A hint that bytes are wanted soon: the processor fetches them from memory
// while other work goes on. Lookups in a large table, and records visited
// in an order no cache foresees, would otherwise wait for each in turn.
// Measured on the conversion with a notes file kept in memory: 6 to 11 %
// of its time.
#include <atomic>

namespace platform {

inline void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
  // An effect that the compiler sees and that costs no instruction: a
  // function whose only work is the hint is taken for one without effect
  // otherwise, and its calls are dropped.
  std::atomic_signal_fence(std::memory_order_seq_cst);
#else
  (void)address;
#endif
}

}  // namespace platform
