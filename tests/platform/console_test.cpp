#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/script_frontend.h"
#include "tests/support/screen_picture.h"

namespace {

using platform::Console;
using testing_support::FakeHost;
using testing_support::Picture;

TEST(Console, WritingTheWindowsLastColumnWrapsAtOnceAndTheWindowScrolls) {
  Console console;
  console.Window(3, 2, 6, 4);
  console.Write("abcdefghijklm");
  // 'abcd' wrapped, 'efgh' wrapped, 'ijkl' then scrolled: the window holds
  // the last three rows, and the cursor stands after 'm'.
  EXPECT_EQ(Picture(console, 1, 5), (std::vector<std::string>{"", "  efgh", "  ijkl", "  m", ""}));
  EXPECT_EQ(console.WhereX(), 2);
  EXPECT_EQ(console.WhereY(), 3);
  EXPECT_EQ(console.ScrollCount(), 1);
}

TEST(Console, PositionsAreRelativeToTheWindowAndMovesOutsideAreIgnored) {
  Console console;
  console.Window(10, 5, 20, 8);
  EXPECT_EQ(console.CursorColumn(), 10);
  EXPECT_EQ(console.CursorRow(), 5);
  console.GotoXY(2, 3);
  EXPECT_EQ(console.CursorColumn(), 11);
  EXPECT_EQ(console.CursorRow(), 7);
  for (auto [x, y] : {std::pair{0, 1}, {12, 1}, {1, 5}, {-3, 2}, {1, 0}}) {
    console.GotoXY(x, y);
    EXPECT_EQ(console.WhereX(), 2);
    EXPECT_EQ(console.WhereY(), 3);
  }
  console.Window(0, 1, 80, 25);  // impossible: ignored
  EXPECT_EQ(console.WindowLeft(), 10);
  // Writing at a place outside the window writes at the cursor.
  console.WriteAt(3, 1, "ab");
  console.WriteAt(12, 1, "c");
  EXPECT_EQ(Picture(console, 5, 5)[0], std::string(11, ' ') + "abc");
}

// Back from a box to the whole screen: what the box showed stays, and the
// cursor goes to the screen's top-left cell.
TEST(Console, FullScreenWindowCoversTheScreenFromItsTopLeftCell) {
  Console console;
  console.Window(10, 5, 20, 8);
  console.WriteAt(3, 2, "box");
  console.FullScreenWindow();
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowTop(), 1);
  EXPECT_EQ(console.WindowRight(), Console::kColumns);
  EXPECT_EQ(console.WindowBottom(), Console::kRows);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(Picture(console, 6, 6)[0], std::string(11, ' ') + "box");
}

TEST(Console, ControlCodesMoveTheCursorAndTheBellShowsNothing) {
  FakeHost host({});
  Console console;
  console.SetHost(&host);
  console.Write("ab\acd\bX\rY\nZ");
  EXPECT_EQ(host.Bells, 1);
  EXPECT_EQ(Picture(console, 1, 2), (std::vector<std::string>{"YbcX", " Z"}));
}

TEST(Console, ClearingActsWithinTheWindowInTheCurrentColours) {
  Console console;
  console.Write(std::string(160, '#'));
  console.Window(3, 1, 5, 2);
  console.TextBackground(7);
  console.TextColor(4);
  console.ClrScr();
  console.GotoXY(2, 2);
  console.TextBackground(0);
  console.ClrEol();
  EXPECT_EQ(Picture(console, 1, 2)[0].substr(0, 7), "##   ##");
  EXPECT_EQ(console.CellAt(3, 1), (platform::Cell{' ', 4, 7}));
  EXPECT_EQ(console.CellAt(4, 2), (platform::Cell{' ', 4, 0}));
  EXPECT_EQ(console.CellAt(3, 2), (platform::Cell{' ', 4, 7}));
  EXPECT_EQ(console.CellAt(6, 2).Ch, '#');
}

TEST(Console, BrightAddsEightAndCellsKeepTheirColours) {
  Console console;
  console.TextColor(7);
  console.HighVideo();
  EXPECT_EQ(console.Foreground(), 15);
  console.Write("A");
  console.LowVideo();
  console.TextBackground(9);  // backgrounds are 0 to 7
  console.Write("B");
  EXPECT_EQ(console.CellAt(1, 1), (platform::Cell{'A', 15, 0}));
  EXPECT_EQ(console.CellAt(2, 1), (platform::Cell{'B', 7, 1}));
}

// Code 0 shows as a blank, and at the end of a row it goes with the blanks.
TEST(ScreenText, RowsInUtf8WithoutTrailingBlanksOrZeros) {
  Console console;
  console.WriteAt(1, 1, std::string("a\x82\xc9") + '\0' + " b" + '\0' + "  " + '\0');
  console.WriteAt(1, 2, "\x01\xff");
  std::string text = platform::ScreenText(console);
  EXPECT_EQ(text, std::string("a\u00e9\u2554  b\n\u263a\u00a0\n") + std::string(23, '\n'));
  EXPECT_EQ(Picture(console, 1, 2), (std::vector<std::string>{"a\u00e9\u2554  b", "\u263a\u00a0"}));
}

TEST(Console, ReadingAKeyWithoutAHostIsAConsoleInputFailure) {
  Console console;
  try {
    console.ReadKey();
    FAIL();
  } catch (const platform::RunError& error) {
    EXPECT_EQ(error.Text, "Runtime error 100 at console input.");
  }
}

}  // namespace
