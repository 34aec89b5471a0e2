/*
 * Reads a typed line key by key, keeping the text and its echo in step. ReadLine holds the string,
 * while LineEcho remembers where each character was drawn, so that deletion can go back over
 * wrapped or scrolled rows. The two grow and shrink together, which is why RemoveLast may assume a
 * recorded place.
 */
#include "platform/line_input.h"

#include <algorithm>

#include "platform/keys.h"

namespace platform {
namespace {

struct Place {
  int Column;  // screen coordinates at the time of the echo
  int Row;
  long Scrolls;
};

class LineEcho {
 public:
  LineEcho(Console& console, const LineRules& rules) : console_(console), rules_(rules) {}

  // Rows 10 and 5 wide under a limit of 126 give 15, so MoveToCell finds a cell for every accepted
  // character.
  std::size_t Capacity() const {
    if (rules_.Rows.empty()) return rules_.MaxLength;
    std::size_t cells = 0;
    for (const EchoRow& row : rules_.Rows) cells += static_cast<std::size_t>(std::max(row.Width, 0));
    return std::min(rules_.MaxLength, cells);
  }

  void Add(char ch) {
    if (!rules_.Rows.empty()) MoveToCell(places_.size());
    // Taken before the write, which moves the cursor and may scroll.
    places_.push_back({console_.CursorColumn(), console_.CursorRow(), console_.ScrollCount()});
    console_.Write(ch);
  }

  // Frees the cell of the last character and puts the cursor there.
  void RemoveLast() {
    Place place = places_.back();
    places_.pop_back();
    // Each scroll since the echo moved the character up one: row 24 at count 3 is row 22 at count
    // 5.
    int row = place.Row - static_cast<int>(console_.ScrollCount() - place.Scrolls);
    int x = place.Column - console_.WindowLeft() + 1;
    int y = row - console_.WindowTop() + 1;
    // The cell has scrolled out above the window, so nothing is left to erase.
    if (y < 1) return;
    int colour = console_.Foreground();
    if (rules_.UncoveredColour >= 0) console_.TextColor(rules_.UncoveredColour);
    console_.WriteAt(x, y, std::string_view(&rules_.Uncovered, 1));
    console_.TextColor(colour);
    console_.GotoXY(x, y);
  }

 private:
  // With widths 10 and 5, index 12 lands on the second row, two cells in.
  void MoveToCell(std::size_t index) {
    for (const EchoRow& row : rules_.Rows) {
      auto width = static_cast<std::size_t>(std::max(row.Width, 0));
      if (index < width) {
        console_.GotoXY(row.Column + static_cast<int>(index), row.Row);
        return;
      }
      index -= width;
    }
  }

  Console& console_;
  const LineRules& rules_;
  std::vector<Place> places_;
};

}  // namespace

std::string ReadLine(Console& console, const LineRules& rules) {
  LineEcho echo(console, rules);
  const std::size_t capacity = echo.Capacity();
  std::string line;
  for (;;) {
    int key = console.ReadKey();
    if (key == kKeyEnter) {
      console.WriteLn();
      return line;
    }
    if (key == kKeyBackspace || key == kKeyEsc) {
      // An empty line keeps 0, as the unsigned length must not drop below zero.
      std::size_t keep = key == kKeyEsc ? 0 : line.size() - (line.empty() ? 0 : 1);
      while (line.size() > keep) {
        echo.RemoveLast();
        line.pop_back();
      }
      continue;
    }
    // This also drops kKeySpecial and kKeyRefused, both above 255.
    if (key < 32 || key > 255) continue;
    if (line.size() >= capacity) {
      if (rules.BellWhenFull) console.Write('\a');
      continue;
    }
    line += static_cast<char>(key);
    echo.Add(static_cast<char>(key));
  }
}

std::string ReadLine(Console& console, std::size_t maxLength) {
  LineRules rules;
  rules.MaxLength = maxLength;
  return ReadLine(console, rules);
}

int CellsBeforeRightFrame(const Console& console) {
  // A right edge at 80 and the cursor at 70 leave 10 cells, 70 to 79.
  return std::max(console.WindowRight() - console.CursorColumn(), 0);
}

}  // namespace platform
