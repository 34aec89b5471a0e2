#pragma once
// Room for large reads of a file, placed for each read at the same offset
// within a page as the file's bytes it reads. The kernel copies a read's
// bytes up to five times slower to a destination that lies a few bytes
// ahead of its source within a page, as the 16 bytes by which the heap's
// large blocks start after a page's start put it for reads from a page's
// start.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class ReadRoom {
 public:
  ReadRoom() = default;
  explicit ReadRoom(std::size_t bytes) { Reserve(bytes); }
  // Room for reads of up to bytes bytes from now on; what For gave before
  // may move.
  void Reserve(std::size_t bytes) {
    if (room_.size() < bytes + kPage) room_.resize(bytes + kPage);
  }
  // Room for the bytes from offset on, as many as reserved.
  char* For(std::size_t offset) {
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(room_.data());
    return room_.data() + ((offset - start) & (kPage - 1));
  }

 private:
  static constexpr std::size_t kPage = 4096;
  std::vector<char> room_;
};

}  // namespace platform
