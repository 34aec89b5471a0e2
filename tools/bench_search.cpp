// Times a full marriage report to disk over a large generated database
// against copying the same bytes with cat, and reports the search program's
// peak memory.
//
//   bench-search PATH-TO-NUPTRAX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/paf_database.h"

namespace {

// The most records a 16-bit record number reaches.
constexpr int kIndividuals = 32767;
constexpr int kMarriages = 32767;
constexpr int kRuns = 7;
constexpr std::uint32_t kSeed = 1991;
constexpr double kTargetRatio = 10.0;
// Use the database in the current directory, no criteria, report to disk.
constexpr const char* kKeys = "u\n\n\n\n\nd";
constexpr const char* kReportName = "NUPTRAX.TXT";
// The line that ends each marriage's entry in the report.
constexpr std::string_view kEntryMark = "=========================>";

bool WriteInputs(const std::string& dir) {
  return tools::RandomDatabase(kSeed, kIndividuals, kMarriages).WriteTo(dir) &&
         tools::PafDatabase::WriteBytes(dir + "/KEYS", kKeys);
}

int Wait(pid_t pid, rusage& usage) {
  int status = 0;
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// A child's peak memory includes the pages it inherits at fork, so the
// database is made in a process of its own, not in this one.
bool InOwnProcess(const std::function<bool()>& work) {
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

bool Redirect(int fd, const std::string& path, int flags) {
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

ChildRun Run(const std::vector<std::string>& args, const std::string& dir, const Streams& streams) {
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

std::string Describe(int status) {
  if (status == -1) return "could not be started";
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int CountEntries(const std::string& report) {
  int entries = 0;
  for (std::size_t start = 0; start < report.size();) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    if (std::string_view(report).substr(start, end - start).starts_with(kEntryMark)) ++entries;
    start = end + 1;
  }
  return entries;
}

std::optional<ChildRun> TimeSearch(const std::string& program, const std::string& dir) {
  const std::string report = dir + "/" + kReportName;
  std::error_code ignored;
  std::filesystem::remove(report, ignored);
  ChildRun run = Run({program}, dir, {"KEYS", "/dev/null", "/dev/null"});
  bool written = std::filesystem::exists(report);
  int entries = written ? CountEntries(ReadFile(report)) : 0;
  if (run.Succeeded() && entries == kMarriages) return run;
  std::cerr << "bench-search: the search failed, " << Describe(run.Status);
  if (!written) {
    std::cerr << ", no " << kReportName;
  } else if (entries != kMarriages) {
    std::cerr << ", " << entries << " entries in " << kReportName << " instead of " << kMarriages;
  }
  std::cerr << "\n";
  return std::nullopt;
}

// The same bytes the search reads and writes, copied by cat; the two
// copies are timed together.
std::optional<double> TimeCopy(const std::string& dir) {
  auto start = std::chrono::steady_clock::now();
  ChildRun inputs = Run({"cat", "INDIV2.DAT", "NAME2.DAT", "MARR2.DAT"}, dir, {"", "copy1", ""});
  ChildRun output = inputs.Succeeded() ? Run({"cat", kReportName}, dir, {"", "copy2", ""}) : ChildRun{};
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (inputs.Succeeded() && output.Succeeded()) return seconds;
  std::cerr << "bench-search: cat failed, " << Describe(inputs.Succeeded() ? output.Status : inputs.Status)
            << "\n";
  return std::nullopt;
}

class TempDir {
 public:
  TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/bench-search-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void Report(std::uintmax_t inputBytes, std::uintmax_t reportBytes, double search, double copy, double peakMiB) {
  double ratio = search / std::max(copy, 1e-9);
  std::cout << std::fixed << "individuals: " << kIndividuals << ", marriages: " << kMarriages << "\n"
            << "database bytes: " << inputBytes << ", report bytes: " << reportBytes << "\n"
            << std::setprecision(1) << "search ms (best of " << kRuns << "): " << search * 1000 << "\n"
            << "copy ms (best of " << kRuns << "): " << copy * 1000 << "\n"
            << std::setprecision(2) << "ratio search/copy: " << ratio << " (target <= " << std::setprecision(1)
            << kTargetRatio << (ratio <= kTargetRatio ? ", met" : ", NOT met") << ")\n"
            << std::setprecision(2) << "peak memory MiB: " << peakMiB << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bench-search PATH-TO-NUPTRAX\n";
    return 2;
  }
  // The search runs inside the temporary directory.
  char program[PATH_MAX];
  if (::realpath(argv[1], program) == nullptr) {
    std::cerr << "bench-search: cannot find " << argv[1] << "\n";
    return 2;
  }
  TempDir dir;
  if (dir.Path().empty() || !InOwnProcess([&] { return WriteInputs(dir.Path()); })) {
    std::cerr << "bench-search: cannot write the database\n";
    return 1;
  }
  double bestSearch = 0, bestCopy = 0, peakMiB = 0;
  for (int round = 0; round < kRuns; ++round) {
    std::optional<ChildRun> search = TimeSearch(program, dir.Path());
    if (!search) return 1;
    std::optional<double> copy = TimeCopy(dir.Path());
    if (!copy) return 1;
    bestSearch = round == 0 ? search->Seconds : std::min(bestSearch, search->Seconds);
    bestCopy = round == 0 ? *copy : std::min(bestCopy, *copy);
    peakMiB = std::max(peakMiB, search->PeakMiB);
  }
  std::uintmax_t inputBytes = 0;
  for (const char* name : {"INDIV2.DAT", "NAME2.DAT", "MARR2.DAT"}) {
    inputBytes += std::filesystem::file_size(dir.Path() + "/" + name);
  }
  Report(inputBytes, std::filesystem::file_size(dir.Path() + "/" + kReportName), bestSearch, bestCopy, peakMiB);
  return 0;
}
