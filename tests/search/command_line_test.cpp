// Which run a command line asks for and with which answers.
#include "search/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace search {
namespace {

// The invocation, or "error: MESSAGE".
std::string Described(const std::vector<std::string>& arguments) {
  Invocation invocation;
  try {
    invocation = ParseInvocation(arguments);
  } catch (const platform::UsageError& error) {
    // Only a `UsageError` becomes text. Any other exception goes through and fails the test.
    return "error: " + error.Message;
  }
  // Indexed by the value of `What`, so the order must be that of the enumeration; a new kind of
  // run needs its name here as well.
  const char* const kActions[] = {"dialogue", "batch", "help", "version"};
  std::string text = kActions[static_cast<int>(invocation.What)];
  if (invocation.Settings.Utf8) text += " utf8";
  // Answers are printed whenever they are set, not only for a batch run. A plain "dialogue" or
  // "help" in a table below therefore also says that no answers were left in the settings.
  if (const auto& answers = invocation.Settings.Answers) {
    // The database and the output may be missing, and a missing one prints differently from an
    // empty one. The other answers are plain text, empty when not given.
    text += " db=" + answers->Database.value_or("(none)") + " place=" + answers->Place + " from=" +
            answers->LowDate + " to=" + answers->HighDate + " groom=" + answers->Groom + " bride=" + answers->Bride +
            " out=" + answers->Output.value_or("(stdout)");
    if (answers->Quiet) text += " quiet";
  }
  return text;
}

TEST(ParseInvocation, ChoosesTheRunAndItsAnswers) {
  const std::string none = " db=(none) place= from= to= groom= bride= out=(stdout)";
  struct Case {
    std::vector<std::string> Arguments;
    std::string Described;
  };
  // A long option may be shortened, as "--fr" for "--from", and the last of repeated values
  // counts. The output "-" means standard output and leaves no file name, while "./-" is a file.
  // Help wins over version in either order, but a stray argument is an error even beside "--help",
  // and after "--" the word "--help" is such an argument.
  const Case cases[] = {
      {{}, "dialogue"},
      {{"--utf8"}, "dialogue utf8"},
      {{"--u"}, "dialogue utf8"},
      {{"--place", "Ozark"}, "batch db=(none) place=Ozark from= to= groom= bride= out=(stdout)"},
      // An empty answer still asks for a run without the dialogue.
      {{"--place="}, "batch" + none},
      {{"--output", "-"}, "batch" + none},
      {{"--output=-", "--utf8"}, "batch utf8" + none},
      {{"--output", "./-"}, "batch db=(none) place= from= to= groom= bride= out=./-"},
      {{"--database=/paf", "--fr", "1850", "--to", "1860", "--gr", "holt", "--bride", "Anna", "--out", "r.txt",
        "--utf8"},
       "batch utf8 db=/paf place= from=1850 to=1860 groom=holt bride=Anna out=r.txt"},
      {{"--place", "a", "--place", "b"}, "batch db=(none) place=b from= to= groom= bride= out=(stdout)"},
      {{"--place", "x", "--help"}, "help"},
      {{"--version", "--help"}, "help"},
      {{"--utf8", "--vers"}, "version"},
      {{"--place", "x", "report.txt"}, "error: unexpected argument 'report.txt'"},
      {{"--help", "-"}, "error: unexpected argument '-'"},
      {{"--", "--help"}, "error: unexpected argument '--help'"},
      {{"-o", "r.txt", "-q"}, "batch db=(none) place= from= to= groom= bride= out=r.txt quiet"},
      {{"--quiet"}, "batch" + none + " quiet"},
      {{"-h"}, "help"},
      {{"-V"}, "version"},
      {{"--printer"}, "error: unrecognized option '--printer'"},
      {{"--groom"}, "error: option '--groom' requires an argument"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.Arguments) line += argument + " ";
    SCOPED_TRACE(line);
    EXPECT_EQ(Described(c.Arguments), c.Described);
  }
}

TEST(ParseInvocation, RefusesCriteriaThatTheQueryWouldCutOrCouldNotMeet) {
  // "Springfield, Gree" has exactly 17 characters and is taken; "Springfield, Greene" has 19 and
  // is refused instead of being cut.
  const std::string tooLong = "error: option '--place' takes at most 17 characters";
  const std::string groomTooLong = "error: option '--groom' takes at most 17 characters";
  const std::string notTaken =
      "error: option '--bride' holds a character that its field does not take (a control character, or one "
      "that code page 437 lacks)";
  struct Case {
    std::vector<std::string> Arguments;
    std::string Described;  // "" when the criteria are taken
  };
  // The groom with three umlauts is 20 bytes long but 17 characters, so he fits; one more letter
  // makes 18. Dates take the digits 0 to 9 only, not those of other scripts. Completed, "1850"
  // runs from 18500000 to 18509999, so 18501231 to 1850 is a valid range, while "2" to "19" means
  // 20000000 to 19999999 and is refused. These checks give way to help and version, unlike those
  // for stray arguments.
  const Case cases[] = {
      {{"--place", "Springfield, Gree"}, ""},
      {{"--place", "Springfield, Greene, Illinois"}, tooLong},
      {{"--pl=Springfield, Greene"}, tooLong},
      {{"--groom", "Johann Peter Holtm"}, groomTooLong},
      {{"--bride", "Anna Maria Lindner"}, "error: option '--bride' takes at most 17 characters"},
      // Counted as the field holds them: a CP437 letter in UTF-8 is one.
      {{"--groom", "J\xC3\xB6rg M\xC3\xBCller-Schr\xC3\xB6"}, ""},
      {{"--groom", "J\xC3\xB6rg M\xC3\xBCller-Schr\xC3\xB6" "d"}, groomTooLong},
      // A character the field does not take is not left out.
      {{"--bride", "\xC5\xBB" "ak"}, notTaken},
      {{"--bride", "Anna\tMaria"}, notTaken},
      {{"--place", "Z\xFCrich"}, "error: option '--place' holds a character that its field does not take (a "
                                  "control character, or one that code page 437 lacks)"},
      // The last value given is the one checked.
      {{"--place", "Springfield, Greene, Illinois", "--place", "Illinois"}, ""},
      {{"--from", "1"}, ""},
      {{"--to", "18501231"}, ""},
      {{"--from", "185012310"}, "error: option '--from' takes 1 to 8 digits, not '185012310'"},
      {{"--from="}, "error: option '--from' takes 1 to 8 digits, not ''"},
      {{"--to", "1850-12"}, "error: option '--to' takes 1 to 8 digits, not '1850-12'"},
      {{"--to", " 1850"}, "error: option '--to' takes 1 to 8 digits, not ' 1850'"},
      {{"--to", "185\xD9\xA0"}, "error: option '--to' takes 1 to 8 digits, not '185\xD9\xA0'"},
      // Compared as completed: a short low date with zeros, a short high
      // date with nines.
      {{"--from", "1850", "--to", "1850"}, ""},
      {{"--from", "18501231", "--to", "1850"}, ""},
      {{"--from", "0", "--to", "0"}, ""},
      {{"--from", "1851", "--to", "1850"}, "error: option '--from' takes a date no later than '--to'"},
      {{"--from", "18500612", "--to", "18500611"}, "error: option '--from' takes a date no later than '--to'"},
      {{"--from", "2", "--to", "19"}, "error: option '--from' takes a date no later than '--to'"},
      // --help and --version come first, as ever.
      {{"--place", "Springfield, Greene, Illinois", "--help"}, "help"},
      {{"--from", "x", "--version"}, "version"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.Arguments) line += argument + " ";
    SCOPED_TRACE(line);
    std::string described = Described(c.Arguments);
    if (c.Described.empty()) {
      // For criteria that are taken only the kind of run is compared, not the values. The blank
      // belongs to the check: answers follow the word "batch", and an error text cannot match.
      EXPECT_EQ(described.substr(0, 6), "batch ");
    } else {
      EXPECT_EQ(described, c.Described);
    }
  }
}

TEST(HelpText, NamesEveryOptionOnLinesThatFitTheScreen) {
  std::string help = HelpText();
  EXPECT_EQ(help.substr(0, help.find('\n')), "Usage: nuptrax [OPTION]...");
  for (const char* option : {"--database DIR", "--place TEXT", "--from DATE", "--to DATE", "--groom TEXT",
                             "--bride TEXT", "-o, --output FILE", "-q, --quiet", "--utf8", "-h, --help",
                             "-V, --version"}) {
    // The line break and two blanks before the name tie it to the start of a help line, and the
    // blank after it keeps a longer name from matching. An option mentioned inside a description
    // does not count.
    EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
  }
  // Steps from one line break to the next, so each line measured is one that ends in a line break.
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    // 79 leaves the last column of an 80-column screen free.
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace search
