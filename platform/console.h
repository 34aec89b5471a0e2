#pragma once
// The 80 x 25 console model that every screen write of both programs goes
// through. Positions count from 1 and are relative to the current window.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Cell {
  std::uint8_t Ch = ' ';
  std::uint8_t Fg = 7;
  std::uint8_t Bg = 0;
  bool operator==(const Cell&) const = default;
};

class Console;

// What stands behind the model: the keyboard, the bell and the display.
class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  // Brings the display up to date, then waits for one key (see keys.h).
  virtual int ReadKey(const Console& console) = 0;
  virtual void Bell() = 0;
  // Called after every change of cells or cursor; a host may draw lazily.
  virtual void ScreenChanged(const Console& console) = 0;
};

class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  Console();

  void SetHost(ConsoleHost* host) { host_ = host; }

  // Screen coordinates; an impossible rectangle is ignored.
  void Window(int x1, int y1, int x2, int y2);
  void FullScreenWindow() { Window(1, 1, kColumns, kRows); }
  void ClrScr();
  void ClrEol();
  void GotoXY(int x, int y);
  int WhereX() const { return cursorX_ - left_ + 1; }
  int WhereY() const { return cursorY_ - top_ + 1; }

  void TextColor(int colour) { fg_ = static_cast<std::uint8_t>(colour & 15); }
  void TextBackground(int colour) { bg_ = static_cast<std::uint8_t>(colour & 7); }
  void HighVideo() { fg_ = static_cast<std::uint8_t>(fg_ | 8); }
  void LowVideo() { fg_ = static_cast<std::uint8_t>(fg_ & 7); }
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  void Write(std::string_view text);
  void Write(char ch) { Write(std::string_view(&ch, 1)); }
  // GotoXY, then Write, told to the host as one change.
  void WriteAt(int x, int y, std::string_view text);
  void WriteLn(std::string_view text = {});

  int ReadKey();

  // Screen coordinates, 1-based.
  const Cell& CellAt(int column, int row) const {
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  int CursorColumn() const { return cursorX_; }
  int CursorRow() const { return cursorY_; }
  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }
  // How often the window has scrolled, so that a line editor can follow
  // the characters it echoed.
  long ScrollCount() const { return scrolls_; }
  // Grows with every change of cells or cursor, so that a writer can tell
  // whether anything else wrote since it last did.
  std::uint64_t Revision() const { return revision_; }

 private:
  // False, and nothing moved, for a place outside the window.
  bool MoveCursor(int x, int y);
  void PutChar(std::uint8_t ch);
  void LineFeed();
  void Changed();

  using Row = std::array<Cell, kColumns>;
  std::array<Row, kRows> cells_{};
  int left_ = 1, top_ = 1, right_ = kColumns, bottom_ = kRows;
  int cursorX_ = 1, cursorY_ = 1;
  std::uint8_t fg_ = 7, bg_ = 0;
  long scrolls_ = 0;
  std::uint64_t revision_ = 0;
  Row blankRow_{};
  ConsoleHost* host_ = nullptr;
};

}  // namespace platform
