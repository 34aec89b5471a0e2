/*
 * Turns the arguments into an Invocation and picks from it what runs: a text on standard output, a
 * batch run or the dialogue. Both kinds of run get the same body, and what the chosen call returns
 * becomes the exit status.
 */
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/program.h"
#include "platform/standard_streams.h"
#include "search/command_line.h"
#include "search/driver.h"

namespace {

// The result serves as the exit status: 1 when the text could not be written.
int WriteWord(const std::string& text) { return platform::WriteToStream(1, text) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
  platform::OpenClosedStandardStreams();
  std::vector<std::string> arguments = platform::ArgumentsOf(argc, argv);
  search::Invocation invocation;
  try {
    invocation = search::ParseInvocation(arguments);
  } catch (const platform::UsageError& error) {
    return platform::ReportUsageError(search::kProgramName, error);
  }
  auto body = [&](platform::Console& console) { search::RunSearchProgramWith(console, invocation.Settings); };
  switch (invocation.What) {
    case search::Action::kHelp:
      return WriteWord(search::HelpText());
    case search::Action::kVersion:
      return WriteWord(search::VersionText());
    case search::Action::kBatch:
      return platform::RunBatchProgram(search::kProgramName, body);
    case search::Action::kDialogue:
      break;
  }
  return platform::RunConsoleProgram(search::kProgramName, body);
}
