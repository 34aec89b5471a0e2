#include "common/text.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/ascii_case.h"

namespace common {

std::string TrimLeading(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return std::string(text.substr(first));
}

std::size_t LengthWithoutTrailingBlanks(std::string_view text) {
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

std::string FormatCount(std::int64_t value) { return PadLeft(NumberText(value), 8); }

std::string CharString(char ch, int count) {
  if (count <= 0) return {};
  return std::string(std::min<std::size_t>(static_cast<std::size_t>(count), kTextCapacity), ch);
}

}  // namespace common
