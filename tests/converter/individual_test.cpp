// The individual record: its sex line and the divorce mark of a marriage,
// both of which take the record's letters in any case.
#include "converter/individual.h"

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using converter::ConverterState;
using testing_support::TempDir;

struct IndividualCase {
  std::string Sex;
  std::string EventWord;  // the field is 12 characters wide
  std::string SexLine;    // none for ""
  bool Divorce;
};

TEST(IndividualRecord, SexAndDivorceAreTakenInAnyLetterCase) {
  const IndividualCase cases[] = {
      {"f", "MARR", "1 SEX F", false},
      {"F", "divorce", "1 SEX F", true},
      {"m", "Marr/Div", "1 SEX M", true},
      {"x", "wed dI", "1 SEX X", false},  // "DI" at the word's end
      {"\x84", "wed iv", "1 SEX \x84", false},
      {"z", "Wed\x84\x44IV", "1 SEX Z", true},
      {"M", "married  dIv", "1 SEX M", true},  // the field's last three characters
      {"M", "DIVI\xa4", "1 SEX M", true},
  };
  for (const IndividualCase& c : cases) {
    SCOPED_TRACE(c.Sex + " / " + c.EventWord);
    TempDir dir;
    platform::Console console;
    ConverterState state(console);
    int error = 0;
    state.GedFile.TryCreate(dir.File("out.ged"), {}, error);
    state.FamFile.TryCreate(dir.File("fam.ged"), {}, error);
    tools::DatFields fields;
    fields.PersonName = "Ann Smith";
    fields.Sex = c.Sex;
    fields.EventWord = c.EventWord;
    fields.Relations = "H-John Smith";
    std::string bytes = tools::DatBytes(fields);
    std::copy(bytes.begin(), bytes.end(), state.Record.Bytes.begin());
    converter::WriteIndividual(state);
    state.GedFile.Close();
    state.FamFile.Close();
    std::string written = dir.Read("out.ged");
    // A divorce keeps its event word in a note of the person's own.
    std::string lines = "0 @I1@ INDI\r\n1 NAME Ann /Smith/\r\n" + c.SexLine + "\r\n" +
                        (c.Divorce ? "1 NOTE " + c.EventWord + "\r\n" : "") + "1 FAMS @F1@\r\n0 @I2@ INDI\r\n";
    EXPECT_EQ(written.substr(0, lines.size()), lines);
    EXPECT_EQ(dir.Read("fam.ged").find("1 DIV Y") != std::string::npos, c.Divorce);
  }
}

}  // namespace
