// The main both benchmarks share: the program's path as the one argument,
// each case's inputs made in a fresh directory, the rounds timed and the
// figures reported. Exits 0 when every target is met, 3 when one is not.
#include <climits>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "tools/bench_support.h"

int main(int argc, char** argv) {
  const tools::Benchmark bench = tools::TheBenchmark();
  if (argc != 2) {
    std::cerr << "usage: " << bench.Name << " " << bench.ProgramArgument << "\n";
    return 2;
  }
  // The program runs inside the temporary directories.
  char program[PATH_MAX];
  if (::realpath(argv[1], program) == nullptr) {
    std::cerr << bench.Name << ": cannot find " << argv[1] << "\n";
    return 2;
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
  std::vector<tools::Measured> measured(bench.Cases.size());
  for (int round = 0; round < bench.Rounds; ++round) {
    for (std::size_t i = 0; i < bench.Cases.size(); ++i) {
      std::optional<tools::ChildRun> run = bench.Cases[i].TimeProgram(program, paths[i]);
      if (!run) return 1;
      std::optional<double> copied = bench.Cases[i].TimeCopy(paths[i]);
      if (!copied) return 1;
      measured[i].Program.Seconds.push_back(run->Seconds);
      measured[i].Copy.Seconds.push_back(*copied);
      measured[i].PeakMiB = std::max(measured[i].PeakMiB, run->PeakMiB);
    }
  }
  return bench.Report(paths, measured) ? 0 : 3;
}
