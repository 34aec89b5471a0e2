// The review list's findings: each decision that the conversion of a
// record takes on its own gives its line, told by the step that takes it,
// and a record with nothing to decide gives none.
#include "converter/review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/individual.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using converter::ConverterState;
using testing_support::TempDir;

struct FindingCase {
  tools::DatFields Fields;
  bool Utf8;
  bool NamesReversed;
  std::vector<std::string> Findings;  // after "record 4 (K4 NAME): "
};

// The record as the fourth of a run with a list, its GEDCOM lines thrown
// away: the list's lines.
std::string ReviewOf(const FindingCase& c) {
  TempDir dir;
  platform::Console console;
  ConverterState state(console);
  state.Utf8 = c.Utf8;
  state.Form = &converter::GedcomFormFor(c.Utf8);
  state.NamesReversed = c.NamesReversed;
  int error = 0;
  state.GedFile.TryCreate(dir.File("out.ged"), {}, error);
  state.FamFile.TryCreate(dir.File("fam.ged"), {}, error);
  state.Review.File.TryCreate(dir.File("review.txt"), {}, error);
  state.Review.On = true;
  state.RecordsRead = 3;
  std::string bytes = tools::DatBytes(c.Fields);
  std::copy(bytes.begin(), bytes.end(), state.Record.Bytes.begin());
  converter::WriteIndividual(state);
  EXPECT_EQ(state.Review.Findings, static_cast<std::int64_t>(c.Findings.size()));
  state.Review.File.Close();
  return dir.Read("review.txt");
}

tools::DatFields Record(std::string name, std::string sex, std::string event, std::string relations) {
  tools::DatFields fields;
  fields.RecordKey = "K4";
  fields.PersonName = std::move(name);
  fields.Sex = std::move(sex);
  fields.EventWord = std::move(event);
  fields.EventDate = "1850";
  fields.Relations = std::move(relations);
  return fields;
}

TEST(ReviewList, EachDecisionOfTheConversionIsOneFinding) {
  const FindingCase cases[] = {
      // Nothing to decide: a known event, a sex in either case, names.
      {Record("Ann Smith", "f", "Birth", "F-John Smith M-Mary Wood"), false, false, {}},
      {Record("Ann Smith", "F", "Divorced", "H-John Smith"), false, false, {}},
      {Record("Ann Smith", "F", "", ""), false, false, {}},
      // The sex.
      {Record("Ann Smith", "", "Death", ""), false, false, {"no sex; no SEX line written"}},
      {Record("Ann Smith", "", "Death", "H-John Smith"), false, false,
       {"no sex; the spouse family names the spouse as husband"}},
      {Record("Ann Smith", "x", "Death", ""), false, false, {"unknown sex \"x\"; written as 1 SEX X"}},
      {Record("Ann Smith", "x", "Death", ""), true, false, {"unknown sex \"x\"; written as 1 SEX U"}},
      {Record("Ann Smith", "?", "MARR", "H-John Smith"), true, false,
       {"unknown sex \"?\"; written as 1 SEX U, and the spouse family names the spouse as husband"}},
      // The event word.
      {Record("Ann Smith", "F", "Census", ""), false, false, {"unknown event \"Census\"; kept in a note"}},
      {Record("Ann Smith", "F", "  Emigr.", ""), true, false, {"unknown event \"Emigr.\"; kept in a note"}},
      // Names: empty ones, and titles, the person's and the relatives'.
      {Record("", "F", "Birth", ""), false, false, {"no name; written with an empty NAME line"}},
      {Record("  ,  ", "F", "Birth", ""), false, true, {"no name; written with an empty NAME line"}},
      {Record("John Smith Jr.", "M", "Birth", ""), false, false,
       {"title \"Jr.\" taken from the name; written as 1 TITL"}},
      {Record("Ann Smith", "F", "Birth", "F-John Smith Sr. M-"), false, false,
       {"title \"Sr.\" taken from the father's name; written as 1 TITL",
        "no name for the mother; written with an empty NAME line"}},
      {Record("Ann Smith", "F", "Birth", "M-Wood, Ann Mrs F-"), false, true,
       {"title \"Mrs\" taken from the mother's name; written as 1 TITL",
        "no name for the father; written with an empty NAME line"}},
      {Record("Ann Smith", "F", "MARR", ""), false, false,
       {"no name for the spouse; written with an empty NAME line"}},
      // "Wife" and "Husband" stand for no name.
      {Record("John Clark", "M", "MARR", "Clark-Wife"), false, false,
       {"relationship text \"Clark-Wife\" has no code; the spouse's name taken from it",
        "spouse named \"Wife\"; the text before it, \"Clark\", taken as the name"}},
      {Record("Ann Clark", "F", "Birth", "H-Husband"), false, false,
       {"spouse named \"Husband\"; no text before it to take as the name",
        "no name for the spouse; written with an empty NAME line"}},
      // A relationship text without a code: kept in the note of an
      // unknown event, lost with a known one.
      {Record("Ann Smith", "F", "Census", "lodger Smith-Jones"), false, false,
       {"unknown event \"Census\"; kept in a note",
        "relationship text \"lodger Smith-Jones\" has no code; kept in a note"}},
      {Record("Ann Smith", "F", "Birth", "lodger"), false, false,
       {"relationship text \"lodger\" has no code; left out"}},
      {Record("Ann Smith", "F", "Census", "  lodger"), false, false,
       {"unknown event \"Census\"; kept in a note", "relationship text \"lodger\" has no code; left out"}},
      // Several findings of one record, in the order of the conversion,
      // the sex last, once its spouse family is written.
      {Record("", "", "Census", "W-Wife"), false, false,
       {"no name; written with an empty NAME line", "unknown event \"Census\"; kept in a note",
        "spouse named \"Wife\"; no text before it to take as the name",
        "no name for the spouse; written with an empty NAME line",
        "no sex; the spouse family names the spouse as husband"}},
  };
  for (const FindingCase& c : cases) {
    SCOPED_TRACE("'" + c.Fields.PersonName + "' '" + c.Fields.Sex + "' '" + c.Fields.EventWord + "' '" +
                 c.Fields.Relations + "'" + (c.Utf8 ? " utf8" : "") + (c.NamesReversed ? " reversed" : ""));
    std::string expected;
    std::string name(common::TrimBlanks(c.Fields.PersonName));
    for (const std::string& finding : c.Findings) {
      expected += "record 4 (K4" + (name.empty() ? "" : " " + name) + "): " + finding + "\n";
    }
    EXPECT_EQ(ReviewOf(c), expected);
  }
}

// A date is listed when it is no GEDCOM date whatever its letter case,
// with what the 5.5.1 file of --utf8 wrote for it; a marriage's date, which
// goes into the family, the same as the individual's.
TEST(ReviewList, ADateThatIsNoGedcomDateIsListedWithWhatWasWritten) {
  struct DateCase {
    std::string Event, Date;
    bool Utf8;
    std::string Finding;  // empty for none
  };
  const DateCase cases[] = {
      {"Birth", "12 Jun 1850", false, ""},
      {"Birth", "12 Jun 1850", true, ""},
      {"Birth", "abt 1760", true, ""},
      {"Birth", "(Michaelmas)", true, ""},
      {"Birth", "ca. 1760", false, "date \"ca. 1760\" is not a GEDCOM date; written as it stands"},
      {"Birth", "ca. 1760", true, "date \"ca. 1760\" is not a GEDCOM date; written as ABT 1760"},
      {"Death", "1760-1770", true, "date \"1760-1770\" is not a GEDCOM date; written as BET 1760 AND 1770"},
      {"MARR", "ca. 1760-1770", true,
       "date \"ca. 1760-1770\" is not a GEDCOM date; written as BET 1760 AND 1770, the approximation dropped"},
      {"MARR", "Michaelmas 1850", false, "date \"Michaelmas 1850\" is not a GEDCOM date; written as it stands"},
      {"Burial", "Michaelmas 1850", true,
       "date \"Michaelmas 1850\" is not a GEDCOM date; written as the date phrase (Michaelmas 1850)"},
      {"Birth", "\x1b\x07", true, "date \"\xe2\x86\x90\xe2\x80\xa2\" is not a GEDCOM date; no DATE line written"},
      // A date in a note is written as it stands, and is no date line.
      {"Census", "ca. 1760", true, "unknown event \"Census\"; kept in a note"},
      {"Divorce", "ca. 1760", true, ""},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.Event + " '" + c.Date + "'" + (c.Utf8 ? " utf8" : ""));
    FindingCase finding{Record("Ann Smith", "F", c.Event, c.Event == "MARR" || c.Event == "Divorce" ? "H-John Smith" : ""), c.Utf8, false,
                        {}};
    finding.Fields.EventDate = c.Date;
    if (!c.Finding.empty()) finding.Findings.push_back(c.Finding);
    EXPECT_EQ(ReviewOf(finding), c.Finding.empty() ? "" : "record 4 (K4 Ann Smith): " + c.Finding + "\n");
  }
}

// The list is UTF-8 and names the record by its number, key and name, the
// blanks around them dropped; a control byte never reaches a terminal that
// shows the list.
TEST(ReviewList, ALineNamesTheRecordAsTheScreenShowsIt) {
  struct Case {
    std::string Key, Name, Finding, Line;
  };
  const Case cases[] = {
      {"ADLR-0002-A        ", "Elise Baumann   ", "no sex", "record 7 (ADLR-0002-A Elise Baumann): no sex"},
      {"   ", "  M\x81ller", "x", "record 7 (M\xc3\xbcller): x"},
      {"K1", "", "x", "record 7 (K1): x"},
      {"  ", "  ", "x", "record 7: x"},
      {"K\x1b[2J", "Ann\x07", "unknown event \"\x1b\"", "record 7 (K\xe2\x86\x90[2J Ann\xe2\x80\xa2): unknown event \"\xe2\x86\x90\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(converter::ReviewLine(7, c.Key, c.Name, {std::string_view(c.Finding)}), c.Line);
  }
}

}  // namespace
