// Runs corvenna or nuptrax as they run from their own main, with every file
// call logged and one of them failed:
//   fault-run corvenna|nuptrax N ERRNO LOGFILE
// fails call N (from 1; 0 for none) with errno ERRNO and writes the calls
// made, one "operation<TAB>name" a line, to LOGFILE at the end.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "converter/driver.h"
#include "platform/program.h"
#include "search/driver.h"
#include "tests/support/fault_file_system.h"

namespace {

// The same bodies as the programs' own main.
std::function<void(platform::Console&)> ProgramBody(const std::string& name) {
  if (name == "corvenna") return converter::RunConverterProgram;
  if (name == "nuptrax") return search::RunSearchProgram;
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  auto body = argc == 5 ? ProgramBody(argv[1]) : nullptr;
  if (!body) {
    std::fprintf(stderr, "usage: fault-run corvenna|nuptrax N ERRNO LOGFILE\n");
    return 126;
  }
  testing_support::FaultFileSystem files(std::atol(argv[2]), std::atoi(argv[3]));
  int exitCode = 0;
  {
    platform::ScopedFileSystem installed(files);
    exitCode = platform::RunConsoleProgram(argv[1], body);
  }
  std::ofstream log(argv[4], std::ios::binary | std::ios::trunc);
  for (const testing_support::FileCall& call : files.Calls()) log << call.Operation << '\t' << call.Name << '\n';
  return exitCode;
}
