/*
 * Pins the bytes that park the terminal cursor when the program leaves the screen. Each case draws
 * on a fresh Console, then checks the row that LowestVisibleRow finds and the string
 * LeaveScreenBytes gives for the same console: attributes reset, cursor shown, cursor moved below
 * that row.
 */
#include "platform/term_frontend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace platform {
namespace {

const std::string kNormal = "\x1b[0m\x1b[?25h";

TEST(TermLeaveScreen, TheCursorGoesBelowTheLowestVisibleRowAndOnlyRow25Scrolls) {
  struct Case {
    const char* Name;
    std::function<void(Console&)> Draw;
    int Lowest;
    std::string Leave;
  };
  const Case cases[] = {
      {"blank screen", [](Console&) {}, 0, kNormal + "\x1b[1;1H"},
      {"colours alone are not visible",
       [](Console& c) {
         c.WriteAt(1, 3, "x");
         // The new background leaves nothing but coloured blanks in row 25, so the x in row 3
         // still counts as lowest and the cursor goes to row 4.
         c.TextBackground(1);
         c.GotoXY(1, 25);
         c.ClrEol();
       },
       3, kNormal + "\x1b[4;1H"},
      {"codes 0 and 255 show nothing, code 1 shows a face",
       [](Console& c) {
         c.WriteAt(1, 10, std::string("\x01", 1));
         c.WriteAt(1, 20, std::string("\0\xff", 2));
       },
       10, kNormal + "\x1b[11;1H"},
      {"last column of row 24", [](Console& c) { c.WriteAt(80, 24, "x"); }, 24, kNormal + "\x1b[25;1H"},
      {"row 25", [](Console& c) { c.WriteAt(40, 25, "x"); }, 25, kNormal + "\x1b[25;1H\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Console console;
    c.Draw(console);
    EXPECT_EQ(LowestVisibleRow(console), c.Lowest);
    EXPECT_EQ(LeaveScreenBytes(console), c.Leave);
  }
}

}  // namespace
}  // namespace platform
