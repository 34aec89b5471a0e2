/*
 * Runs the text helpers over tables of inputs and expected results: trimming, upper case, padding,
 * and numbers as text. The inputs sit mostly at the edges, such as empty strings, widths already
 * filled and the ends of the integer range. Number texts are also compared with std::to_chars over
 * long runs of values.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace common;

TEST(Text, TrimmingRemovesBlanksOnly) {
  struct Case {
    std::string In, Leading, Trailing, Both;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"  a b ", "a b ", "  a b", "a b"},
      {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
      {"x", "x", "x", "x"},
      // Long runs of blanks are passed eight at a time.
      {std::string(74, ' '), "", "", ""},
      {"note" + std::string(70, ' '), "note" + std::string(70, ' '), "note", "note"},
      {" a" + std::string(15, ' ') + "b" + std::string(16, ' '), "a" + std::string(15, ' ') + "b" + std::string(16, ' '),
       " a" + std::string(15, ' ') + "b", "a" + std::string(15, ' ') + "b"},
      {"12345678" + std::string(8, ' '), "12345678" + std::string(8, ' '), "12345678", "12345678"},
  };
  // The last character that is no blank, at every place of a field.
  for (std::size_t last = 0; last < 51; ++last) {
    std::string field(51, ' ');
    field[last] = 'x';
    // A byte above 127 close to the end must count as no blank and must not shift the place found
    // for the last character.
    if (last >= 3) field[last - 3] = '\xFF';
    EXPECT_EQ(TrimTrailing(field), field.substr(0, last + 1)) << last;
    EXPECT_EQ(LengthWithoutTrailingBlanks(field), last + 1) << last;
  }
  for (const Case& c : cases) {
    EXPECT_EQ(TrimLeading(c.In), c.Leading) << "'" << c.In << "'";
    EXPECT_EQ(TrimTrailing(c.In), c.Trailing) << "'" << c.In << "'";
    EXPECT_EQ(TrimBlanks(c.In), c.Both) << "'" << c.In << "'";
  }
}

TEST(Text, UpCaseChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpCaseText("Smith-Jones, jr."), "SMITH-JONES, JR.");
  // The brace and the backquote stand right beside z and a in ASCII, so a range test off by one
  // would change them.
  EXPECT_EQ(UpCaseText("\x82{z}`@"), "\x82{Z}`@");
}

TEST(Text, PadLeftFillsWithBlanksAndNeverCuts) {
  struct Case {
    std::string In;
    std::size_t Width;
    std::string Out;
  };
  // The width is a minimum: a text already that long comes back whole.
  const Case cases[] = {
      {"ab", 4, "  ab"}, {"ab", 2, "ab"}, {"abcd", 2, "abcd"}, {"ab", 0, "ab"}, {"", 3, "   "}, {" a", 3, "  a"},
  };
  for (const Case& c : cases) EXPECT_EQ(PadLeft(c.In, c.Width), c.Out) << "'" << c.In << "' " << c.Width;
}

TEST(Text, NumbersAsText) {
  struct Case {
    std::int64_t Value;
    std::string Text, Count;
  };
  // Counts are set right in eight columns; the nine digits of 123456789 go past them uncut.
  const Case cases[] = {
      {0, "0", "       0"},
      {-1, "-1", "      -1"},
      {-5, "-5", "      -5"},
      {7, "7", "       7"},
      {250, "250", "     250"},
      {32767, "32767", "   32767"},
      {-32768, "-32768", "  -32768"},
      {123456789, "123456789", "123456789"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntToText(c.Value), c.Text);
    EXPECT_EQ(FormatCount(c.Value), c.Count);
  }
}

TEST(Text, CharStringRepeatsACharacter) {
  EXPECT_EQ(CharString('=', 25), std::string(25, '='));
  EXPECT_EQ(CharString(' ', -3), "");
  EXPECT_EQ(CharString('x', 0), "");
  // A length above 255 is cut to 255, and one below zero gives an empty string.
  EXPECT_EQ(CharString('x', 300).size(), 255u);
}

// The digits made in parallel for numbers below 10^8 and the general
// conversion for the rest give what std::to_chars gives: every number up to
// a million, each side of every power of ten, and the ends of the range.
TEST(Text, NumberTextsAreTheNumbersDecimalDigits) {
  auto expected = [](std::int64_t number) {
    // The longest value, the lowest 64-bit number, takes 20 characters, so the conversion always
    // fits.
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
  };
  auto check = [&](std::int64_t number) {
    EXPECT_EQ(std::string(std::string_view(NumberText(number))), expected(number)) << number;
  };
  for (std::int64_t number = -1000; number <= 1'000'000; ++number) check(number);
  std::int64_t power = 1;
  // 10^18 is the last power of ten that 64 bits hold; one more step would overflow.
  for (int exponent = 1; exponent <= 18; ++exponent) {
    power *= 10;
    // At 10^8 the offsets run from 99999998 to 100000002, across the change from one conversion to
    // the other.
    for (std::int64_t offset = -2; offset <= 2; ++offset) check(power + offset);
  }
  // The step shares no factor with 10, so the last digits keep changing along the way.
  for (std::int64_t number = 1; number < 100'000'000; number += 9'973) check(number);
  check(std::numeric_limits<std::int64_t>::max());
  check(std::numeric_limits<std::int64_t>::min());
}

}  // namespace
