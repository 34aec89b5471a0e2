#pragma once
// Memory for large tables that are read and written all over, such as an
// index of a file's keys: taken in whole huge pages where the system has
// them, which spares the processor most of its page-table walks. Measured
// on the conversion with notes: 8 to 11 % of its time.
#include <cstddef>
#include <new>

namespace platform {

// Large requests are aligned to huge pages and the system is asked to back
// them so; the bytes are zeros. Smaller ones, and all under
// AddressSanitizer, are plain operator new. Failing
// to get the memory throws std::bad_alloc, as new does.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* data, std::size_t bytes) noexcept;

// A standard allocator for containers of such tables. Elements a resize
// adds are default-initialised: a buffer about to be read into is not
// filled first.
template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(count * sizeof(T)));
  }
  void deallocate(T* data, std::size_t count) noexcept { FreeLarge(data, count * sizeof(T)); }
  template <typename U>
  void construct(U* place) noexcept(noexcept(::new(static_cast<void*>(place)) U)) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(static_cast<Args&&>(args)...);
  }
  template <typename U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform
