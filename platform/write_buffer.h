#pragma once
// Bytes bound for a file descriptor, handed to the system in blocks of
// 64 KiB, so that a program's many small writes cost few system calls.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class WriteBuffer {
 public:
  // The bytes go to fd from now on (-1: nowhere, they are dropped); a
  // failed hand-over is the run-time error errorCode at place.
  void Attach(int fd, int errorCode, std::string place);

  void Append(std::string_view bytes) {
    // An empty view may have no data at all.
    if (bytes.empty()) return;
    if (bytes.size() > kSize - used_) return AppendInBlocks(bytes);
    std::memcpy(data_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  // CP437 text in UTF-8: each byte 128-255 as its character, the bytes
  // below as they are.
  void AppendCp437AsUtf8(std::string_view text);
  // Hands what is buffered to the system; what failed is not offered again.
  void Flush();
  // The same without the report: false when the system did not take it all.
  bool TryFlush();

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 16;
  void AppendInBlocks(std::string_view bytes);

  int fd_ = -1;
  int errorCode_ = 0;
  std::string place_;
  std::unique_ptr<char[]> data_{new char[kSize]};
  std::size_t used_ = 0;
};

}  // namespace platform
