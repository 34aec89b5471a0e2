// Times a full marriage report to disk over a large generated database
// against copying the same bytes with cat, and reports the search program's
// peak memory.
//
//   bench-search PATH-TO-NUPTRAX
//
// Its main is the one in bench_main.cpp.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/bench_support.h"
#include "tools/paf_database.h"

namespace {

using tools::ChildRun;
using tools::Describe;
using tools::Measured;
using tools::ReadFile;
using tools::Run;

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

tools::Benchmark tools::TheBenchmark() {
  return {"bench-search",
          "PATH-TO-NUPTRAX",
          "the database",
          kRuns,
          WriteInputs,
          TimeSearch,
          TimeCopy,
          [](const std::string& dir, const Measured& best) {
            std::uintmax_t inputBytes = 0;
            for (const char* name : {"INDIV2.DAT", "NAME2.DAT", "MARR2.DAT"}) {
              inputBytes += std::filesystem::file_size(dir + "/" + name);
            }
            std::uintmax_t reportBytes = std::filesystem::file_size(dir + "/" + kReportName);
            Report(inputBytes, reportBytes, best.Program, best.Copy, best.PeakMiB);
          }};
}
