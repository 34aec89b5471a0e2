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
    return "error: " + error.Message;
  }
  const char* const kActions[] = {"dialogue", "batch", "help", "version"};
  std::string text = kActions[static_cast<int>(invocation.What)];
  if (invocation.Settings.Utf8) text += " utf8";
  if (const auto& answers = invocation.Settings.Answers) {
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

TEST(HelpText, NamesEveryOptionOnLinesThatFitTheScreen) {
  std::string help = HelpText();
  EXPECT_EQ(help.substr(0, help.find('\n')), "Usage: nuptrax [OPTION]...");
  for (const char* option : {"--database DIR", "--place TEXT", "--from DATE", "--to DATE", "--groom TEXT",
                             "--bride TEXT", "-o, --output FILE", "-q, --quiet", "--utf8", "-h, --help",
                             "-V, --version"}) {
    EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option;
  }
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace search
