#pragma once
// Turns the console model into terminal output: cursor addressing, the 16
// colours and CP437 shown as Unicode. Only cells that changed since the last
// update are sent.
#include <array>
#include <string>

#include "platform/console.h"

namespace platform {

class TermPainter {
 public:
  // Bytes that bring the terminal from what was last painted to the
  // console's cells and cursor; empty when nothing changed.
  std::string Update(const Console& console);
  // Bytes that clear the terminal and paint every cell again.
  std::string Redraw(const Console& console);

 private:
  std::array<std::array<Cell, Console::kColumns>, Console::kRows> shown_{};
  bool valid_ = false;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
};

}  // namespace platform
