// The test terminal itself: it must show what the painter draws, and wrap
// and scroll where a real terminal does, or the pty tests read a screen
// the user never saw.
#include "tests/support/vt_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/term_painter.h"

namespace {

using platform::Console;
using testing_support::VtScreen;

std::string ModelRow(const Console& console, int row) {
  std::string text;
  for (int column = 1; column <= Console::kColumns; ++column) {
    platform::AppendUtf8(text, platform::Cp437ToUnicode(console.CellAt(column, row).Ch));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(VtScreen, ShowsWhatThePainterDrawsCellForCell) {
  Console console;
  platform::TermPainter painter;
  VtScreen screen;
  console.WriteAt(1, 1, "\xc9\xcd\xbb header");
  console.WriteAt(1, 24, std::string(80, 'x'));  // the last column of row 24, then a wrap to row 25
  console.WriteAt(1, 25, std::string(79, 'y'));
  screen.Apply(painter.Redraw(console));
  console.TextColor(14);
  console.WriteAt(5, 1, "changed");
  console.WriteAt(80, 12, "z");
  console.GotoXY(3, 7);
  screen.Apply(painter.Update(console));
  EXPECT_TRUE(screen.Unknown().empty());
  for (int row = 1; row <= Console::kRows; ++row) EXPECT_EQ(screen.Row(row), ModelRow(console, row)) << row;
  EXPECT_EQ(screen.CursorColumn(), 3);
  EXPECT_EQ(screen.CursorRow(), 7);
}

TEST(VtScreen, WrapsAfterTheLastColumnAndScrollsAtTheBottom) {
  VtScreen screen;
  screen.Apply("top\x1b[25;80HA");
  // The wrap waits for the next character: a move cancels it.
  EXPECT_EQ(screen.Row(1), "top");
  screen.Apply("\x1b[24;80HBC");
  EXPECT_EQ(screen.Row(24), std::string(79, ' ') + "B");
  EXPECT_EQ(screen.Row(25), "C" + std::string(78, ' ') + "A");
  screen.Apply("\r\nnext\x1b[7m\t\x1b[2K");
  EXPECT_EQ(screen.Row(1), "");
  EXPECT_EQ(screen.Row(24), "C" + std::string(78, ' ') + "A");
  EXPECT_EQ(screen.Row(25), "next");
  EXPECT_EQ(screen.Unknown(), (std::vector<std::string>{"\t", "\x1b[2K"}));
}

}  // namespace
