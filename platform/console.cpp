#include "platform/console.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/keys.h"

namespace platform {

Console::Console() = default;

void Console::Window(int x1, int y1, int x2, int y2) {
  Settle();
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
  left_ = x1;
  top_ = y1;
  right_ = x2;
  bottom_ = y2;
  cursorX_ = left_;
  cursorY_ = top_;
  Changed();
}

void Console::ClrScr() {
  Settle();
  for (int y = top_; y <= bottom_; ++y) {
    for (int x = left_; x <= right_; ++x) {
      cells_[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = Cell{' ', fg_, bg_};
    }
  }
  cursorX_ = left_;
  cursorY_ = top_;
  Changed();
}

void Console::ClrEol() {
  Settle();
  // A row of blanks in the current colours is copied, which is faster than
  // filling three-byte cells one by one.
  if (blankRow_[0] != Cell{' ', fg_, bg_}) blankRow_.fill(Cell{' ', fg_, bg_});
  Row& row = cells_[static_cast<std::size_t>(cursorY_ - 1)];
  std::copy(blankRow_.begin() + (cursorX_ - 1), blankRow_.begin() + right_, row.begin() + (cursorX_ - 1));
  Changed();
}

void Console::GotoXY(int x, int y) {
  Settle();
  if (MoveCursor(x, y)) Changed();
}

bool Console::MoveCursor(int x, int y) {
  if (x < 1 || y < 1 || x > right_ - left_ + 1 || y > bottom_ - top_ + 1) return false;
  cursorX_ = left_ + x - 1;
  cursorY_ = top_ + y - 1;
  return true;
}

void Console::WriteAt(int x, int y, std::string_view text) {
  Settle();
  if (!MoveCursor(x, y) && text.empty()) return;
  Write(text);
  if (text.empty()) Changed();
}

void Console::Write(std::string_view text) {
  Settle();
  std::size_t next = 0;
  while (next < text.size()) {
    // A run of ordinary characters that stays on the row is stored
    // directly; the rest goes through PutChar.
    Row& row = cells_[static_cast<std::size_t>(cursorY_ - 1)];
    int x = cursorX_;
    const int right = right_;
    const std::uint8_t fg = fg_, bg = bg_;
    while (next < text.size() && x < right) {
      auto ch = static_cast<std::uint8_t>(text[next]);
      if (ch <= 13) break;
      row[static_cast<std::size_t>(x - 1)] = Cell{ch, fg, bg};
      ++x;
      ++next;
    }
    cursorX_ = x;
    if (next < text.size()) PutChar(static_cast<std::uint8_t>(text[next++]));
  }
  if (!text.empty()) Changed();
}

void Console::WriteLn(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Console::WriteLnAlone(std::string_view text) {
  Write(text);
  // A text that filled its last row to the window's edge has left it.
  if (WhereX() != 1) ClrEol();
  Write("\r\n");
}

int Console::ReadKey() {
  Settle();
  if (host_ == nullptr) throw RunError(kReadError, "console input");
  // A character without a CP437 form could only end up as other
  // characters, in a file name or a criterion.
  for (;;) {
    int key = host_->ReadKey(*this);
    if (key != kKeyRefused) return key;
    host_->Bell();
  }
}

void Console::PutChar(std::uint8_t ch) {
  switch (ch) {
    case 7:
      if (host_ != nullptr) host_->Bell();
      return;
    case 8:
      if (cursorX_ > left_) --cursorX_;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      cursorX_ = left_;
      return;
    default:
      break;
  }
  cells_[static_cast<std::size_t>(cursorY_ - 1)][static_cast<std::size_t>(cursorX_ - 1)] = Cell{ch, fg_, bg_};
  if (++cursorX_ > right_) {
    cursorX_ = left_;
    LineFeed();
  }
}

void Console::LineFeed() {
  if (cursorY_ < bottom_) {
    ++cursorY_;
    return;
  }
  for (int y = top_; y < bottom_; ++y) {
    for (int x = left_; x <= right_; ++x) {
      cells_[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] =
          cells_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x - 1)];
    }
  }
  for (int x = left_; x <= right_; ++x) {
    cells_[static_cast<std::size_t>(bottom_ - 1)][static_cast<std::size_t>(x - 1)] = Cell{' ', fg_, bg_};
  }
  ++scrolls_;
}

void Console::ShowNewCount(int x, int y, std::int64_t value, CountFormat format, bool clearsRow, int maxWidth) {
  if (!CountFitsAt(x, y, maxWidth)) {
    WriteAt(x, y, format != nullptr ? format(value) : std::string());
    if (clearsRow) ClrEol();
    return;
  }
  PendingCount& count = pending_[static_cast<std::size_t>(y - 1)];
  // Another count in the row, or a smaller one that may not cover the text
  // before it: what is pending is drawn first.
  if (count.Pending) DrawPendingCounts();
  count = PendingCount{true, x, y, value, format, clearsRow, fg_, bg_, 0};
  ++pendingCount_;
  UpdateCount(count, value, format);
  Changed();
}

// Each drawing of a place then covers all that the ones before it drew, so
// drawing only the latest gives the same screen: the place is inside the
// window and the longest text ends before its last column, where writing
// would wrap the cursor and perhaps scroll; a row is cleared to its end,
// or a growing count's text is never shorter than the one before.
bool Console::CountFitsAt(int x, int y, int maxWidth) const {
  return x >= 1 && y >= 1 && y <= bottom_ - top_ + 1 && left_ + x - 1 + maxWidth - 1 < right_;
}

void Console::DrawPendingCounts() {
  std::array<PendingCount, kRows> counts{};
  std::size_t count = 0;
  for (PendingCount& pending : pending_) {
    if (!pending.Pending) continue;
    counts[count++] = pending;
    pending.Pending = false;
  }
  pendingCount_ = 0;
  // Whoever caused the drawing tells the host, if anyone is to be told:
  // the drawing may be the host's own reading of the screen.
  struct Drawing {
    Console& Screen;
    std::uint8_t Fg, Bg;
    ~Drawing() {
      Screen.fg_ = Fg;
      Screen.bg_ = Bg;
      Screen.drawingCounts_ = false;
    }
  } drawing{*this, fg_, bg_};
  drawingCounts_ = true;
  std::sort(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(count),
            [](const PendingCount& a, const PendingCount& b) { return a.Order < b.Order; });
  for (std::size_t drawn = 0; drawn < count; ++drawn) DrawCount(counts[drawn]);
}

void Console::DrawCount(const PendingCount& count) {
  fg_ = count.Fg;
  bg_ = count.Bg;
  WriteAt(count.X, count.Y, count.Format != nullptr ? count.Format(count.Value) : std::string());
  if (count.ClearsRow) ClrEol();
}

}  // namespace platform
