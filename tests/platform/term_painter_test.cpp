#include "platform/term_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace platform {
namespace {

const std::string kHide = "\x1b[?25l";
const std::string kShow = "\x1b[?25h";
const std::string kClear = "\x1b[0m\x1b[H\x1b[2J";

// A blank console painted whole: 25 rows of grey-on-black blanks, each row
// addressed except the first, where the clear left the cursor.
std::string BlankScreenBytes() {
  std::string out = kHide + kClear + "\x1b[37;40m";
  for (int row = 1; row <= Console::kRows; ++row) {
    if (row > 1) out += "\x1b[" + std::to_string(row) + ";1H";
    out += std::string(Console::kColumns, ' ');
  }
  // Painting ends in the bottom right corner, so the cursor has to go back to the console's own
  // position before it is shown.
  return out + "\x1b[1;1H" + kShow;
}

TEST(TermPainterTest, FirstUpdatePaintsTheWholeScreen) {
  Console console;
  TermPainter painter;
  EXPECT_EQ(painter.Update(console), BlankScreenBytes());
  EXPECT_EQ(painter.Update(console), "");
}

struct UpdateCase {
  const char* name;
  std::function<void(Console&)> change;
  std::string expected;
};

TEST(TermPainterTest, UpdateSendsOnlyWhatChanged) {
  const UpdateCase cases[] = {
      {"nothing changed", [](Console&) {}, ""},
      {"cursor moved only", [](Console& c) { c.GotoXY(3, 4); }, "\x1b[4;3H"},
      {"one character",
       [](Console& c) {
         c.GotoXY(10, 5);
         c.Write('A');
       },
       kHide + "\x1b[5;10H\x1b[37;40mA" + kShow},
      {"cell under the cursor needs no move", [](Console& c) { c.Write("ab"); },
       kHide + "\x1b[37;40mab" + kShow},
      {"unchanged cells between are skipped",
       [](Console& c) {
         c.GotoXY(1, 3);
         c.Write('x');
         c.GotoXY(5, 3);
         c.Write('y');
         c.GotoXY(1, 1);
       },
       kHide + "\x1b[3;1H\x1b[37;40mx\x1b[3;5Hy\x1b[1;1H" + kShow},
      {"last column is followed by a move",
       [](Console& c) {
         // The a fills column 80 and the b wraps to row 2. Terminals differ in where the cursor
         // stands after the last column, so an explicit move must come before the b.
         c.GotoXY(80, 1);
         c.Write("ab");
       },
       kHide + "\x1b[1;80H\x1b[37;40ma\x1b[2;1Hb" + kShow},
      {"colours in ANSI order, sent only when they change",
       [](Console& c) {
         c.GotoXY(1, 2);
         // Console colours count blue as 1 and red as 4, ANSI the other way round: text 14 is
         // bright 6 and becomes 93, background 1 becomes 44, text 4 becomes 31. A change of one
         // half sends that half alone; the d changes both and gets 94;46.
         c.TextColor(14);
         c.TextBackground(1);
         c.Write("aa");
         c.TextColor(4);
         c.Write('b');
         c.TextBackground(6);
         c.Write('c');
         c.TextColor(9);
         c.TextBackground(3);
         c.Write('d');
       },
       kHide + "\x1b[2;1H\x1b[93;44maa\x1b[31mb\x1b[43mc\x1b[94;46md" + kShow},
      {"double-line frame as box drawing characters",
       [](Console& c) { c.Write("\xC9\xCD\xBB\xBA\xC8\xBC"); },
       kHide + "\x1b[37;40m\u2554\u2550\u2557\u2551\u255A\u255D" + kShow},
  };
  for (const UpdateCase& test : cases) {
    SCOPED_TRACE(test.name);
    Console console;
    TermPainter painter;
    // Gets the whole-screen paint out of the way, so that the next Update shows the effect of the
    // change alone.
    painter.Update(console);
    test.change(console);
    EXPECT_EQ(painter.Update(console), test.expected);
    EXPECT_EQ(painter.Update(console), "");
  }
}

TEST(TermPainterTest, RedrawAndTheFirstUpdatePaintEverything) {
  Console console;
  TermPainter painter;
  painter.Update(console);
  console.GotoXY(1, 25);
  console.TextBackground(1);
  console.Write('z');

  std::string redraw = painter.Redraw(console);
  EXPECT_EQ(redraw.rfind(kHide + kClear, 0), 0u);
  // The text colour stays grey, so the z needs just background 44 and the blank after it just the
  // return to 40.
  EXPECT_NE(redraw.find("\x1b[25;1H\x1b[44mz\x1b[40m "), std::string::npos);
  EXPECT_TRUE(redraw.ends_with("\x1b[25;2H" + kShow));
  EXPECT_EQ(painter.Update(console), "");

  // A painter that has painted nothing yet knows nothing of the terminal.
  TermPainter fresh;
  EXPECT_EQ(fresh.Update(console), redraw);
}

// A control code in a cell goes out as its picture, never as the code
// itself; in column 79 it leaves the cursor known for column 80, and the
// pending wrap after column 80 makes the next cell's move.
TEST(TermPainterTest, ControlCodePicturesInTheLastColumnsNeedNoMoveBetween) {
  struct Case {
    std::string Cells;  // columns 79 and 80, then column 1 of the next row
    std::string Sent;
  };
  const Case cases[] = {
      {"\x01\x02z", "\u263A\u263B\x1b[4;1Hz"},
      {"\x1b\x7f" "z", "\u2190\u2302\x1b[4;1Hz"},
      {"\x1f\x0e" "z", "\u25BC\u266B\x1b[4;1Hz"},
      {std::string(1, '\0') + "\x03z", " \u2665\x1b[4;1Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sent);
    Console console;
    TermPainter painter;
    painter.Update(console);
    console.GotoXY(79, 3);
    console.Write(c.Cells);
    EXPECT_EQ(painter.Update(console), kHide + "\x1b[3;79H\x1b[37;40m" + c.Sent + kShow);
  }
}

}  // namespace
}  // namespace platform
