#include "platform/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/errors.h"

namespace platform {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t suspendRequested = 0;
volatile std::sig_atomic_t redrawRequested = 0;
// The handler writes a byte here, so that a wait that began just before the
// signal came still wakes.
int wakePipe[2] = {-1, -1};

extern "C" void RecordSignal(int signal) {
  switch (signal) {
    case SIGTSTP:
      suspendRequested = 1;
      break;
    case SIGCONT:
    case SIGWINCH:
      redrawRequested = 1;
      break;
    default:
      stopSignal = signal;
  }
  if (wakePipe[1] >= 0) {
    int saved = errno;
    char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = saved;
  }
}

void OpenWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
}

void Record(int signal) {
  struct sigaction action{};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns so the flag is seen
  sigaction(signal, &action, nullptr);
}

void Ignore(int signal) {
  struct sigaction action{};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers(bool terminal) {
  OpenWakePipe();
  Record(SIGINT);
  Record(SIGTERM);
  Record(SIGHUP);
  Ignore(SIGPIPE);
  Ignore(SIGXFSZ);
  if (terminal) {
    Record(SIGTSTP);
    Record(SIGCONT);
    Record(SIGWINCH);
  }
}

int SignalWakeFd() { return wakePipe[0]; }

void DrainSignalWakes() {
  char bytes[64];
  if (wakePipe[0] < 0) return;
  while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

void ThrowIfStopSignal() {
  if (stopSignal != 0) throw SignalStop{stopSignal, {}};
}

bool StopSignalPending() { return stopSignal != 0; }

int PendingStopSignal() { return stopSignal; }

void RecordStandardOutputClosed() {
  if (stopSignal == 0) stopSignal = SIGPIPE;
}

bool WaitReadyOrStopSignal(int fd, short events) {
  for (;;) {
    if (stopSignal != 0) return false;
    pollfd fds[2] = {{fd, events, 0}, {wakePipe[0], POLLIN, 0}};
    int ready = ::poll(fds, wakePipe[0] >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno != EINTR) return true;  // the caller's own call reports the failure
    if (ready > 0 && fds[0].revents != 0) return stopSignal == 0;
    // A wake-up for a resize or a continue: its flag stays for the front
    // end, so the wake-up itself can go.
    if (ready > 0) DrainSignalWakes();
  }
}

bool TakeSuspendRequest() {
  if (suspendRequested == 0) return false;
  suspendRequested = 0;
  return true;
}

bool TakeRedrawRequest() {
  if (redrawRequested == 0) return false;
  redrawRequested = 0;
  return true;
}

void DieBySignal(int signal) {
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace platform
