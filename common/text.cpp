#include "common/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "platform/ascii_case.h"

namespace common {

std::string TrimLeading(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return std::string(text.substr(first));
}

std::string TrimTrailing(std::string_view text) {
  return std::string(text.substr(0, LengthWithoutTrailingBlanks(text)));
}

std::string_view TrimBlanks(std::string_view text) {
  text = text.substr(0, LengthWithoutTrailingBlanks(text));
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return text.substr(first);
}

std::string UpCaseText(std::string_view text) {
  std::string upper;
  UpCaseText(text, upper);
  return upper;
}

void UpCaseText(std::string_view text, std::string& upper) {
  upper.assign(text);
  for (char& c : upper) c = platform::UpCaseAscii(c);
}

bool ContainsText(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string IntToText(std::int64_t value) { return std::to_string(value); }

std::string PadLeft(std::string_view text, std::size_t width) {
  std::string padded(text.size() < width ? width - text.size() : 0, ' ');
  padded.append(text);
  return padded;
}

NumberText::NumberText(std::int64_t number) {
  if constexpr (std::endian::native == std::endian::little) {
    if (number >= 0 && number < 100'000'000) {
      // Eight digits, the first in the lowest byte, are split out of the
      // number in parallel: into two halves of four digits in 32-bit lanes,
      // each half into two pairs in 16-bit lanes, each pair into two digits
      // in bytes. Each step's quotient is a multiply and a shift, exact for
      // the values a lane can hold (below 10000, then below 100).
      auto value = static_cast<std::uint64_t>(number);
      std::uint64_t high = value / 10'000;
      std::uint64_t halves = high | ((value - high * 10'000) << 32);
      std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000'007F'0000'007Fu;
      std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
      std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000Fu;
      std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
      // The leading zeros are the low zero bytes; a zero keeps its last one.
      int leading = digits == 0 ? 7 : std::countr_zero(digits) / 8;
      digits += 0x3030'3030'3030'3030u;
      std::memcpy(digits_.data(), &digits, sizeof digits);
      first_ = static_cast<std::uint8_t>(leading);
      size_ = static_cast<std::uint8_t>(8 - leading);
      return;
    }
  }
  const char* end = std::to_chars(digits_.data(), digits_.data() + digits_.size(), number).ptr;
  size_ = static_cast<std::uint8_t>(end - digits_.data());
}

std::string FormatCount(std::int64_t value) { return PadLeft(NumberText(value), 8); }

std::string CharString(char ch, int count) {
  if (count <= 0) return {};
  return std::string(std::min<std::size_t>(static_cast<std::size_t>(count), kTextCapacity), ch);
}

}  // namespace common
