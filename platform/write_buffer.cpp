#include "platform/write_buffer.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/file_io.h"

namespace platform {

void WriteBuffer::Attach(int fd, int errorCode, std::string place) {
  fd_ = fd;
  errorCode_ = errorCode;
  place_ = std::move(place);
  used_ = 0;
}

void WriteBuffer::AppendInBlocks(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kSize) Flush();
    std::size_t part = std::min(bytes.size(), kSize - used_);
    std::memcpy(data_.get() + used_, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
  }
}

void WriteBuffer::Flush() {
  if (!TryFlush()) throw RunError(errorCode_, place_);
}

bool WriteBuffer::TryFlush() {
  bool written = fd_ < 0 || WriteAll(fd_, std::string_view(data_.get(), used_));
  used_ = 0;
  return written;
}

}  // namespace platform
