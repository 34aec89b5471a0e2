#pragma once
// Text helpers both programs share. Texts are byte strings of CP437
// characters; a blank is code 32 only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/blanks.h"

namespace common {

constexpr std::size_t kTextCapacity = 255;

// A view of the text without its leading blanks.
inline std::string_view WithoutLeadingBlanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return text.substr(first);
}
std::string TrimLeading(std::string_view text);
std::string TrimTrailing(std::string_view text);
// The length of the text without its trailing blanks.
using platform::LengthWithoutTrailingBlanks;
// A view of the text without its leading and trailing blanks.
inline std::string_view TrimBlanks(std::string_view text) {
  return WithoutLeadingBlanks(text.substr(0, LengthWithoutTrailingBlanks(text)));
}
// Only a to z change.
std::string UpCaseText(std::string_view text);
// The same into upper, whose room is used again.
void UpCaseText(std::string_view text, std::string& upper);
bool ContainsText(std::string_view text, std::string_view part);
std::string IntToText(std::int64_t value);
// A number's decimal digits held in place, without a string of their own:
// for texts written in parts, such as the lines of an output file.
class NumberText {
 public:
  explicit NumberText(std::int64_t value);
  operator std::string_view() const { return {digits_.data(), size_}; }

 private:
  // A sign and 19 digits at most.
  std::array<char, 20> digits_;
  std::uint8_t size_ = 0;
};
// Blanks before the text up to width characters; a longer text is not cut.
std::string PadLeft(std::string_view text, std::size_t width);
// Right-aligned in 8 columns; a longer number is not cut.
std::string FormatCount(std::int64_t value);
// A negative count gives the empty text; at most a text's capacity.
std::string CharString(char ch, int count);

}  // namespace common
