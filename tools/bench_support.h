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
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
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

// Removes what a copy wrote as soon as it is timed: written pages that are
// left would be written to the disk during the next timed run, which would
// then pay for them.
inline void RemoveCopies(const std::string& dir, std::initializer_list<const char*> names) {
  std::error_code ignored;
  for (const char* name : names) std::filesystem::remove(dir + "/" + name, ignored);
}

// A 64-bit FNV-1a digest of an output, leaving out the lines that Skip
// picks (those that hold today's date), so that runs on different days and
// builds before and after a change can be compared.
inline std::uint64_t Digest(std::string_view bytes, const std::function<bool(std::string_view line)>& skip) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(start, end - start);
    start = end;
    if (skip(line)) continue;
    for (unsigned char byte : line) hash = (hash ^ byte) * 1099511628211ull;
  }
  return hash;
}

// The same of every line, for outputs without a date.
inline std::uint64_t Digest(std::string_view bytes) {
  return Digest(bytes, [](std::string_view) { return false; });
}

inline std::string Hex(std::uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << std::setw(16) << std::setfill('0') << value;
  return text.str();
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// Seconds of each run, in the order they ran.
struct Samples {
  std::vector<double> Seconds;

  double Best() const { return *std::min_element(Seconds.begin(), Seconds.end()); }
  double Median() const {
    std::vector<double> sorted = Seconds;
    std::sort(sorted.begin(), sorted.end());
    std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }
};

// What one case of a benchmark measured over all its rounds.
struct Measured {
  Samples Program, Copy;
  double PeakMiB = 0;

  double BestRatio() const { return Program.Best() / std::max(Copy.Best(), 1e-9); }
  double MedianRatio() const { return Program.Median() / std::max(Copy.Median(), 1e-9); }
};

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

// One input of a benchmark, in a directory of its own: the program run on
// it, its outputs checked, and the copy of the same bytes.
struct Case {
  // "32767 records": in the messages.
  std::string Title;
  std::function<bool(const std::string& dir)> WriteInputs;
  // None when the run failed or wrote other outputs than the recorded ones.
  std::function<std::optional<ChildRun>(const std::string& program, const std::string& dir)> TimeProgram;
  // Empty for a case held against another case instead of a copy.
  std::function<std::optional<double>(const std::string& dir)> TimeCopy;
};

// One benchmark: the main makes each case's inputs, then runs Rounds rounds,
// each of which times every case's program and then its copy, since the
// machine is noisy and drifts: alternating keeps the comparison fair.
struct Benchmark {
  // "bench-gedcom": in the usage line, the messages and the directories' names.
  std::string Name;
  // The usage line's argument: the path of the program timed.
  std::string ProgramArgument;
  int Rounds = 0;
  std::vector<Case> Cases;
  // Prints the figures and the targets; false when a target is not met.
  std::function<bool(int rounds, const std::vector<std::string>& dirs, const std::vector<Measured>& measured)> Report;
};

// Each benchmark's own, for the shared main.
Benchmark TheBenchmark();

}  // namespace tools
