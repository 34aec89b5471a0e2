#include "platform/term_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/signals.h"

namespace platform {
namespace {

constexpr int kEscapeTimeoutMs = 50;
constexpr std::chrono::milliseconds kFrameInterval{33};

// Without a TERM that names a real terminal, nothing says the terminal
// understands cursor addressing and colours, which every screen needs.
bool TermCanDraw(std::string& error) {
  const char* term = std::getenv("TERM");
  std::string has;
  if (term == nullptr) {
    has = "TERM is not set";
  } else if (*term == '\0') {
    has = "TERM is empty";
  } else if (std::string_view(term) == "dumb") {
    has = "TERM is \"dumb\"";
  } else {
    return true;
  }
  error = "the terminal must be able to move the cursor and show colours; " + has;
  return false;
}

bool IsVisible(std::uint8_t ch) { return ch != ' ' && ch != 0 && ch != 255; }

}  // namespace

int LowestVisibleRow(const Console& console) {
  for (int row = Console::kRows; row >= 1; --row) {
    for (int column = 1; column <= Console::kColumns; ++column) {
      if (IsVisible(console.CellAt(column, row).Ch)) return row;
    }
  }
  return 0;
}

std::string LeaveScreenBytes(const Console& console) {
  std::string bytes = "\x1b[0m\x1b[?25h";
  int lowest = LowestVisibleRow(console);
  if (lowest == Console::kRows) return bytes + "\x1b[" + std::to_string(Console::kRows) + ";1H\r\n";
  return bytes + "\x1b[" + std::to_string(lowest + 1) + ";1H";
}

TerminalFrontend::~TerminalFrontend() {
  if (!finished_) RestoreMode();
}

bool TerminalFrontend::Start(std::string& error) {
  if (!TermCanDraw(error)) return false;
  winsize size{};
  // A size of 0 means the terminal was never told one; draw as if it fit.
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 && size.ws_row != 0 &&
      (size.ws_col < Console::kColumns || size.ws_row < Console::kRows)) {
    error = "the terminal must be at least " + std::to_string(Console::kColumns) + " x " +
            std::to_string(Console::kRows) + "; this one is " + std::to_string(size.ws_col) + " x " +
            std::to_string(size.ws_row);
    return false;
  }
  if (::tcgetattr(inputFd_, &saved_) != 0) {
    error = "cannot read the terminal's modes";
    return false;
  }
  EnterRawMode();
  Console blank;
  Send(painter_.Redraw(blank));
  lastPaint_ = std::chrono::steady_clock::now();
  return true;
}

int TerminalFrontend::ReadKey(const Console& console) {
  HandleSignals(console);
  Paint(console);
  std::vector<int> decoded;
  std::array<char, 64> buffer{};
  while (keys_.empty()) {
    // The keyboard and the signals' wake-up are waited for together, so
    // that a signal that comes just before the wait is not slept through.
    pollfd fds[2] = {{inputFd_, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, decoder_.Waiting() ? kEscapeTimeoutMs : -1);
    if (ready < 0 && errno != EINTR) throw RunError(kReadError, "console input");
    if (ready < 0 || (fds[1].revents & POLLIN) != 0) {
      DrainSignalWakes();
      HandleSignals(console);
      if (ready < 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    }
    if (ready == 0) {
      decoder_.Timeout(decoded);
      keys_.insert(keys_.end(), decoded.begin(), decoded.end());
      decoded.clear();
      continue;
    }
    ssize_t n = ::read(inputFd_, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      HandleSignals(console);
      continue;
    }
    if (n <= 0) throw RunError(kReadError, "console input");
    for (ssize_t i = 0; i < n; ++i) {
      decoder_.Feed(static_cast<std::uint8_t>(buffer[static_cast<std::size_t>(i)]), decoded);
    }
    keys_.insert(keys_.end(), decoded.begin(), decoded.end());
    decoded.clear();
  }
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalFrontend::Bell() { Send("\a"); }

void TerminalFrontend::ScreenChanged(const Console& console) {
  HandleSignals(console);
  if (std::chrono::steady_clock::now() - lastPaint_ >= kFrameInterval) Paint(console);
}

void TerminalFrontend::Finish(const Console& console) {
  if (finished_) return;
  finished_ = true;
  LeaveScreen(console);
  RestoreMode();
}

void TerminalFrontend::EnterRawMode() {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays, so that Ctrl-C and Ctrl-Z still reach the program as signals.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  while (::tcsetattr(inputFd_, TCSADRAIN, &raw) != 0 && errno == EINTR) {
  }
  raw_ = true;
}

void TerminalFrontend::RestoreMode() {
  if (!raw_) return;
  while (::tcsetattr(inputFd_, TCSADRAIN, &saved_) != 0 && errno == EINTR) {
  }
  raw_ = false;
}

void TerminalFrontend::HandleSignals(const Console& console) {
  ThrowIfStopSignal();
  if (TakeSuspendRequest()) Suspend(console);
  if (TakeRedrawRequest()) {
    Send(painter_.Redraw(console));
    lastPaint_ = std::chrono::steady_clock::now();
  }
}

void TerminalFrontend::Suspend(const Console& console) {
  LeaveScreen(console);
  RestoreMode();
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
  ::raise(SIGTSTP);
  // Going on after the stop: the shell has used the terminal meanwhile.
  InstallSignalHandlers(true);
  EnterRawMode();
  TakeRedrawRequest();  // the continue asked for the redraw done here
  Send(painter_.Redraw(console));
  lastPaint_ = std::chrono::steady_clock::now();
}

// The row below the screen is found from the model, so the terminal is
// brought up to it first.
void TerminalFrontend::LeaveScreen(const Console& console) {
  Send(painter_.Update(console));
  Send(LeaveScreenBytes(console));
}

void TerminalFrontend::Paint(const Console& console) {
  Send(painter_.Update(console));
  lastPaint_ = std::chrono::steady_clock::now();
}

// Errors are not reported: a terminal that went away also sends SIGHUP,
// which ends the program at its next key wait or screen change.
void TerminalFrontend::Send(const std::string& bytes) { WriteToStream(outputFd_, bytes); }

}  // namespace platform
