#pragma once
// Screen helpers: centred text, menu key words and the double-line frame.
#include <string_view>

#include "platform/console.h"

namespace common {

int CurrentRow(const platform::Console& console);
// Centred on the 80-column screen whatever the window's width; a text of
// 79 or more characters is written from the cursor.
void WriteCentered(platform::Console& console, std::string_view text);
void WriteCenteredLn(platform::Console& console, std::string_view text);

// A choice of a menu: its key letter in letterColour, then the rest of the
// word in the ordinary text colour.
void WriteKeyWord(platform::Console& console, char letter, std::string_view rest, int letterColour);

// Sets the window to the rectangle (screen coordinates) and draws its frame:
// top row, sides down to the fourth row from the bottom, bottom border on
// the third row from the bottom. The cursor ends in column 1 of the
// window's last row.
void DrawBox(platform::Console& console, int x1, int y1, int x2, int y2, bool clear);

}  // namespace common
