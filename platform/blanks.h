#pragma once
// Trailing blanks of fixed-width fields and of the lines built from them;
// a blank is code 32 only.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The length of the bytes without their trailing blanks.
inline std::size_t LengthWithoutTrailingBlanks(std::string_view text) {
  // Fields are mostly blank padding: eight blanks are passed at a time.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020u;
  std::size_t length = text.size();
  while (length >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + length - 8, 8);
    // The bytes that are no blanks; the last of them in memory ends the
    // text, and it is found from the word's end without a byte loop.
    std::uint64_t others = word ^ kEightBlanks;
    if (others != 0) {
      int after = std::endian::native == std::endian::little ? std::countl_zero(others) : std::countr_zero(others);
      return length - static_cast<std::size_t>(after / 8);
    }
    length -= 8;
  }
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

// A line given in parts without the trailing blanks of them all: the parts
// kept whole, then what is left of the last one that has a byte that is no
// blank. The blanks are found in the parts themselves, before they are
// copied anywhere. Every writer of such a line makes it so.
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
  std::size_t Size() const {
    std::size_t size = Last.size();
    for (std::string_view part : Whole) size += part.size();
    return size;
  }
  std::span<const std::string_view> Whole;
  std::string_view Last;
};

inline std::string JoinedWithoutTrailingBlanks(std::span<const std::string_view> parts) {
  TrimmedParts trimmed(parts);
  std::string line;
  line.reserve(trimmed.Size());
  for (std::string_view part : trimmed.Whole) line += part;
  line += trimmed.Last;
  return line;
}

}  // namespace platform
