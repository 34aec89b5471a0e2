#pragma once
// What the benchmarks share: running a program in a directory with its
// standard streams redirected, timing it and its peak memory, and the main
// (bench_main.cpp) that each benchmark fills in with its Benchmark.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tools {

inline int Wait(pid_t pid, rusage& usage) {
  int status = 0;
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// A child's peak memory includes the pages it inherits at fork, so large
// inputs are made in a process of their own, not in the benchmark's.
inline bool InOwnProcess(const std::function<bool()>& work) {
  std::cout.flush();
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(work() ? 0 : 1);
  rusage usage{};
  int status = pid < 0 ? -1 : Wait(pid, usage);
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Streams {
  // Names inside the run's directory; empty keeps this process's stream.
  std::string In, Out, Err;
};

inline bool Redirect(int fd, const std::string& path, int flags) {
  if (path.empty()) return true;
  int opened = ::open(path.c_str(), flags, 0644);
  return opened >= 0 && ::dup2(opened, fd) >= 0 && ::close(opened) == 0;
}

struct ChildRun {
  int Status = -1;
  double Seconds = 0;
  double PeakMiB = 0;

  bool Succeeded() const { return Status != -1 && WIFEXITED(Status) && WEXITSTATUS(Status) == 0; }
};

inline ChildRun Run(const std::vector<std::string>& args, const std::string& dir, const Streams& streams) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::cout.flush();
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    const int writeFlags = O_WRONLY | O_CREAT | O_TRUNC;
    if (::chdir(dir.c_str()) != 0 || !Redirect(0, streams.In, O_RDONLY) ||
        !Redirect(1, streams.Out, writeFlags) || !Redirect(2, streams.Err, writeFlags)) {
      ::_exit(126);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ChildRun run;
  rusage usage{};
  if (pid > 0) run.Status = Wait(pid, usage);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss counts kibibytes
  return run;
}

inline std::string Describe(int status) {
  if (status == -1) return "could not be started";
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Measured {
  double Program = 0;
  double Copy = 0;
  double PeakMiB = 0;
};

// Times the program and the copy in turn, runs times each, since the
// machine is noisy; keeps the best time of each and the program's highest
// peak memory. None when a run failed.
inline std::optional<Measured> BestOf(int runs, const std::function<std::optional<ChildRun>()>& program,
                                      const std::function<std::optional<double>()>& copy) {
  Measured best;
  for (int round = 0; round < runs; ++round) {
    std::optional<ChildRun> run = program();
    if (!run) return std::nullopt;
    std::optional<double> copied = copy();
    if (!copied) return std::nullopt;
    best.Program = round == 0 ? run->Seconds : std::min(best.Program, run->Seconds);
    best.Copy = round == 0 ? *copied : std::min(best.Copy, *copied);
    best.PeakMiB = std::max(best.PeakMiB, run->PeakMiB);
  }
  return best;
}

// A fresh temporary directory, removed with all it holds.
class BenchDir {
 public:
  explicit BenchDir(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// One benchmark: the main makes its inputs in a fresh directory, times its
// program and its copy Runs times each and reports the best of them.
struct Benchmark {
  // "bench-gedcom": in the usage line, the messages and the directory's name.
  std::string Name;
  // The usage line's argument: the path of the program timed.
  std::string ProgramArgument;
  // What WriteInputs writes, for the message when it cannot.
  std::string Inputs;
  int Runs = 0;
  std::function<bool(const std::string& dir)> WriteInputs;
  std::function<std::optional<ChildRun>(const std::string& program, const std::string& dir)> TimeProgram;
  std::function<std::optional<double>(const std::string& dir)> TimeCopy;
  std::function<void(const std::string& dir, const Measured& best)> Report;
};

// Each benchmark's own, for the shared main.
Benchmark TheBenchmark();

}  // namespace tools
