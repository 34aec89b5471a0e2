#pragma once
// Bytes bound for a file descriptor, handed to the system in blocks of
// 64 KiB, so that a program's many small writes cost few system calls.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/blanks.h"
#include "platform/short_copy.h"

namespace platform {

class WriteBuffer {
 public:
  // The bytes go to fd from now on (-1: nowhere, they are dropped); a
  // failed hand-over is the run-time error errorCode at place.
  void Attach(int fd, int errorCode, std::string place);

  void Append(std::string_view bytes) {
    // An empty view may have no data at all.
    if (bytes.empty()) return;
    if (bytes.size() > kSize - used_) {
      std::size_t taken = 0;
      return Append(bytes, taken);
    }
    std::memcpy(data_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  // The parts one after the other without the trailing blanks of them
  // all, then end. A line that fits the block is made where it goes.
  void AppendTrimmedLine(std::span<const std::string_view> parts, std::string_view end) {
    TrimmedParts trimmed(parts);
    if (trimmed.Size() + end.size() > kSize - used_) {
      for (std::string_view part : trimmed.Whole) Append(part);
      Append(trimmed.Last);
      return Append(end);
    }
    char* out = data_.get() + used_;
    for (std::string_view part : trimmed.Whole) out = CopyShort(out, part);
    out = CopyShort(CopyShort(out, trimmed.Last), end);
    used_ = static_cast<std::size_t>(out - data_.get());
  }
  // The same for bytes of any length; taken grows by each one buffered, so
  // that after a failed hand-over it tells how many came before it.
  void Append(std::string_view bytes, std::size_t& taken);
  // CP437 text in UTF-8: each byte 128-255 as its character, the bytes
  // below as they are.
  void AppendCp437AsUtf8(std::string_view text);
  // The bytes appended since Attach, handed over or not.
  std::uint64_t Written() const { return handed_ + used_; }
  // Hands what is buffered to the system; what failed is not offered again.
  void Flush();
  // The same without the report: false when the system did not take it all.
  bool TryFlush();

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 16;

  int fd_ = -1;
  int errorCode_ = 0;
  std::string place_;
  std::unique_ptr<char[]> data_{new char[kSize]};
  std::size_t used_ = 0;
  std::uint64_t handed_ = 0;
};

}  // namespace platform
