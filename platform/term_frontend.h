#pragma once
// Terminal front end: raw keys, the model drawn on the normal screen,
// coalesced, and the terminal restored at every end.
#include <termios.h>

#include <chrono>
#include <deque>
#include <string>

#include "platform/frontend.h"
#include "platform/keys.h"
#include "platform/term_painter.h"

namespace platform {

// The lowest screen row holding a visible character (anything but the
// blank, 0 and 255; colours do not count), or 0 on a blank screen.
int LowestVisibleRow(const Console& console);

// Normal colours, a visible cursor, and the cursor in column 1 below the
// last visible row, so that the shell's prompt leaves the screen whole.
// When that row is the last one, a line end scrolls the screen one row.
std::string LeaveScreenBytes(const Console& console);

class TerminalFrontend : public Frontend {
 public:
  TerminalFrontend(int inputFd = 0, int outputFd = 1) : inputFd_(inputFd), outputFd_(outputFd) {}
  ~TerminalFrontend() override;

  // Checks that the terminal can draw (TERM set, and not "dumb") and its
  // size (at least 80 x 25), then sets raw mode. False, with the reason in
  // error, when the terminal cannot be used.
  bool Start(std::string& error);

  int ReadKey(const Console& console) override;
  void Bell() override;
  void ScreenChanged(const Console& console) override;
  // Draws the last screen, restores the terminal and leaves the cursor
  // below what the screen shows.
  void Finish(const Console& console) override;
  bool IsScripted() const override { return false; }

 private:
  void EnterRawMode();
  void RestoreMode();
  void HandleSignals(const Console& console);
  void Suspend(const Console& console);
  void LeaveScreen(const Console& console);
  void Paint(const Console& console);
  void Send(const std::string& bytes);

  int inputFd_;
  int outputFd_;
  termios saved_{};
  bool raw_ = false;
  bool finished_ = false;
  TermKeyDecoder decoder_;
  std::deque<int> keys_;
  TermPainter painter_;
  std::chrono::steady_clock::time_point lastPaint_{};
};

}  // namespace platform
