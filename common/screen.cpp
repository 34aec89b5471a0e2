/*
 * Draws centred text, two-colour key words and frames by moving the console's own cursor, window
 * and text colour, which stay changed for whatever is written next.
 */
#include "common/screen.h"

#include <string>

#include "common/colours.h"

namespace common {
namespace {

constexpr char kTopLeft = static_cast<char>(201);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kVertical = static_cast<char>(186);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);

}  // namespace

int CurrentRow(const platform::Console& console) { return console.WhereY(); }

void WriteCentered(platform::Console& console, std::string_view text) {
  // A text of 10 characters starts at column 35, with 34 columns free before it and 36 after.
  int column = (80 - static_cast<int>(text.size())) / 2;
  console.GotoXY(column, CurrentRow(console));
  console.Write(text);
}

void WriteCenteredLn(platform::Console& console, std::string_view text) {
  WriteCentered(console, text);
  console.WriteLn();
}

void WriteKeyWord(platform::Console& console, char letter, std::string_view rest, int letterColour) {
  console.TextColor(letterColour);
  console.Write(letter);
  console.TextColor(kOrdinaryText);
  console.Write(rest);
}

void DrawBox(platform::Console& console, int x1, int y1, int x2, int y2, bool clear) {
  // Set first, since the positions below count from the window's corner, not the screen's.
  console.Window(x1, y1, x2, y2);
  int width = x2 - x1 + 1;
  int height = y2 - y1 + 1;
  if (clear) console.ClrScr();
  // The corners take two columns, so the box must be at least 2 wide: a width of 1 would turn into
  // a huge length in the cast.
  std::string line(static_cast<std::size_t>(width - 2), kHorizontal);
  console.Write(kTopLeft);
  console.Write(line);
  console.Write(kTopRight);
  console.WriteLn();
  // For a height of 10 the sides fill rows 2 to 7 and the bottom border row 8.
  for (int row = 2; row <= height - 3; ++row) {
    console.GotoXY(1, row);
    console.Write(kVertical);
    console.GotoXY(width, row);
    console.Write(kVertical);
  }
  console.GotoXY(1, height - 2);
  console.Write(kBottomLeft);
  console.Write(line);
  console.Write(kBottomRight);
  console.WriteLn();
}

}  // namespace common
