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
using tools::Verdict;

// The most records a 16-bit record number reaches.
constexpr int kIndividuals = 32767;
// Also the number of entry lines TimeSearch demands from the report, so the empty criteria must
// let every generated marriage through.
constexpr int kMarriages = 32767;
// An odd count lets Median take a real sample, the sixth of the eleven sorted times, instead of
// averaging two.
constexpr int kRounds = 11;
// The recorded digests hold only for this seed together with the two counts above: changing one of
// them changes the database and so the outputs.
constexpr std::uint32_t kSeed = 1991;
constexpr double kTargetRatio = 4.0;
constexpr double kMemoryLimitMiB = 16.0;
// What the report and the last screen held before any work on the speed.
constexpr std::uint64_t kReportDigest = 0x605c14aead68d906;
constexpr std::uint64_t kScreenDigest = 0xb5e535f718320063;
// Use the database in the current directory, no criteria, report to disk.
constexpr const char* kKeys = "u\n\n\n\n\nd";
constexpr const char* kReportName = "NUPTRAX.TXT";
// The line that ends each marriage's entry in the report.
constexpr std::string_view kEntryMark = "=========================>";

// KEYS goes beside the database because Run enters the directory before it opens the redirected
// streams.
bool WriteInputs(const std::string& dir) {
  return tools::RandomDatabase(kSeed, kIndividuals, kMarriages).WriteTo(dir) &&
         tools::PafDatabase::WriteBytes(dir + "/KEYS", kKeys);
}

int CountEntries(const std::string& report) {
  int entries = 0;
  for (std::size_t start = 0; start < report.size();) {
    std::size_t end = report.find('\n', start);
    // A last line without a newline still counts.
    if (end == std::string::npos) end = report.size();
    if (std::string_view(report).substr(start, end - start).starts_with(kEntryMark)) ++entries;
    // After such a last line this is one past the size, which ends the loop as well.
    start = end + 1;
  }
  return entries;
}

// A page header holds today's date.
std::uint64_t ReportDigest(const std::string& report) {
  return tools::Digest(report, [](std::string_view line) {
    return line.find("NUPTRAX - Version 1.3") != std::string_view::npos;
  });
}

// Needs the finished run's files in dir. A mismatch discards the round's timing even though the
// program exited with 0, so a faster search that writes something else does not count.
bool SameOutputs(const std::string& dir, const std::string& report) {
  std::uint64_t digest = ReportDigest(report);
  std::uint64_t screen = tools::Digest(ReadFile(dir + "/SCREEN.TXT"));
  std::string errors = ReadFile(dir + "/ERRORS.TXT");
  if (digest == kReportDigest && screen == kScreenDigest && errors.empty()) return true;
  std::cerr << "bench-search: the search wrote other outputs than before: " << kReportName << " "
            << tools::Hex(digest) << " (recorded " << tools::Hex(kReportDigest) << "), the screen "
            << tools::Hex(screen) << " (recorded " << tools::Hex(kScreenDigest) << ")"
            << (errors.empty() ? "" : ", errors: " + errors) << "\n";
  return false;
}

// The program is looked up after the child has changed to dir, so a relative path with a slash in
// it is resolved from there.
std::optional<ChildRun> TimeSearch(const std::string& program, const std::string& dir) {
  const std::string path = dir + "/" + kReportName;
  std::error_code ignored;
  // Without this, a search that wrote nothing could pass on the previous round's report. In the
  // first round there is nothing to remove.
  std::filesystem::remove(path, ignored);
  ChildRun run = Run({program}, dir, {"KEYS", "SCREEN.TXT", "ERRORS.TXT"});
  bool written = std::filesystem::exists(path);
  std::string report = written ? ReadFile(path) : "";
  int entries = CountEntries(report);
  // The entries are counted before the digests are compared, so a truncated report is described by
  // its count and not just by a differing digest.
  if (run.Succeeded() && entries == kMarriages) return SameOutputs(dir, report) ? std::optional(run) : std::nullopt;
  // The status can read "exit code 0" here, when the program ended normally but the report is
  // absent or has the wrong number of entries.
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
  // One clock spans both copies, so the time includes starting cat twice.
  auto start = std::chrono::steady_clock::now();
  ChildRun inputs = Run({"cat", "INDIV2.DAT", "NAME2.DAT", "MARR2.DAT"}, dir, {"", "copy1", ""});
  // Copies the report that TimeSearch left in dir, so a search has to come first. If the first cat
  // failed, the default ChildRun with status -1 stands for a run that never started.
  ChildRun output = inputs.Succeeded() ? Run({"cat", kReportName}, dir, {"", "copy2", ""}) : ChildRun{};
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Comes after the clock has been read, so the removal is not timed, and before the check, so
  // failed copies are removed too.
  tools::RemoveCopies(dir, {"copy1", "copy2"});
  if (inputs.Succeeded() && output.Succeeded()) return seconds;
  std::cerr << "bench-search: cat failed, " << Describe(inputs.Succeeded() ? output.Status : inputs.Status)
            << "\n";
  return std::nullopt;
}

// Reads index 0 only, the single case listed in TheBenchmark. The directory must still hold the
// database and the last report, since file_size throws when a file is missing.
bool Report(int rounds, const std::vector<std::string>& dirs, const std::vector<Measured>& all) {
  const std::string& dir = dirs[0];
  const Measured& measured = all[0];
  std::uintmax_t inputBytes = 0;
  for (const char* name : {"INDIV2.DAT", "NAME2.DAT", "MARR2.DAT"}) {
    inputBytes += std::filesystem::file_size(dir + "/" + name);
  }
  // Judged on the unrounded ratio: a median of 4.004 prints as 4.00 and is still not met, while
  // exactly 4.0 is met. The memory limit is strict, so exactly 16 MiB fails.
  bool ratioMet = measured.MedianRatio() <= kTargetRatio;
  bool memoryMet = measured.PeakMiB < kMemoryLimitMiB;
  std::cout << std::fixed << "bench-search: " << rounds << " rounds, each a search and a copy in turn\n"
            << kIndividuals << " individuals, " << kMarriages << " marriages, empty criteria: " << inputBytes
            << " database bytes, " << std::filesystem::file_size(dir + "/" + kReportName) << " report bytes\n"
            << std::setprecision(1) << "  search ms:       best " << measured.Program.Best() * 1000 << ", median "
            << measured.Program.Median() * 1000 << "\n"
            << "  copy ms:         best " << measured.Copy.Best() * 1000 << ", median "
            << measured.Copy.Median() * 1000 << "\n"
            << std::setprecision(2) << "  search/copy:     best " << measured.BestRatio() << ", median "
            << measured.MedianRatio() << " (target: median <= " << std::setprecision(1) << kTargetRatio << ", "
            << Verdict(ratioMet) << ")\n"
            << std::setprecision(2) << "  peak memory MiB: " << measured.PeakMiB << " (target: < "
            << std::setprecision(0) << kMemoryLimitMiB << ", " << Verdict(memoryMet) << ")\n";
  return ratioMet && memoryMet;
}

}  // namespace

tools::Benchmark tools::TheBenchmark() {
  return {"bench-search",
          "PATH-TO-NUPTRAX",
          kRounds,
          {{std::to_string(kMarriages) + " marriages", WriteInputs, TimeSearch, TimeCopy}},
          Report};
}
