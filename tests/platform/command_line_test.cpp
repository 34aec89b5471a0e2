/*
 * Checks how argument lists become options and operands, and how a file name is held both as a
 * host path and as CP437 text. The parser cases run through one option table and are flattened to
 * a string, so that one comparison covers names, values, order and error messages. The file name
 * cases start from each of the two forms and check the other.
 */
#include "platform/command_line.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos_names.h"

namespace {

using platform::CommandLine;
using platform::OptionSpec;

// The two flags beginning with "name" make "--name" ambiguous, while "--names-r" fits just one.
// "gedcom" has an optional value, taken only after "=": in "--gedcom in" the "in" is an operand.
constexpr std::array<OptionSpec, 6> kOptions = {{
    {"output", true, false, 'o'},
    {"notes", true},
    {"names-reversed", false},
    {"nameless", false},
    {"gedcom", true, true},
    {"quiet", false, false, 'q'},
}};

// Options and operands as "name=value" and "@operand", in order.
std::string Parsed(const std::vector<std::string>& arguments) {
  try {
    CommandLine line = platform::ParseCommandLine(arguments, kOptions);
    std::string text;
    // An empty value still prints its "=", so "--output=" gives "output= " and stays distinct from
    // an option without a value.
    for (const auto& option : line.Options) text += option.Name + (option.Value ? "=" + *option.Value : "") + " ";
    // Operands follow all options here, so their position among the options on the command line is
    // not compared.
    for (const auto& operand : line.Operands) text += "@" + operand + " ";
    return text;
  } catch (const platform::UsageError& error) {
    return "error: " + error.Message;
  }
}

TEST(ParseCommandLine, TakesLongOptionsTheUsualWay) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Parsed;
  };
  const Case cases[] = {
      {{}, ""},
      {{"--output", "a.ged"}, "output=a.ged "},
      {{"--output=a.ged"}, "output=a.ged "},
      {{"--output="}, "output= "},
      {{"--gedcom", "in"}, "gedcom @in "},
      {{"--gedcom=in"}, "gedcom=in "},
      // The value is the next argument, whatever it looks like.
      {{"--output", "--notes"}, "output=--notes "},
      {{"--out", "x", "--names-r"}, "output=x names-reversed "},
      {{"in.dat", "--names-reversed", "-"}, "names-reversed @in.dat @- "},
      {{"--", "--output", "-x"}, "@--output @-x "},
      {{"--output", "a", "--output", "b"}, "output=a output=b "},
      {{"--bogus"}, "error: unrecognized option '--bogus'"},
      {{"--bogus=1"}, "error: unrecognized option '--bogus'"},
      {{"-o", "a.ged"}, "output=a.ged "},
      {{"-oa.ged"}, "output=a.ged "},
      {{"-o", "-q"}, "output=-q "},
      {{"-qo", "a"}, "quiet output=a "},
      {{"-qoq"}, "quiet output=q "},
      {{"-qq"}, "quiet quiet "},
      {{"-o"}, "error: option '-o' requires an argument"},
      {{"-qx"}, "error: unrecognized option '-x'"},
      {{"-n"}, "error: unrecognized option '-n'"},
      {{"-", "-q"}, "quiet @- "},
      {{"--name"}, "error: ambiguous option '--name'"},
      {{"--output"}, "error: option '--output' requires an argument"},
      {{"--names-reversed=yes"}, "error: option '--names-reversed' doesn't allow an argument"},
      {{"--nameless"}, "nameless "},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.Arguments) joined += a + " ";
    EXPECT_EQ(Parsed(c.Arguments), c.Parsed) << joined;
  }
}

TEST(CommandLine, AnOptionGivenTwiceHasItsLastValue) {
  CommandLine line = platform::ParseCommandLine(std::vector<std::string>{"--output", "a", "--output=b"}, kOptions);
  EXPECT_TRUE(line.Has("output"));
  EXPECT_FALSE(line.Has("notes"));
  // Parsing keeps both occurrences in order; it is the lookup that picks the last.
  EXPECT_EQ(line.Value("output"), "b");
  EXPECT_EQ(line.Value("notes"), std::nullopt);
}

TEST(FileName, AHostPathIsUsedAsItStandsAndShownInCp437) {
  // "Żak é\xff.ged": a letter CP437 lacks, one it has, a byte that is no UTF-8.
  platform::FileName name = platform::FileName::FromHostPath("C:\\d\\\xc5\xbb" "ak \xc3\xa9\xff");
  name += ".ged";
  EXPECT_TRUE(name.IsHostPath());
  // The literal is split after \xbb because a hex escape would otherwise take in the "a" that
  // follows.
  EXPECT_EQ(name.HostPath(), "C:\\d\\\xc5\xbb" "ak \xc3\xa9\xff.ged");
  EXPECT_EQ(name.Text(), "C:\\d\\?ak \x82?.ged");

  platform::FileName typed = std::string("C:\\d\\ak \x82");
  typed += ".ged";
  EXPECT_FALSE(typed.IsHostPath());
  // A name built from a plain string is CP437 text: the drive goes, backslashes become slashes and
  // \x82 becomes UTF-8.
  EXPECT_EQ(typed.HostPath(), "/d/ak \xc3\xa9.ged");
  EXPECT_EQ(typed.Text(), "C:\\d\\ak \x82.ged");

  // The explicit length 3 keeps the zero byte, at which a plain literal would end.
  EXPECT_FALSE(platform::FileName::FromHostPath(std::string("a\0b", 3)).IsUsable());
}

}  // namespace
