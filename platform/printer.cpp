#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/end_notes.h"
#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/signals.h"

namespace platform {
namespace {

// What is kept of what lp says: room for any message of its own, and a
// bound on one that never stops.
constexpr std::size_t kLpWordsKept = 4096;

// Starts lp with its input the read end and its standard error errors (-1:
// silenced, as its standard output is); gives the child, or -1.
pid_t SpawnLp(int readEnd, int errors) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  // Our process ignores SIGPIPE and SIGXFSZ, and an ignored signal stays
  // ignored across exec.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  char lp[] = "lp";
  char option[] = "-o";
  char raw[] = "raw";
  char* const argv[] = {lp, option, raw, nullptr};
  pid_t child = -1;
  bool prepared = posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO) == 0 &&
                  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
                  posix_spawn_file_actions_adddup2(&actions, errors >= 0 ? errors : STDOUT_FILENO, STDERR_FILENO) == 0 &&
                  posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
                  posix_spawnattr_setsigmask(&attributes, &noneBlocked) == 0 &&
                  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
  if (prepared && posix_spawnp(&child, "lp", &actions, &attributes, argv, environ) != 0) child = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Waits for lp to end, or for a stop signal, however close before the wait
// it came: gives the child, or -1 when it could not be waited for, or 0 for
// the signal.
pid_t WaitForLp(pid_t child, int& status) {
  constexpr int kPollMs = 20;
  for (;;) {
    if (StopSignalPending()) return 0;
    pid_t waited = ::waitpid(child, &status, WNOHANG);
    if (waited < 0 && errno == EINTR) continue;
    if (waited != 0) return waited;
    // The end of lp wakes nothing here; the signals' wake-up does.
    pollfd wake{SignalWakeFd(), POLLIN, 0};
    if (::poll(&wake, wake.fd >= 0 ? 1 : 0, kPollMs) > 0) DrainSignalWakes();
  }
}

}  // namespace

Printer::~Printer() {
  if (!pipe_.IsOpen()) return;
  buffer_.TryFlush();
  pipe_.Close();
  int status;
  ::waitpid(child_, &status, WNOHANG);
}

void Printer::Open() {
  Close();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw RunError(kPrinterFailure, "open of LPT1");
  FileDescriptor readEnd(AboveStandardStreams(ends[0]));
  FileDescriptor writeEnd(AboveStandardStreams(ends[1]));
  lpErrors_.emplace();
  pid_t child = readEnd.IsOpen() && writeEnd.IsOpen() ? SpawnLp(readEnd.Get(), lpErrors_->Fd()) : -1;
  readEnd.Close();
  if (child < 0) {
    writeEnd.Close();
    lpErrors_.reset();
    throw RunError(kPrinterFailure, "open of LPT1");
  }
  // Non-blocking, so that a wait for lp to take more also watches for a
  // stop signal.
  ::fcntl(writeEnd.Get(), F_SETFL, ::fcntl(writeEnd.Get(), F_GETFL) | O_NONBLOCK);
  pipe_ = std::move(writeEnd);
  child_ = child;
  buffer_.Attach(pipe_.Get(), kPrinterFailure, "write to LPT1");
}

void Printer::ThrowClosed() { throw RunError(kPrinterFailure, "write to LPT1"); }

void Printer::Close() {
  if (!pipe_.IsOpen()) return;
  bool written = buffer_.TryFlush();
  bool ended = EndJob();
  if (!written) throw RunError(kPrinterFailure, "write to LPT1");
  if (!ended) throw RunError(kPrinterFailure, "close of LPT1");
}

bool Printer::EndJob() {
  buffer_.Attach(-1, kPrinterFailure, {});
  pipe_.Close();
  int status = 0;
  pid_t waited = WaitForLp(child_, status);
  child_ = -1;
  if (waited > 0) KeepEndNote(lpErrors_->ReadStart(kLpWordsKept));
  lpErrors_.reset();
  // Stopping leaves lp to finish the job by itself.
  ThrowIfStopSignal();
  return waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
