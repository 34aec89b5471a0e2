/*
 * Starts programs as child processes with pipes on their three standard streams and gathers what
 * they write, how they end and how much memory they took. RunProgram does this in one go, while
 * ScriptedRun keeps the child and its pipes open between calls until Finish. Both start through
 * Spawn and end in Collect, which feeds the input, reads both outputs, closes the pipes and reaps
 * the child. Temporary directories and a file size limit on the test process itself keep the runs
 * from leaving files behind or filling the disk.
 */
#include "tests/support/run_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

// No honest test writes a file this large; a runaway write ends its test
// (and the programs it runs, which inherit the limit) instead of filling
// the disk.
constexpr rlim_t kTestFileSizeLimit = rlim_t{256} << 20;

// Runs during static initialisation, before main. Only the soft limit is lowered, so a run can
// still ask for a larger one up to the hard limit; a soft limit that is already lower stays.
[[maybe_unused]] const bool kFileSizeLimited = [] {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= kTestFileSizeLimit) return true;
  limit.rlim_cur = kTestFileSizeLimit;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}();

// Uses lstat, so a symbolic link is removed itself and what it points to is left alone. A
// directory is given full owner rights first, so that one a test made unreadable can still be
// emptied.
void RemoveTree(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    ::chmod(path.c_str(), 0700);
    if (DIR* dir = ::opendir(path.c_str())) {
      while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") RemoveTree(path + "/" + name);
      }
      ::closedir(dir);
    }
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                        "/corvenna-test-XXXXXX";
  // mkdtemp replaces the six X in place, so the string holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() { RemoveTree(path_); }

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const { return ReadFile(File(name)); }

bool TempDir::Exists(const std::string& name) const {
  struct stat st;
  // With lstat a symbolic link counts as existing even when its target does not.
  return ::lstat(File(name).c_str(), &st) == 0;
}

std::vector<std::string> TempDir::Names() const {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(path_.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> RunResult::Lines() const {
  std::vector<std::string> lines;
  std::string line;
  // A newline at the very end adds no empty line, but one in the middle does: "a\n\nb" gives "a",
  // "" and "b".
  for (char c : Out) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string RunResult::Row(int row) const {
  std::vector<std::string> lines = Lines();
  if (row < 1 || row > static_cast<int>(lines.size())) return {};
  return lines[static_cast<std::size_t>(row - 1)];
}

RunResult RunProgram(const std::string& program, const std::string& directory, const std::string& input,
                     int timeoutSeconds) {
  RunOptions options;
  options.TimeoutSeconds = timeoutSeconds;
  return RunProgram(program, directory, input, options);
}

namespace {

// The child's side of a run: its streams, directory and limits, then the
// program.
[[noreturn]] void ExecChild(const std::string& program, const std::string& directory, const RunOptions& options,
                            int in[2], int out[2], int err[2]) {
  ::dup2(in[0], 0);
  ::dup2(out[1], 1);
  ::dup2(err[1], 2);
  // The copies on 0, 1 and 2 are enough. Were the child to keep the write end of its own input, it
  // would never see that input end.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
  // Must come after the dup2 calls, which would otherwise open these streams again.
  for (int fd : options.ClosedStreams) ::close(fd);
  // A relative program path is looked up from this directory, as execv comes later. Status 126
  // means that the set-up failed, 127 that the program could not be started.
  if (::chdir(directory.c_str()) != 0) ::_exit(126);
  if (options.FileSizeLimit != 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(options.FileSizeLimit);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
#ifndef __SANITIZE_ADDRESS__
  if (options.MemoryLimit != 0) {
    rlimit limit{static_cast<rlim_t>(options.MemoryLimit), static_cast<rlim_t>(options.MemoryLimit)};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
  }
#endif
  if (!options.Path.empty()) ::setenv("PATH", options.Path.c_str(), 1);
  for (const auto& [name, value] : options.Environment) ::setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : options.Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// The parent closes the child's ends of the pipes, since its own copy of a write end would keep
// the outputs from ever reaching their end. SIGPIPE is ignored from then on in the whole test
// process, so writing to a program that has gone returns an error instead of ending the tests.
pid_t Spawn(const std::string& program, const std::string& directory, const RunOptions& options, int& in, int& out,
            int& err) {
  int inPipe[2], outPipe[2], errPipe[2];
  // O_CLOEXEC keeps these ends out of other programs started while this one runs; one that held a
  // write end would delay the end of the output. The dup2 copies do not inherit the flag and
  // survive execv.
  if (::pipe2(inPipe, O_CLOEXEC) != 0 || ::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) ExecChild(program, directory, options, inPipe, outPipe, errPipe);
  ::close(inPipe[0]);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ::signal(SIGPIPE, SIG_IGN);
  in = inPipe[1];
  out = outPipe[0];
  err = errPipe[0];
  return pid;
}

// Reads standard output and error to their end while the rest of input is
// written; the child is killed at the deadline. Closes every descriptor.
void Collect(pid_t pid, int& in, int out, int err, const std::string& input,
             std::chrono::steady_clock::time_point deadline, RunResult& result, long outputReadLimit = -1) {
  std::size_t written = 0;
  // Closing at once lets a program without input see the end of it instead of waiting for keys.
  if (in >= 0 && input.empty()) {
    ::close(in);
    in = -1;
  }
  bool outOpen = true, errOpen = true, outClosed = false;
  // The limit is looked at after a whole read of up to 8192 bytes, so Out can end up longer: with
  // a limit of 10 and a first read of 100 bytes it holds 100. A limit of 0 closes the pipe before
  // anything is read.
  auto closeOutputAtLimit = [&] {
    if (outOpen && outputReadLimit >= 0 && result.Out.size() >= static_cast<std::size_t>(outputReadLimit)) {
      ::close(out);
      outOpen = false;
      // Kept apart from outOpen, which also turns false at the end of the output, when the
      // descriptor still has to be closed.
      outClosed = true;
    }
  };
  closeOutputAtLimit();
  // Both outputs are served in one loop. Reading one to its end first could hang, with the program
  // blocked on the other's full pipe.
  while (outOpen || errOpen) {
    pollfd fds[3];
    int count = 0;
    if (outOpen) fds[count++] = {out, POLLIN, 0};
    if (errOpen) fds[count++] = {err, POLLIN, 0};
    if (in >= 0) fds[count++] = {in, POLLOUT, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    // An interrupted poll leaves revents at the 0 set above, so the loop below skips all entries
    // and the next round works out the time left anew.
    if (::poll(fds, static_cast<nfds_t>(count), static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in) {
        ssize_t n = ::write(in, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        // A failed write means that the program no longer reads; that ends the input but not the
        // run.
        if (n < 0 || written == input.size()) {
          ::close(in);
          in = -1;
        }
        continue;
      }
      char buffer[8192];
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      std::string& target = fds[i].fd == out ? result.Out : result.Err;
      if (n > 0) {
        target.append(buffer, static_cast<std::size_t>(n));
        if (fds[i].fd == out) closeOutputAtLimit();
      } else {
        (fds[i].fd == out ? outOpen : errOpen) = false;
      }
    }
  }
  if (in >= 0) ::close(in);
  in = -1;
  if (!outClosed) ::close(out);
  ::close(err);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  // A child ended by a signal keeps ExitCode at -1, so the two outcomes stay apart.
  if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
  // wait4 reports the usage of this one child, where getrusage would give the largest of all
  // children so far. Linux counts it in KiB.
  result.PeakMemoryKiB = usage.ru_maxrss;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::string& directory, const std::string& input,
                     const RunOptions& options) {
  int in, out, err;
  pid_t pid = Spawn(program, directory, options, in, out, err);
  RunResult result;
  Collect(pid, in, out, err, input, std::chrono::steady_clock::now() + std::chrono::seconds(options.TimeoutSeconds),
          result, options.OutputReadLimit);
  return result;
}

ScriptedRun::ScriptedRun(const std::string& program, const std::string& directory, const RunOptions& options) {
  pid_ = Spawn(program, directory, options, in_, out_, err_);
}

ScriptedRun::~ScriptedRun() {
  // After Finish the pid is -1, and kill with -1 would signal every process the user may reach.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  for (int fd : {in_, out_, err_}) {
    if (fd >= 0) ::close(fd);
  }
}

void ScriptedRun::Send(const std::string& keys) {
  // Once the input is closed, keys are dropped without an error.
  if (in_ >= 0 && ::write(in_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("keys not taken");
  }
}

void ScriptedRun::CloseInput() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

// To be called before Finish, for the pid must still be the child's.
void ScriptedRun::Signal(int signal) { ::kill(pid_, signal); }

bool ScriptedRun::Catches(int signal) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    // The field is a hexadecimal mask in which signal n has bit n - 1: SIGTERM, 15, is bit 14, or
    // 0x4000.
    unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
    return (caught >> (signal - 1) & 1) != 0;
  }
  return false;
}

RunResult ScriptedRun::Finish(int timeoutSeconds) {
  RunResult result;
  // The empty input makes Collect close in_ at once, so a program still waiting for keys sees
  // their end.
  Collect(pid_, in_, out_, err_, {}, std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds), result);
  pid_ = -1;
  // Collect has closed both but got them by value, so they are cleared here; in_ was passed by
  // reference and is already -1.
  out_ = err_ = -1;
  return result;
}

}  // namespace testing_support
