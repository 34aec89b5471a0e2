#include "platform/term_painter.h"

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";

// PC colour numbers in ANSI order: the PC has blue as 1, ANSI as 4.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int AnsiForeground(int colour) {
  int base = kAnsiColour[colour & 7];
  return colour >= 8 ? 90 + base : 30 + base;
}

int AnsiBackground(int colour) { return 40 + kAnsiColour[colour & 7]; }

void AppendMove(std::string& out, int column, int row) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

// The terminal state one paint works against. Colours start unknown each
// time, so that whatever else was written to the terminal between paints
// cannot leave a cell in the wrong colour.
class PaintRun {
 public:
  explicit PaintRun(std::string& out) : out_(out) {}

  void KnowCursorAt(int column, int row) {
    column_ = column;
    row_ = row;
  }

  void Put(int column, int row, const Cell& cell) {
    if (column != column_ || row != row_) AppendMove(out_, column, row);
    SetColours(cell.Fg, cell.Bg);
    AppendUtf8(out_, Cp437ToUnicode(cell.Ch));
    // After the last column the terminal holds a pending wrap, so the
    // position is left unknown rather than guessed.
    KnowCursorAt(column < Console::kColumns ? column + 1 : 0, row);
  }

  void PlaceCursor(int column, int row) {
    if (column != column_ || row != row_) AppendMove(out_, column, row);
    KnowCursorAt(column, row);
  }

 private:
  void SetColours(int fg, int bg) {
    bool fgChanged = fg != fg_;
    bool bgChanged = bg != bg_;
    if (!fgChanged && !bgChanged) return;
    out_ += "\x1b[";
    if (fgChanged) out_ += std::to_string(AnsiForeground(fg));
    if (fgChanged && bgChanged) out_ += ';';
    if (bgChanged) out_ += std::to_string(AnsiBackground(bg));
    out_ += 'm';
    fg_ = fg;
    bg_ = bg;
  }

  std::string& out_;
  int column_ = 0;
  int row_ = 0;
  int fg_ = -1;
  int bg_ = -1;
};

}  // namespace

std::string TermPainter::Update(const Console& console) {
  if (!valid_) return Redraw(console);
  std::string out;
  PaintRun run(out);
  // The cursor is known from the last paint, so a changed cell right
  // under it needs no move.
  run.KnowCursorAt(cursorColumn_, cursorRow_);
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int column = 1; column <= Console::kColumns; ++column) {
      const Cell& cell = console.CellAt(column, row);
      Cell& shown = shown_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      if (cell == shown) continue;
      if (out.empty()) out += kHideCursor;
      run.Put(column, row, cell);
      shown = cell;
    }
  }
  bool painted = !out.empty();
  run.PlaceCursor(console.CursorColumn(), console.CursorRow());
  if (painted) out += kShowCursor;
  cursorColumn_ = console.CursorColumn();
  cursorRow_ = console.CursorRow();
  return out;
}

std::string TermPainter::Redraw(const Console& console) {
  // Reset the colours first: many terminals clear with the current
  // background.
  std::string out = std::string(kHideCursor) + "\x1b[0m\x1b[H\x1b[2J";
  PaintRun run(out);
  run.KnowCursorAt(1, 1);
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int column = 1; column <= Console::kColumns; ++column) {
      const Cell& cell = console.CellAt(column, row);
      run.Put(column, row, cell);
      shown_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = cell;
    }
  }
  run.PlaceCursor(console.CursorColumn(), console.CursorRow());
  out += kShowCursor;
  cursorColumn_ = console.CursorColumn();
  cursorRow_ = console.CursorRow();
  valid_ = true;
  return out;
}

}  // namespace platform
