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

// A line given in parts: the parts one after the other, without the
// trailing blanks of them all. Every writer of such a line makes it so.
inline std::string JoinedWithoutTrailingBlanks(std::span<const std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) line += part;
  line.resize(LengthWithoutTrailingBlanks(line));
  return line;
}

}  // namespace platform
