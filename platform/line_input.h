#pragma once
// Typed lines: echoed in the current colours, Backspace deletes, Esc clears
// the line, Enter ends it and moves to the next row.
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

constexpr std::size_t kMaxTypedLine = 126;

// Cells of the echo on one row, in window positions.
struct EchoRow {
  int Column;
  int Row;
  int Width;
};

struct LineRules {
  std::size_t MaxLength = kMaxTypedLine;
  // A key that finds the line full rings the bell.
  bool BellWhenFull = false;
  // What Backspace and Esc leave in a cell they free, and its colour
  // (-1: the current one).
  char Uncovered = ' ';
  int UncoveredColour = -1;
  // Where the characters go, row after row; none: at the cursor, wrapping
  // and scrolling as any text does. The line holds at most their cells.
  std::vector<EchoRow> Rows;
};

std::string ReadLine(Console& console, const LineRules& rules);
std::string ReadLine(Console& console, std::size_t maxLength = kMaxTypedLine);

// The cells from the cursor to the column before the window's right
// frame: what a box has room for after its text.
int CellsBeforeRightFrame(const Console& console);

}  // namespace platform
