#include "platform/write_buffer.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/signals.h"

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
  if (TryFlush()) return;
  // A write given up for a stop signal is that signal's end, not a fault.
  ThrowIfStopSignal();
  throw RunError(errorCode_, place_);
}

bool WriteBuffer::TryFlush() {
  bool written = fd_ < 0 || WriteAll(fd_, std::string_view(data_.get(), used_));
  used_ = 0;
  return written;
}

}  // namespace platform
