#include "platform/line_input.h"

#include <vector>

#include "platform/keys.h"

namespace platform {
namespace {

struct EchoedChar {
  int Column;  // screen coordinates at the time of the echo
  int Row;
  long Scrolls;
};

// Blanks the cell of the last echoed character and puts the cursor there.
void Unecho(Console& console, const EchoedChar& echoed) {
  int row = echoed.Row - static_cast<int>(console.ScrollCount() - echoed.Scrolls);
  int x = echoed.Column - console.WindowLeft() + 1;
  int y = row - console.WindowTop() + 1;
  if (y < 1) return;
  console.GotoXY(x, y);
  console.Write(' ');
  console.GotoXY(x, y);
}

}  // namespace

std::string ReadLine(Console& console, std::size_t maxLength) {
  std::string line;
  std::vector<EchoedChar> echoed;
  for (;;) {
    int key = console.ReadKey();
    if (key == kKeyEnter) {
      console.WriteLn();
      return line;
    }
    if (key == kKeyBackspace || key == kKeyEsc) {
      std::size_t keep = key == kKeyEsc ? 0 : line.size() - (line.empty() ? 0 : 1);
      while (line.size() > keep) {
        Unecho(console, echoed.back());
        echoed.pop_back();
        line.pop_back();
      }
      continue;
    }
    if (key < 32 || key > 255 || line.size() >= maxLength) continue;
    echoed.push_back({console.CursorColumn(), console.CursorRow(), console.ScrollCount()});
    line += static_cast<char>(key);
    console.Write(static_cast<char>(key));
  }
}

}  // namespace platform
