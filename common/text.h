#pragma once
// Text helpers both programs share. Texts are byte strings of CP437
// characters; a blank is code 32 only.
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

constexpr std::size_t kTextCapacity = 255;

std::string TrimLeading(std::string_view text);
std::string TrimTrailing(std::string_view text);
// The length of the text without its trailing blanks.
std::size_t LengthWithoutTrailingBlanks(std::string_view text);
// A view of the text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);
// Only a to z change.
std::string UpCaseText(std::string_view text);
// The same into upper, whose room is used again.
void UpCaseText(std::string_view text, std::string& upper);
bool ContainsText(std::string_view text, std::string_view part);
std::string IntToText(std::int64_t value);
// Blanks before the text up to width characters; a longer text is not cut.
std::string PadLeft(std::string_view text, std::size_t width);
// Right-aligned in 8 columns; a longer number is not cut.
std::string FormatCount(std::int64_t value);
// A negative count gives the empty text; at most a text's capacity.
std::string CharString(char ch, int count);

}  // namespace common
