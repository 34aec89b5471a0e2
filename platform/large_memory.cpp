#include "platform/large_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Under AddressSanitizer every table is plain memory, whose bounds it
// checks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapsLargeTables = false;
#else
constexpr bool kMapsLargeTables = true;
#endif

constexpr std::size_t kPage = 4096;

// Whole huge pages as far as the table fills them, small pages after: a
// table does not take more memory than it needs.
std::size_t RoundedUp(std::size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (!kMapsLargeTables || bytes < kHugePage) return ::operator new(bytes);
  std::size_t size = RoundedUp(bytes);
  if (size < bytes || size + kHugePage < size) throw std::bad_alloc();
  // A huge page more than needed, so that an aligned stretch lies inside;
  // the pieces before and after it go back at once.
  void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(mapped);
  std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  std::size_t after = start + size + kHugePage - (aligned + size);
  if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + size), after);
  // Only a hint: where the system has no huge pages the memory works alike.
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* data, std::size_t bytes) noexcept {
  if (data == nullptr) return;
  if (!kMapsLargeTables || bytes < kHugePage) return ::operator delete(data);
  ::munmap(data, RoundedUp(bytes));
}

}  // namespace platform
