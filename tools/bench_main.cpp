// The main both benchmarks share: the program's path as the argument, and
// optionally the path of a baseline build of the same program; each case's
// inputs made in a fresh directory, the rounds timed and the figures
// reported. Exits 0 when every target is met, 3 when one is not.
//
// With a baseline, each round times the program and the baseline in turn
// (which goes first alternates) before the copy, and at least
// kBaselineRounds rounds run, so that both builds meet the same machine.
#include <climits>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/bench_support.h"

namespace {

constexpr int kBaselineRounds = 21;

std::optional<std::string> RealPath(const char* path) {
  char real[PATH_MAX];
  if (::realpath(path, real) == nullptr) return std::nullopt;
  return std::string(real);
}

struct Build {
  std::string Program;
  std::vector<tools::Measured> Measured;
};

bool TimeOne(const tools::Case& input, const std::string& dir, Build& build, std::size_t i) {
  std::optional<tools::ChildRun> run = input.TimeProgram(build.Program, dir);
  if (!run) return false;
  build.Measured[i].Program.Seconds.push_back(run->Seconds);
  build.Measured[i].PeakMiB = std::max(build.Measured[i].PeakMiB, run->PeakMiB);
  return true;
}

// Each case's median time against the baseline's, from the runs paired
// round by round.
void ReportAgainstBaseline(const tools::Benchmark& bench, const Build& program, const Build& baseline) {
  std::cout << std::fixed << std::setprecision(3) << bench.Name << ": " << program.Program << " against the baseline "
            << baseline.Program << "\n";
  for (std::size_t i = 0; i < bench.Cases.size(); ++i) {
    const tools::Measured& ours = program.Measured[i];
    const tools::Measured& theirs = baseline.Measured[i];
    tools::Samples pairs;
    for (std::size_t round = 0; round < ours.Program.Seconds.size(); ++round) {
      pairs.Seconds.push_back(ours.Program.Seconds[round] / std::max(theirs.Program.Seconds[round], 1e-9));
    }
    std::cout << "  " << bench.Cases[i].Title << ": median of program/baseline " << pairs.Median();
    if (bench.Cases[i].TimeCopy) {
      std::cout << "; ratio to the copy " << std::setprecision(2) << ours.MedianRatio() << " against the baseline's "
                << theirs.MedianRatio() << std::setprecision(3);
    }
    std::cout << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const tools::Benchmark bench = tools::TheBenchmark();
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: " << bench.Name << " " << bench.ProgramArgument << " [BASELINE-" << bench.ProgramArgument
              << "]\n";
    return 2;
  }
  // The programs run inside the temporary directories.
  std::vector<Build> builds;
  for (int arg = 1; arg < argc; ++arg) {
    std::optional<std::string> path = RealPath(argv[arg]);
    if (!path) {
      std::cerr << bench.Name << ": cannot find " << argv[arg] << "\n";
      return 2;
    }
    builds.push_back({*path, std::vector<tools::Measured>(bench.Cases.size())});
  }
  std::vector<std::unique_ptr<tools::BenchDir>> dirs;
  std::vector<std::string> paths;
  for (const tools::Case& input : bench.Cases) {
    dirs.push_back(std::make_unique<tools::BenchDir>(bench.Name));
    const std::string& dir = dirs.back()->Path();
    if (dir.empty() || !tools::InOwnProcess([&] { return input.WriteInputs(dir); })) {
      std::cerr << bench.Name << ": cannot write the inputs for " << input.Title << "\n";
      return 1;
    }
    paths.push_back(dir);
  }
  const int rounds = builds.size() > 1 ? std::max(bench.Rounds, kBaselineRounds) : bench.Rounds;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < bench.Cases.size(); ++i) {
      for (std::size_t turn = 0; turn < builds.size(); ++turn) {
        Build& build = builds[(turn + static_cast<std::size_t>(round)) % builds.size()];
        if (!TimeOne(bench.Cases[i], paths[i], build, i)) return 1;
      }
      if (!bench.Cases[i].TimeCopy) continue;
      std::optional<double> copied = bench.Cases[i].TimeCopy(paths[i]);
      if (!copied) return 1;
      for (Build& build : builds) build.Measured[i].Copy.Seconds.push_back(*copied);
    }
  }
  bool met = bench.Report(rounds, paths, builds[0].Measured);
  if (builds.size() > 1) {
    std::cout << "the baseline:\n";
    bench.Report(rounds, paths, builds[1].Measured);
    ReportAgainstBaseline(bench, builds[0], builds[1]);
  }
  return met ? 0 : 3;
}
