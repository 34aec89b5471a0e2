/*
 * Draws centred lines, boxes and key words on a Console in memory and compares the cells with the
 * expected rows. Text is read back through Picture, which leaves out the blanks at a row's end,
 * and single characters, colours and the cursor come from the console itself. Each test makes its
 * own consoles, so the tests may run in any order.
 */
#include "common/screen.h"

#include <gtest/gtest.h>

#include "common/colours.h"
#include "tests/support/screen_picture.h"

namespace {

using platform::Console;
using testing_support::Picture;

// The box characters take several bytes in UTF-8, so the string constructor that repeats one char
// cannot make these rows.
std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(WriteCentered, StartsAtEightyMinusLengthDivTwo) {
  struct Case {
    std::size_t Length;
    int Column;
  };
  // The column is (80 - length) / 2 rounded down: 43 characters give 37 / 2 = 18, and 78 give 1,
  // the leftmost column.
  const Case cases[] = {{64, 8}, {52, 14}, {43, 18}, {30, 25}, {23, 28}, {1, 39}, {78, 1}};
  for (const Case& c : cases) {
    Console console;
    console.GotoXY(5, 3);
    common::WriteCentered(console, std::string(c.Length, 'x'));
    EXPECT_EQ(Picture(console, 3, 3)[0], std::string(static_cast<std::size_t>(c.Column - 1), ' ') + std::string(c.Length, 'x'))
        << c.Length;
  }
}

TEST(WriteCentered, LongAndEmptyTexts) {
  Console console;
  console.GotoXY(5, 3);
  common::WriteCentered(console, std::string(79, 'y'));  // written from the cursor
  EXPECT_EQ(console.CellAt(5, 3).Ch, 'y');
  EXPECT_EQ(console.CellAt(4, 3).Ch, ' ');

  Console empty;
  common::WriteCentered(empty, "");
  // Nothing is written, yet the cursor still moves to (80 - 0) / 2 = 40.
  EXPECT_EQ(empty.WhereX(), 40);

  Console line;
  line.GotoXY(1, 25);
  common::WriteCenteredLn(line, "last");
  // Ending the line on row 25 scrolls the screen, so the text is found on row 24.
  EXPECT_EQ(Picture(line, 24, 25), (std::vector<std::string>{"                                     last", ""}));
}

TEST(WriteCentered, IgnoresTheWindowsWidth) {
  Console console;
  console.Window(41, 1, 80, 5);
  // Columns count from the window's left edge: 41 + 39 - 1 = 79.
  common::WriteCentered(console, "ab");  // column 39 lies inside this window
  EXPECT_EQ(console.CellAt(79, 1).Ch, 'a');
  EXPECT_EQ(console.CellAt(80, 1).Ch, 'b');
}

TEST(DrawBox, ConverterStatusBoxKeepsWhatTheInsideShowed) {
  Console console;
  for (int row = 5; row <= 14; ++row) {
    console.GotoXY(1, row);
    console.Write(std::string(79, '.'));
  }
  // The lower border lands two rows above the given bottom, on row 12, while the window and cursor
  // reach row 14.
  common::DrawBox(console, 1, 5, 80, 14, false);
  std::string dots(78, '.');
  std::vector<std::string> expected = {"╔" + Repeat("═", 78) + "╗"};
  for (int row = 6; row <= 11; ++row) expected.push_back("║" + dots + "║");
  expected.push_back("╚" + Repeat("═", 78) + "╝");
  expected.push_back("." + dots);
  expected.push_back("." + dots);
  EXPECT_EQ(Picture(console, 5, 14), expected);
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowTop(), 5);
  EXPECT_EQ(console.WindowRight(), 80);
  EXPECT_EQ(console.WindowBottom(), 14);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 14);
}

TEST(DrawBox, ClearedFormShowsBlanksInside) {
  Console console;
  console.Write(std::string(1999, '#'));  // 2000 would scroll
  console.TextColor(common::kOrdinaryText);
  common::DrawBox(console, 5, 18, 75, 25, true);
  std::vector<std::string> rows = Picture(console, 17, 25);
  EXPECT_EQ(rows[0].substr(0, 4), "####");
  EXPECT_EQ(rows[1], "####╔" + Repeat("═", 69) + "╗#####");
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)], "####║" + std::string(69, ' ') + "║#####");
  EXPECT_EQ(rows[6].substr(0, 7), "####╚");
  // Row 24 lies below the border but inside the window, so it is cleared too.
  EXPECT_EQ(rows[7], "####" + std::string(71, ' ') + "#####");
  EXPECT_EQ(rows[8].substr(0, 4), "####");
  EXPECT_EQ(console.CursorColumn(), 5);
  EXPECT_EQ(console.CursorRow(), 25);
}

// The key letter alone takes the given colour; the word goes on in colour 7,
// which stays set for what follows.
TEST(WriteKeyWord, OnlyTheKeyLetterTakesItsColour) {
  Console console;
  console.TextColor(12);
  console.GotoXY(3, 2);
  common::WriteKeyWord(console, 'Q', "uit - ", common::kBrightInput);
  EXPECT_EQ(Picture(console, 2, 2)[0], "  Quit -");
  EXPECT_EQ(console.CellAt(3, 2).Fg, 15);
  for (int column = 4; column <= 8; ++column) EXPECT_EQ(console.CellAt(column, 2).Fg, 7) << column;
  EXPECT_EQ(console.Foreground(), 7);
}

}  // namespace
