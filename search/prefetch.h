#pragma once
// A hint that bytes are wanted soon: the processor fetches them from memory
// while other work goes on. The scan and the report visit the records and
// entries in an order no cache foresees, and the waits for them would take
// a large part of their time.
#include <atomic>

namespace search {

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

}  // namespace search
