/*
 * Runs a program in a child process whose standard streams are the slave side of a
 * pseudo-terminal, while the test works the master side. Start comes first, as it opens the master
 * and forks. Output grows only while ReadUntil or ReadToEnd runs, both through ReadSome. Wait sets
 * child_ to -1 once the child is reaped, so the destructor does not signal a process number that
 * may belong to another by then.
 */
#include "tests/support/pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace testing_support {

PtyRun::~PtyRun() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

bool PtyRun::Start(unsigned short columns, unsigned short rows) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return false;
  int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave < 0) return false;
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  // Done before the fork, so the program finds its size from the start and initialModes_ holds the
  // modes before it can change them.
  bool ready = ::ioctl(slave, TIOCSWINSZ, &size) == 0 && ::tcgetattr(slave, &initialModes_) == 0;
  // The environment is made before the fork: the child of a process that
  // may have threads should not allocate.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with("TERM=")) variables.emplace_back(*variable);
  }
  if (term_) variables.push_back("TERM=" + *term_);
  std::vector<char*> environment;
  // These pointers lead into the strings of variables, which must not grow or change from here
  // until the exec.
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::vector<char*> arguments = {const_cast<char*>(program_)};
  for (std::string& argument : arguments_) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  if (ready) child_ = ::fork();
  // child_ is 0 only in the child: when ready is false there was no fork and it is still -1.
  if (child_ == 0) RunChild(slave, arguments.data(), environment.data());
  // The child holds the slave from the fork on, so the master sees the end
  // of output only when the child has gone.
  ::close(slave);
  return ready && child_ > 0;
}

bool PtyRun::ReadUntil(std::string_view text, std::size_t from) {
  auto deadline = Clock::now() + kTimeout;
  // The search covers all output from that position each time, so text split over two reads is
  // found, and text already read needs no waiting.
  while (output_.find(text, from) == std::string::npos) {
    if (!ReadSome(deadline)) return false;
  }
  return true;
}

bool PtyRun::ReadToEnd() {
  auto deadline = Clock::now() + kTimeout;
  while (ReadSome(deadline)) {
  }
  // ReadSome also gives false when time runs out; ended_ tells the two apart.
  return ended_;
}

void PtyRun::Send(std::string_view keys) {
  ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

void PtyRun::Signal(int signal) { ::kill(child_, signal); }

void PtyRun::Resize(unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  ::ioctl(master_, TIOCSWINSZ, &size);
}

int PtyRun::Wait() {
  auto deadline = Clock::now() + kTimeout;
  int status = 0;
  while (Clock::now() < deadline) {
    // WNOHANG returns at once while the child still runs, so the loop can keep to the deadline.
    if (::waitpid(child_, &status, WNOHANG) == child_) {
      child_ = -1;
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

termios PtyRun::Modes() const {
  termios modes{};
  ::tcgetattr(master_, &modes);
  return modes;
}

void PtyRun::RunChild(int slave, char* const* arguments, char* const* environment) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
  if (slave > 2) ::close(slave);
  ::close(master_);
  // A signal mask survives exec, so signals blocked in the test's thread would otherwise stay
  // blocked in the program.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // execve returns only on failure, so the exit with 127 is reached when the directory or the
  // program could not be entered or started.
  if (::chdir(directory_.Path().c_str()) == 0) ::execve(program_, arguments, environment);
  ::_exit(127);
}

bool PtyRun::ReadSome(Clock::time_point deadline) {
  if (ended_) return false;
  // Worked out anew from the caller's deadline, so many small reads cannot stretch the total time.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  pollfd master{master_, POLLIN, 0};
  if (left <= 0 || ::poll(&master, 1, static_cast<int>(left)) <= 0) return false;
  char buffer[4096];
  ssize_t n = ::read(master_, buffer, sizeof buffer);
  // Nothing was read, but true lets the caller try again, still bound by its deadline.
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) {  // Linux reports a closed slave as EIO
    ended_ = true;
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace testing_support
