/*
 * Collects bytes in one 64 KiB block and gives them to the descriptor when more arrive for a full
 * block or a flush is asked for. Converted CP437 text takes the same way, through Append. Nothing
 * is flushed at destruction, so the owner must flush last.
 */
#include "platform/write_buffer.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/signals.h"

namespace platform {
namespace {

struct HighCharacters {
  HighCharacters() {
    for (int code = 128; code < 256; ++code) {
      AppendUtf8(Utf8[code - 128], Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    }
  }
  std::array<std::string, 128> Utf8;
};

const HighCharacters& HighCharactersInUtf8() {
  static const HighCharacters table;
  return table;
}

}  // namespace

void WriteBuffer::AppendCp437AsUtf8(std::string_view text) {
  const HighCharacters& high = HighCharactersInUtf8();
  while (!text.empty()) {
    auto end = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 128; });
    std::size_t plain = static_cast<std::size_t>(end - text.begin());
    Append(text.substr(0, plain));
    if (plain == text.size()) return;
    Append(high.Utf8[static_cast<std::uint8_t>(text[plain]) - 128]);
    text.remove_prefix(plain + 1);
  }
}

// Bytes still buffered are dropped and both counts restart, so a flush has to come first.
void WriteBuffer::Attach(int fd, int errorCode, std::string place) {
  fd_ = fd;
  errorCode_ = errorCode;
  place_ = std::move(place);
  used_ = 0;
  handed_ = 0;
}

// With 65530 bytes used, ten more go in as 6, a flush, then 4; if that flush throws, taken has
// grown by 6.
void WriteBuffer::Append(std::string_view bytes, std::size_t& taken) {
  while (!bytes.empty()) {
    if (used_ == kSize) Flush();
    std::size_t part = std::min(bytes.size(), kSize - used_);
    std::memcpy(data_.get() + used_, bytes.data(), part);
    used_ += part;
    taken += part;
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
  // The counts move even after a failure, so a flush leaves Written() unchanged.
  handed_ += used_;
  used_ = 0;
  return written;
}

}  // namespace platform
