// The main both benchmarks share: the program's path as the one argument,
// the inputs made in a fresh directory, the best of the timed runs reported.
#include <climits>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "tools/bench_support.h"

int main(int argc, char** argv) {
  const tools::Benchmark bench = tools::TheBenchmark();
  if (argc != 2) {
    std::cerr << "usage: " << bench.Name << " " << bench.ProgramArgument << "\n";
    return 2;
  }
  // The program runs inside the temporary directory.
  char program[PATH_MAX];
  if (::realpath(argv[1], program) == nullptr) {
    std::cerr << bench.Name << ": cannot find " << argv[1] << "\n";
    return 2;
  }
  tools::BenchDir dir(bench.Name);
  if (dir.Path().empty() || !tools::InOwnProcess([&] { return bench.WriteInputs(dir.Path()); })) {
    std::cerr << bench.Name << ": cannot write " << bench.Inputs << "\n";
    return 1;
  }
  std::optional<tools::Measured> best = tools::BestOf(
      bench.Runs, [&] { return bench.TimeProgram(program, dir.Path()); },
      [&] { return bench.TimeCopy(dir.Path()); });
  if (!best) return 1;
  bench.Report(dir.Path(), *best);
  return 0;
}
