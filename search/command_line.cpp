/*
 * Turns the program's arguments into an Invocation: help, version, a batch run with its answers,
 * or the dialogue when no option asks for anything else. The arguments are first matched against
 * one option table, then the criteria are checked, and only then are the answers copied out. The
 * copying itself checks nothing but the format, so it relies on that order. Whatever is refused
 * here leaves as a UsageError, before an Invocation is returned.
 */
#include "search/command_line.h"

#include <algorithm>

#include "platform/command_line.h"
#include "platform/cp437.h"
#include "search/criteria.h"

namespace search {
namespace {

using platform::UsageError;

// The functions below look options up by these same names as plain strings, so a renamed entry
// must be renamed there too.
constexpr platform::OptionSpec kOptions[] = {
    {"database", true},
    {"place", true},
    {"from", true},
    {"to", true},
    {"groom", true},
    {"bride", true},
    {"output", true, false, 'o'},
    {"quiet", false, false, 'q'},
    {"format", true},
    {"utf8", false},
    {"help", false, false, 'h'},
    {"version", false, false, 'V'},
};

// Every option but these answers a question of the dialogue.
bool IsDialogueOption(std::string_view name) { return name == "utf8"; }

// The match is exact, so "CSV" is refused; a missing option means text.
ReportFormat FormatOf(const platform::CommandLine& line) {
  std::optional<std::string> value = line.Value("format");
  if (!value || *value == "text") return ReportFormat::kText;
  if (*value == "csv") return ReportFormat::kCsv;
  if (*value == "tsv") return ReportFormat::kTsv;
  throw UsageError("option '--format' takes text, csv or tsv, not '" + *value + "'");
}

// A missing text or date becomes an empty string here, so afterwards it can't be told from one
// given empty; only the database and the output keep that difference.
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
  answers.Format = FormatOf(line);
  return answers;
}

// A criterion too long for its field would be cut, and find what the cut
// text finds; it is counted as the field would hold it.
void CheckTextCriterion(std::string_view option, const std::string& value) {
  // A character the field does not take would be left out as silently.
  std::string cp437;
  // The conversion must come first, since the control check reads its result. It also makes the
  // length below a count of characters: 17 times "é" is 34 bytes in UTF-8 but 17 in CP437, and
  // fits.
  bool whole = platform::Utf8TextToCp437(value, cp437) &&
               std::none_of(cp437.begin(), cp437.end(), [](char c) { return platform::IsControlByte(c); });
  if (!whole) {
    throw UsageError("option '--" + std::string(option) +
                     "' holds a character that its field does not take (a control character, or one that code "
                     "page 437 lacks)");
  }
  // Every character taken, the field holds the text as it is now.
  if (cp437.size() <= kCriterionCapacity) return;
  throw UsageError("option '--" + std::string(option) + "' takes at most " + std::to_string(kCriterionCapacity) +
                   " characters");
}

void CheckDate(std::string_view option, const std::string& value) {
  // An empty value passes all_of, hence the separate test for it. Only digits and length count,
  // not the calendar: 18500000, with month and day 00, is a valid bound.
  bool digits = std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits && !value.empty() && value.size() <= kDateCapacity) return;
  throw UsageError("option '--" + std::string(option) + "' takes 1 to " + std::to_string(kDateCapacity) +
                   " digits, not '" + value + "'");
}

void CheckCriteria(const platform::CommandLine& line) {
  for (std::string_view option : {"place", "groom", "bride"}) {
    if (std::optional<std::string> value = line.Value(option)) CheckTextCriterion(option, *value);
  }
  std::optional<std::string> from = line.Value("from"), to = line.Value("to");
  // Each date is checked alone before the two are compared, so that only plain digits of a fitting
  // length are completed. From 1851 to 1850 compares 18510000 with 18509999 and is refused.
  if (from) CheckDate("from", *from);
  if (to) CheckDate("to", *to);
  // As the query completes them: --from 1850 --to 1850 is the whole year.
  if (from && to && CompleteLowDate(*from) > CompleteHighDate(*to)) {
    throw UsageError("option '--from' takes a date no later than '--to'");
  }
}

}  // namespace

// Stray operands are refused before anything else is looked at, even beside --help.
Invocation ParseInvocation(std::span<const std::string> arguments) {
  platform::CommandLine line = platform::ParseCommandLine(arguments, kOptions);
  if (!line.Operands.empty()) throw UsageError("unexpected argument '" + line.Operands.front() + "'");
  Invocation invocation;
  // Help wins over version, and both return before the criteria are checked, so a bad date beside
  // --help still shows the help.
  if (line.Has("help")) {
    invocation.What = Action::kHelp;
    return invocation;
  }
  if (line.Has("version")) {
    invocation.What = Action::kVersion;
    return invocation;
  }
  invocation.Settings.Utf8 = line.Has("utf8");
  // The first option other than --utf8 settles the batch run. One pass is enough, as the checks
  // and AnswersOf read the whole line and not just this option. A new table entry therefore starts
  // a batch run too, unless IsDialogueOption names it.
  for (const platform::CommandLine::Option& option : line.Options) {
    if (IsDialogueOption(option.Name)) continue;
    CheckCriteria(line);
    invocation.What = Action::kBatch;
    invocation.Settings.Answers = AnswersOf(line);
    break;
  }
  // With no arguments, or --utf8 alone, Answers is still empty here, which makes the dialogue ask.
  return invocation;
}

// The limits of 17 characters and 8 digits are written out here, not taken from kCriterionCapacity
// and kDateCapacity, so a change there needs one here.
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
         "  -o, --output FILE  the report, as the disk file holds it; - (the default)\n"
         "                     is standard output, in UTF-8 with LF line ends\n"
         "  -q, --quiet        no count of the marriages found on standard error\n"
         "  --format FORM      the report as text (the default), or as one row for each\n"
         "                     marriage: csv (CR LF line ends) or tsv, in UTF-8\n"
         "  --utf8             NUPTRAX.TXT and the report FILE in UTF-8 (printer: CP437)\n"
         "  -h, --help         show this help and exit\n"
         "  -V, --version      show the version and exit\n"
         "\n"
         "A TEXT holds at most 17 characters and is found in any letter case, also the\n"
         "accented letters that code page 437 has in both cases; a DATE is 1 to 8\n"
         "digits, and the --from date may not be later than the --to date.\n"
         "\n"
         "Dialogue keys: U, S, C or Q for the path; Enter ends a criterion, Backspace\n"
         "and Esc edit it; S, P, D or Q for the report; Enter next page, Esc quits.\n";
}

std::string VersionText() { return "nuptrax 1.3\n"; }

}  // namespace search
