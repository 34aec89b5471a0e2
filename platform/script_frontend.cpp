#include "platform/script_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/signals.h"

namespace platform {

std::string ScreenRowText(const Console& console, int row) {
  std::string text;
  int last = Console::kColumns;
  while (last > 0 && (console.CellAt(last, row).Ch == ' ' || console.CellAt(last, row).Ch == 0)) --last;
  for (int column = 1; column <= last; ++column) AppendUtf8(text, Cp437ToUnicode(console.CellAt(column, row).Ch));
  return text;
}

std::string ScreenText(const Console& console) {
  std::string text;
  for (int row = 1; row <= Console::kRows; ++row) text.append(ScreenRowText(console, row)).append("\n");
  return text;
}

int ScriptFrontend::ReadKey(const Console&) {
  while (keys_.empty()) {
    ThrowIfStopSignal();
    if (endOfInput_ || !ReadMore()) throw RunError(kReadError, "console input");
  }
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

// Reads the next block of standard input into keys; false at its end.
bool ScriptFrontend::ReadMore() {
  std::vector<int> decoded;
  for (;;) {
    // A signal that came just before the read must not be slept through.
    if (!WaitReadyOrStopSignal(inputFd_, POLLIN)) ThrowIfStopSignal();
    ssize_t n = ::read(inputFd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) {
      ThrowIfStopSignal();
      continue;
    }
    if (n <= 0) {
      endOfInput_ = true;
      decoder_.Finish(decoded);
      keys_.insert(keys_.end(), decoded.begin(), decoded.end());
      return !keys_.empty();
    }
    for (ssize_t i = 0; i < n; ++i) decoder_.Feed(static_cast<std::uint8_t>(buffer_[static_cast<std::size_t>(i)]), decoded);
    keys_.insert(keys_.end(), decoded.begin(), decoded.end());
    if (!keys_.empty()) return true;
  }
}

void ScriptFrontend::ScreenChanged(const Console&) { ThrowIfStopSignal(); }

void ScriptFrontend::Finish(const Console& console) {
  // Nothing is left to tell when standard output is gone.
  WriteToStream(outputFd_, ScreenText(console));
}

}  // namespace platform
