/*
 * Turns the argument list into ConverterOptions and starts the mode they name. One output option
 * leads to a batch run whose answers are collected in BatchAnswers; none leads to the dialogue.
 * Combinations that do not fit throw UsageError while parsing, before a console program starts,
 * and ConverterMain turns that into the exit code. Both kinds of run fill a ConverterState and
 * pass it to RunConverter, so they share one conversion path.
 */
#include "converter/command_line.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/text.h"
#include "converter/driver.h"
#include "converter/review.h"
#include "platform/command_line.h"
#include "platform/file_io.h"
#include "platform/program.h"

namespace converter {
namespace {

using platform::UsageError;

// The code below asks for options by these names as plain text. A renamed or added option must
// also be carried into the lookups, the two lists that follow and the help text.
constexpr std::array<platform::OptionSpec, 14> kOptions = {{
    {"gedcom", true, true},
    {"ascii", true, true},
    {"csv", true, true},
    {"notes", true},
    {"output", true, false, 'o'},
    {"names-reversed"},
    {"places-reversed"},
    {"missing-sex", true},
    {"quiet", false, false, 'q'},
    {"submitter", true},
    {"review", true},
    {"utf8"},
    {"help", false, false, 'h'},
    {"version", false, false, 'V'},
}};

// Name views a string literal, so a copy, such as the one ChosenOutput returns, stays valid on its
// own.
struct OutputOption {
  std::string_view Name;
  OutputKind Kind;
};
constexpr std::array<OutputOption, 3> kOutputOptions = {{
    {"gedcom", OutputKind::kGedcom},
    {"ascii", OutputKind::kAscii},
    {"csv", OutputKind::kDelimited},
}};

// AnswersOf refuses these for --ascii and --csv. A new option that only a GEDCOM run uses belongs
// here, or a flat run would accept it and ignore it.
constexpr std::array<std::string_view, 6> kGedcomOnly = {"notes", "names-reversed", "places-reversed", "missing-sex",
                                                         "submitter", "review"};
// Besides these, the dialogue takes no option.
constexpr std::array<std::string_view, 4> kDialogueOptions = {"utf8", "review", "help", "version"};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The output option given, with its name; none for the dialogue.
std::optional<OutputOption> ChosenOutput(const platform::CommandLine& line) {
  std::optional<OutputOption> chosen;
  for (const OutputOption& output : kOutputOptions) {
    if (!line.Has(output.Name)) continue;
    // The scan goes on after a match so that a second output option is met here: --gedcom with
    // --csv fails when csv is reached.
    if (chosen) throw UsageError("only one of --gedcom, --ascii and --csv may be given");
    chosen = output;
  }
  return chosen;
}

// The data file: the output option's "=VALUE", or the one operand.
platform::FileName DatFileOf(const platform::CommandLine& line, const OutputOption& output) {
  std::optional<std::string> given = line.Value(output.Name);
  // The number of operands allowed, and so also the index of the first one too many. With
  // --csv=A.DAT it is 0 and any operand is refused; with --csv and the operands A.DAT B it is 1
  // and B is named in the message.
  std::size_t operandsTaken = given ? 0 : 1;
  if (line.Operands.size() > operandsTaken) {
    throw UsageError("unexpected argument " + Quoted(line.Operands[operandsTaken]));
  }
  if (!given && line.Operands.empty()) {
    throw UsageError("option '--" + std::string(output.Name) + "' needs the name of a DAT file");
  }
  return platform::FileName::FromHostPath(given ? *given : line.Operands.front());
}

char MissingSexOf(const std::string& value) {
  // A value that is not exactly one character becomes code 0 and fails the test below, so the
  // empty value and "male" are refused while "m" gives M.
  char sex = value.size() == 1 ? common::UpCaseText(value)[0] : '\0';
  if (sex != 'M' && sex != 'F') throw UsageError("option '--missing-sex' takes M or F, not " + Quoted(value));
  return sex;
}

// Only the GEDCOM 5.5.1 file of --utf8 has a submitter's name.
std::string SubmitterOf(const platform::CommandLine& line, const std::string& name) {
  if (!line.Has("utf8")) throw UsageError("option '--submitter' goes only with --utf8");
  // SubmitterNameFault gives the rest of the message's sentence, or nothing for a name that can be
  // used.
  if (std::optional<std::string> fault = SubmitterNameFault(name)) throw UsageError("option '--submitter' " + *fault);
  return name;
}

// "-" is standard error by custom; "./-" names a file.
std::optional<ReviewRequest> ReviewOf(const platform::CommandLine& line) {
  std::optional<std::string> name = line.Value("review");
  if (!name) return std::nullopt;
  // Unlike --notes, where an empty value means no file, an empty name is an error here. Leaving
  // the option out is the way to have no list.
  if (name->empty()) throw UsageError("option '--review' needs the name of a file, or - for standard error");
  if (*name == "-") return ReviewRequest{.Name = {}, .ToStandardError = true};
  return ReviewRequest{.Name = platform::FileName::FromHostPath(*name)};
}

// The first fault found is the one reported: the data file comes first, then options of another
// output kind, then a missing --output, then the values of the remaining options.
BatchAnswers AnswersOf(const platform::CommandLine& line, const OutputOption& output) {
  BatchAnswers answers;
  answers.Output = output.Kind;
  answers.DatName = DatFileOf(line, output);
  if (output.Kind != OutputKind::kGedcom) {
    for (std::string_view name : kGedcomOnly) {
      if (line.Has(name)) throw UsageError("option '--" + std::string(name) + "' goes only with --gedcom");
    }
  }
  std::optional<std::string> outputName = line.Value("output");
  if (!outputName) throw UsageError("option '--output' is needed with --" + std::string(output.Name));
  // "-" is standard output by custom; "./-" names a file.
  if (*outputName == "-") {
    answers.ToStandardOutput = true;
  } else {
    answers.OutputName = platform::FileName::FromHostPath(*outputName);
  }
  // An empty name is the dialogue's Enter alone: no notes.
  if (std::optional<std::string> notes = line.Value("notes"); notes && !notes->empty()) {
    // DocName otherwise stays without a value, which AskDocFile takes as no notes wanted.
    answers.DocName = platform::FileName::FromHostPath(*notes);
  }
  answers.NamesReversed = line.Has("names-reversed");
  answers.PlacesReversed = line.Has("places-reversed");
  if (std::optional<std::string> sex = line.Value("missing-sex")) answers.MissingSex = MissingSexOf(*sex);
  answers.Quiet = line.Has("quiet");
  if (std::optional<std::string> submitter = line.Value("submitter")) answers.Submitter = SubmitterOf(line, *submitter);
  return answers;
}

// The totals of the status screen.
std::string BatchTotals(const ConverterState& state) {
  std::string totals = common::IntToText(state.RecordsRead) + " records read, ";
  // The counter stands one past the last number used, hence the 1 taken off: after three lines it
  // is 4. A flat file counts its lines in the same counter that numbers the individuals of a
  // GEDCOM file.
  if (state.Output != OutputKind::kGedcom) return totals + common::IntToText(state.IndiCounter - 1) + " lines written";
  return totals + common::IntToText(state.IndiCounter - 1) + " individuals, " +
         common::IntToText(state.FamCounter - 1) + " families, " +
         common::IntToText(state.GedLines.GedLineCount) + " GEDCOM lines" + ReviewTotals(state);
}

void RunBatch(platform::Console& console, const ConverterOptions& options) {
  ConverterState state(console);
  state.Utf8 = options.Utf8;
  // A value in Batch is what makes the driver take the answers from the options instead of reading
  // keys, and end the run on a file not found instead of asking again.
  state.Batch = options.Answers;
  state.Review.Request = options.Review;
  RunConverter(state);
  // Reached only when RunConverter returns normally; a stop or an error leaves by exception and no
  // totals are shown. They go to stream 2 so that they stay out of a converted file sent to
  // standard output.
  if (!options.Answers.Quiet) platform::WriteToStream(2, "corvenna: " + BatchTotals(state) + "\n");
}

// Batch is left unset here, so the driver puts its questions on the console and waits for the
// keys.
void RunDialogue(platform::Console& console, const ConverterOptions& options) {
  ConverterState state(console);
  state.Utf8 = options.Utf8;
  state.Review.Request = options.Review;
  RunConverter(state);
}

constexpr std::string_view kConverterVersion = "corvenna 1.3\n";

// Written out as it stands, so each line needs its own line break, and the text follows kOptions
// only by hand.
constexpr std::string_view kConverterHelp =
    "Usage: corvenna [--utf8] [--review FILE]\n"
    "  or:  corvenna --gedcom DATFILE [--notes DOCFILE] --output FILE [OPTION]...\n"
    "  or:  corvenna (--ascii | --csv) DATFILE --output FILE [--utf8]\n"
    "Convert a Varnhold research-data file into a GEDCOM, ASCII or comma-delimited\n"
    "file. Without a DAT file the program asks its questions on the screen.\n"
    "\n"
    "  --gedcom, --ascii, --csv  the kind of file to make of DATFILE\n"
    "  --notes DOCFILE           the notes file of a GEDCOM run\n"
    "  -o, --output FILE         the file to write; - is standard output\n"
    "  --names-reversed          names are stored last name first\n"
    "  --places-reversed         places are stored state, county, town\n"
    "  --missing-sex M|F         the sex of a marriage record that shows none\n"
    "  -q, --quiet               leave out the totals line of a run with a DAT file\n"
    "  --submitter NAME          the submitter named in a --utf8 GEDCOM file\n"
    "  --review FILE             list what a GEDCOM run decided for each record;\n"
    "                            - is standard error\n"
    "  --utf8                    UTF-8 files, and a GEDCOM file of GEDCOM 5.5.1\n"
    "  -h, --help                show this help and exit\n"
    "  -V, --version             show the version and exit\n"
    "\n"
    "A name gets .DAT, .DOC or .GED unless its own part, after the last / or \\,\n"
    "holds it, and .txt unless that holds a dot. An --output that is a device or\n"
    "FIFO is written to as named.\n"
    "\n"
    "In the dialogue: G, A, C or Q chooses; a name is typed and ended with Enter\n"
    "(Backspace deletes, Esc clears the line); Y, N or Q answers the questions.\n";

}  // namespace

// The output option is settled first, because it decides which of the other options and operands
// are allowed.
ConverterOptions ParseConverterOptions(std::span<const std::string> arguments) {
  platform::CommandLine line = platform::ParseCommandLine(arguments, kOptions);
  ConverterOptions options;
  options.Utf8 = line.Has("utf8");
  std::optional<OutputOption> output = ChosenOutput(line);
  if (output) {
    options.Answers = AnswersOf(line, *output);
    options.Run = ConverterOptions::Mode::kBatch;
  } else {
    if (!line.Operands.empty()) {
      throw UsageError("unexpected argument " + Quoted(line.Operands.front()) +
                       ": give --gedcom, --ascii or --csv to convert it");
    }
    // Goes through the options given, not the ones known, so the message names the one that does
    // not fit: --quiet alone is refused here, while --utf8 passes.
    for (const platform::CommandLine::Option& option : line.Options) {
      if (std::find(kDialogueOptions.begin(), kDialogueOptions.end(), option.Name) == kDialogueOptions.end()) {
        throw UsageError("option '--" + option.Name + "' needs --gedcom, --ascii or --csv");
      }
    }
  }
  // Read after both branches because the dialogue takes a review list too. For --ascii and --csv
  // the option has already been refused in AnswersOf.
  options.Review = ReviewOf(line);
  // These two replace the mode chosen above, and help comes last so that it wins when both are
  // given. A fault found earlier is still thrown, whether or not they are present.
  if (line.Has("version")) options.Run = ConverterOptions::Mode::kVersion;
  if (line.Has("help")) options.Run = ConverterOptions::Mode::kHelp;
  return options;
}

int ConverterMain(std::span<const std::string> arguments) {
  ConverterOptions options;
  try {
    // Only parsing is inside the try: errors raised during a run are left to the platform
    // functions that start it.
    options = ParseConverterOptions(arguments);
  } catch (const UsageError& error) {
    return platform::ReportUsageError("corvenna", error);
  }
  switch (options.Run) {
    // A help that could not be written is a failure, as for any tool.
    case ConverterOptions::Mode::kHelp:
      return platform::WriteToStream(1, kConverterHelp) ? 0 : 1;
    case ConverterOptions::Mode::kVersion:
      return platform::WriteToStream(1, kConverterVersion) ? 0 : 1;
    case ConverterOptions::Mode::kBatch:
      return platform::RunBatchProgram("corvenna", [&](platform::Console& console) { RunBatch(console, options); });
    case ConverterOptions::Mode::kDialogue:
      // Leaves the switch for the return below, which starts the dialogue.
      break;
  }
  return platform::RunConsoleProgram("corvenna",
                                     [&](platform::Console& console) { RunDialogue(console, options); });
}

}  // namespace converter
