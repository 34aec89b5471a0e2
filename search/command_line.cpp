#include "search/command_line.h"

#include "platform/command_line.h"

namespace search {
namespace {

constexpr platform::OptionSpec kOptions[] = {
    {"database", true},
    {"place", true},
    {"from", true},
    {"to", true},
    {"groom", true},
    {"bride", true},
    {"output", true, false, 'o'},
    {"quiet", false, false, 'q'},
    {"utf8", false},
    {"help", false, false, 'h'},
    {"version", false, false, 'V'},
};

// Every option but these answers a question of the dialogue.
bool IsDialogueOption(std::string_view name) { return name == "utf8"; }

GivenAnswers AnswersOf(const platform::CommandLine& line) {
  GivenAnswers answers;
  answers.Database = line.Value("database");
  answers.Place = line.Value("place").value_or("");
  answers.LowDate = line.Value("from").value_or("");
  answers.HighDate = line.Value("to").value_or("");
  answers.Groom = line.Value("groom").value_or("");
  answers.Bride = line.Value("bride").value_or("");
  // "-" is standard output by custom; "./-" names a file.
  std::optional<std::string> output = line.Value("output");
  if (output && *output != "-") answers.Output = output;
  answers.Quiet = line.Has("quiet");
  return answers;
}

}  // namespace

Invocation ParseInvocation(std::span<const std::string> arguments) {
  platform::CommandLine line = platform::ParseCommandLine(arguments, kOptions);
  if (!line.Operands.empty()) throw platform::UsageError("unexpected argument '" + line.Operands.front() + "'");
  Invocation invocation;
  if (line.Has("help")) {
    invocation.What = Action::kHelp;
    return invocation;
  }
  if (line.Has("version")) {
    invocation.What = Action::kVersion;
    return invocation;
  }
  invocation.Settings.Utf8 = line.Has("utf8");
  for (const platform::CommandLine::Option& option : line.Options) {
    if (IsDialogueOption(option.Name)) continue;
    invocation.What = Action::kBatch;
    invocation.Settings.Answers = AnswersOf(line);
    break;
  }
  return invocation;
}

std::string HelpText() {
  return "Usage: nuptrax [OPTION]...\n"
         "Lists the marriages of a PAF 2.x database found by place, date and names;\n"
         "any option but --utf8 runs the query at once, without the dialogue.\n"
         "\n"
         "  --database DIR     the database's folder (default: PAF.CFG's path, else here)\n"
         "  --place TEXT       the marriage place holds TEXT\n"
         "  --from DATE        married on or after DATE, as yyyymmdd (1850 is 18500000)\n"
         "  --to DATE          married on or before DATE, as yyyymmdd (1850 is 18509999)\n"
         "  --groom TEXT       the groom's name holds TEXT\n"
         "  --bride TEXT       the bride's name holds TEXT\n"
         "  -o, --output FILE  the report, in the disk file's form; - (default) is stdout\n"
         "  -q, --quiet        no count of the marriages found on standard error\n"
         "  --utf8             report files in UTF-8 (the printer still gets CP437)\n"
         "  -h, --help         show this help and exit\n"
         "  -V, --version      show the version and exit\n"
         "\n"
         "Dialogue keys: U, S, C or Q for the path; Enter ends a criterion, Backspace\n"
         "and Esc edit it; S, P, D or Q for the report; Enter next page, Esc quits.\n";
}

std::string VersionText() { return "nuptrax 1.3\n"; }

}  // namespace search
