#include "common/text.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(UpCaseText("\x82{z}`@"), "\x82{Z}`@");
}

TEST(Text, PadLeftFillsWithBlanksAndNeverCuts) {
  struct Case {
    std::string In;
    std::size_t Width;
    std::string Out;
  };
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
  EXPECT_EQ(CharString('x', 300).size(), 255u);
}

}  // namespace
