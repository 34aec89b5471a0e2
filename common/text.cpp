/*
 * Builds the owned strings both programs need on top of the header's view helpers: the trims copy
 * a narrowed view, and FormatCount pads digits that NumberText holds in place.
 */
#include "common/text.h"

#include <algorithm>
#include <charconv>

#include "platform/ascii_case.h"

namespace common {

std::string TrimLeading(std::string_view text) { return std::string(WithoutLeadingBlanks(text)); }

std::string TrimTrailing(std::string_view text) {
  return std::string(text.substr(0, LengthWithoutTrailingBlanks(text)));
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
  // Compared before subtracting because both sizes are unsigned: a 5-character text in width 3
  // would otherwise wrap round to a huge count.
  std::string padded(text.size() < width ? width - text.size() : 0, ' ');
  padded.append(text);
  return padded;
}

NumberText::NumberText(std::int64_t number) {
  const char* end = std::to_chars(digits_.data(), digits_.data() + digits_.size(), number).ptr;
  size_ = static_cast<std::uint8_t>(end - digits_.data());
}

std::string FormatCount(std::int64_t value) { return PadLeft(NumberText(value), 8); }

std::string CharString(char ch, int count) {
  // Tested before the cast: -1 would become a huge unsigned number and come out as 255 characters.
  if (count <= 0) return {};
  return std::string(std::min<std::size_t>(static_cast<std::size_t>(count), kTextCapacity), ch);
}

}  // namespace common
