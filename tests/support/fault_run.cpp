// Runs corvenna or nuptrax as they run from their own main, with every file
// call logged and one of them, or every one from it on, failed:
//   fault-run corvenna|nuptrax N ERRNO LOGFILE [once|onward [ARGUMENT...]]
// fails call N (from 1; 0 for none) with errno ERRNO, alone (once, the
// default) or with every later call (onward), and writes the calls made,
// one "operation<TAB>name" a line, to LOGFILE at the end. The arguments
// after the mode are the program's own.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "converter/command_line.h"
#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/program.h"
#include "search/command_line.h"
#include "search/driver.h"
#include "tests/support/fault_file_system.h"

namespace {

// The same as nuptrax's own main, but for --help and --version, which make
// no file calls.
int SearchMain(std::span<const std::string> arguments) {
  search::Invocation invocation;
  try {
    invocation = search::ParseInvocation(arguments);
  } catch (const platform::UsageError& error) {
    return platform::ReportUsageError(search::kProgramName, error);
  }
  auto body = [&](platform::Console& console) { search::RunSearchProgramWith(console, invocation.Settings); };
  if (invocation.What == search::Action::kBatch) return platform::RunBatchProgram(search::kProgramName, body);
  return platform::RunConsoleProgram(search::kProgramName, body);
}

std::function<int(std::span<const std::string>)> ProgramMain(const std::string& name) {
  if (name == "corvenna") return converter::ConverterMain;
  if (name == "nuptrax") return SearchMain;
  return {};
}

std::optional<bool> Onward(int argc, char** argv) {
  if (argc < 6) return false;
  std::string mode = argv[5];
  if (mode == "once") return false;
  if (mode == "onward") return true;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  auto programMain = argc >= 5 ? ProgramMain(argv[1]) : nullptr;
  std::optional<bool> onward = Onward(argc, argv);
  if (!programMain || !onward) {
    std::fprintf(stderr, "usage: fault-run corvenna|nuptrax N ERRNO LOGFILE [once|onward [ARGUMENT...]]\n");
    return 126;
  }
  std::vector<std::string> arguments(argv + std::min(argc, 6), argv + argc);
  testing_support::FaultFileSystem files(std::atol(argv[2]), std::atoi(argv[3]), *onward);
  int exitCode = 0;
  {
    platform::ScopedFileSystem installed(files);
    exitCode = programMain(arguments);
  }
  std::ofstream log(argv[4], std::ios::binary | std::ios::trunc);
  for (const testing_support::FileCall& call : files.Calls()) log << call.Operation << '\t' << call.Name << '\n';
  return exitCode;
}
