#pragma once
// Bytes bound for a file descriptor, handed to the system in blocks of
// 64 KiB, so that a program's many small writes cost few system calls.
#include <cstring>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/blanks.h"
#include "platform/short_copy.h"

namespace platform {

// Parts of a line without the line's trailing blanks: those kept whole,
// then what is left of the last one with a byte that is no blank.
struct TrimmedParts {
  explicit TrimmedParts(std::span<const std::string_view> parts) {
    for (std::size_t count = parts.size(); count > 0; --count) {
      std::size_t length = LengthWithoutTrailingBlanks(parts[count - 1]);
      if (length == 0) continue;
      Whole = parts.first(count - 1);
      Last = parts[count - 1].substr(0, length);
      return;
    }
  }
  std::span<const std::string_view> Whole;
  std::string_view Last;
};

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
  // The parts one after the other without the trailing blanks of all of
  // them, then end. Lines are mostly short parts, copied here without a
  // call each and trimmed where they were copied to.
  void AppendTrimmedLine(std::span<const std::string_view> parts, std::string_view end) {
    std::size_t total = end.size();
    for (std::string_view part : parts) total += part.size();
    if (total > kSize - used_) return AppendTrimmedLineInBlocks(parts, end);
    char* line = data_.get() + used_;
    char* out = line;
    for (std::string_view part : parts) out = CopyShort(out, part);
    EndTrimmedLine(line, out, end);
  }
  // The same for a line of at most three parts, when it fits the block as
  // it is: false, and nothing written, otherwise. Inlined where a line's
  // parts are known, their copies are a few fixed moves.
  bool TryAppendTrimmedLine(std::string_view head, std::string_view middle, std::string_view tail,
                            std::string_view end) {
    std::size_t total = head.size() + middle.size() + tail.size() + end.size();
    if (total > kSize - used_) return false;
    char* line = data_.get() + used_;
    EndTrimmedLine(line, CopyShort(CopyShort(CopyShort(line, head), middle), tail), end);
    return true;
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
  void AppendTrimmedLineInBlocks(std::span<const std::string_view> parts, std::string_view end);
  // The line copied from line to out loses its trailing blanks and gets
  // end, and is buffered.
  void EndTrimmedLine(char* line, const char* out, std::string_view end) {
    char* kept = line + LengthWithoutTrailingBlanks(std::string_view(line, static_cast<std::size_t>(out - line)));
    used_ = static_cast<std::size_t>(CopyShort(kept, end) - data_.get());
  }

  int fd_ = -1;
  int errorCode_ = 0;
  std::string place_;
  std::unique_ptr<char[]> data_{new char[kSize]};
  std::size_t used_ = 0;
};

}  // namespace platform
