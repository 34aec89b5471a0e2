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
  int WhereX() const { return CursorColumn() - left_ + 1; }
  int WhereY() const { return CursorRow() - top_ + 1; }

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
  // WriteLn of a text that holds its last row alone: the rest of that row
  // of the window is cleared before the line end.
  void WriteLnAlone(std::string_view text);

  // For a count that changes far more often than a screen can show it: the
  // same as WriteAt(x, y, format(value)) and then ClrEol, but only the
  // latest value at each place is formatted and drawn, in the colours of
  // the time it was given, before the console is next read or otherwise
  // changed. Without a format the place is only cleared. A format gives at
  // most kMaxCountWidth characters.
  using CountFormat = std::string (*)(std::int64_t value);
  static constexpr int kMaxCountWidth = 20;
  void ShowCount(int x, int y, std::int64_t value, CountFormat format) {
    ShowCountAt(x, y, value, format, true, kMaxCountWidth);
  }
  // The same without the ClrEol, for a count written where the rest of the
  // row must stay: WriteAt(x, y, format(value)) alone. The format's text
  // never gets shorter as the value grows, and has at most maxWidth
  // characters; a value below the one pending draws that one first.
  void ShowGrowingCount(int x, int y, std::int64_t value, CountFormat format, int maxWidth) {
    ShowCountAt(x, y, value, format, false, maxWidth);
  }

  int ReadKey();

  // Screen coordinates, 1-based.
  const Cell& CellAt(int column, int row) const {
    Settle();
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  int CursorColumn() const {
    Settle();
    return cursorX_;
  }
  int CursorRow() const {
    Settle();
    return cursorY_;
  }
  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }
  // How often the window has scrolled, so that a line editor can follow
  // the characters it echoed.
  long ScrollCount() const { return scrolls_; }

 private:
  // A ShowCount not drawn yet; its place is relative to the window, which
  // cannot change before it is drawn.
  struct PendingCount {
    bool Pending = false;
    int X, Y;
    std::int64_t Value;
    CountFormat Format;
    bool ClearsRow;
    std::uint8_t Fg, Bg;
    // Places are drawn in the order they were last given.
    std::uint64_t Order;
  };
  static constexpr unsigned kQuietUpdates = 64;

  // Draws the pending counts, oldest first. The console is never const
  // itself, only seen through const references by its readers, who must
  // see what the counts drew.
  void Settle() const {
    if (pendingCount_ > 0) const_cast<Console*>(this)->DrawPendingCounts();
  }
  void ShowCountAt(int x, int y, std::int64_t value, CountFormat format, bool clearsRow, int maxWidth) {
    // A count pending at the place fitted when it was given, in the same
    // window: most counts are given again where one is pending.
    if (y >= 1 && y <= kRows) {
      PendingCount& count = pending_[static_cast<std::size_t>(y - 1)];
      if (count.Pending && count.X == x && TakesValue(count, value, clearsRow)) return UpdateCount(count, value, format);
    }
    ShowNewCount(x, y, value, format, clearsRow, maxWidth);
  }
  void ShowNewCount(int x, int y, std::int64_t value, CountFormat format, bool clearsRow, int maxWidth);
  // A pending count of the same kind at the place covers with a new value
  // whatever it drew before: a growing count only while it does not fall.
  static bool TakesValue(const PendingCount& count, std::int64_t value, bool clearsRow) {
    return count.ClearsRow == clearsRow && (clearsRow || value >= count.Value);
  }
  void UpdateCount(PendingCount& count, std::int64_t value, CountFormat format) {
    count.Value = value;
    count.Format = format;
    count.Fg = fg_;
    count.Bg = bg_;
    count.Order = ++countOrder_;
    // A new value for a count already pending changes no cell and no
    // cursor: the host hears of one in kQuietUpdates, often enough for one
    // that draws a frame now and then or watches for a stop signal.
    if (countOrder_ % kQuietUpdates == 0) Changed();
  }
  void DrawPendingCounts();
  void DrawCount(const PendingCount& count);
  bool CountFitsAt(int x, int y, int maxWidth) const;
  // False, and nothing moved, for a place outside the window.
  bool MoveCursor(int x, int y);
  void PutChar(std::uint8_t ch);
  void LineFeed();
  void Changed() {
    if (host_ != nullptr && !drawingCounts_) host_->ScreenChanged(*this);
  }

  using Row = std::array<Cell, kColumns>;
  std::array<Row, kRows> cells_{};
  int left_ = 1, top_ = 1, right_ = kColumns, bottom_ = kRows;
  int cursorX_ = 1, cursorY_ = 1;
  std::uint8_t fg_ = 7, bg_ = 0;
  long scrolls_ = 0;
  Row blankRow_{};
  ConsoleHost* host_ = nullptr;
  // By the row of the window the count is in: one a row at a time.
  std::array<PendingCount, kRows> pending_{};
  std::size_t pendingCount_ = 0;
  std::uint64_t countOrder_ = 0;
  bool drawingCounts_ = false;
};

}  // namespace platform
