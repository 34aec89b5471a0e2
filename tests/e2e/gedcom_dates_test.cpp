// The dates of a GEDCOM run: with --utf8 each "2 DATE" line, the
// individual's event and the marriage alike, is a date of GEDCOM 5.5.1;
// without it each date is written as the data holds it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gedcom_date_check.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

using Lines = std::vector<std::string>;

DatFields Event(const std::string& word, const std::string& date, const std::string& place = "") {
  return DatFields{"", "Ann Wood", "F", "", word, date, place, "", "", "", "", ""};
}

DatFields Marriage(const std::string& date, const std::string& place = "") {
  return DatFields{"", "John Smith", "M", "", "MARR", date, place, "W-Mary Clark", "", "", "", ""};
}

const std::vector<DatFields> kRecords = {
    Event("BIRTH", "12 Jun 1850"),
    Event("Died", "ca. 1760-1770"),
    Event("Buried", "   abt 1760"),
    Event("CHR", "Michaelmas 1850"),
    Event("BIRTH", "31 Feb 1850"),
    Event("BIRTH", "1850 (bapt) @x"),
    Event("BIRTH", "Ostern\r\n1850"),
    Event("Census", "c. 1760"),
    Marriage("bef. 1800"),
    Marriage("3 May 1850\r\n"),
    Marriage("\x01\x02", "Boston"),
    Event("BIRTH", "29 FEB 1747/48"),
};

// The lines of the file that begin with the text.
Lines LinesStartingWith(const std::string& ged, const std::string& start) {
  Lines lines;
  for (std::size_t at = 0, end; (end = ged.find("\r\n", at)) != std::string::npos; at = end + 2) {
    if (ged.compare(at, start.size(), start) == 0) lines.push_back(ged.substr(at, end - at));
  }
  return lines;
}

std::string Convert(const TempDir& dir, std::vector<std::string> arguments) {
  dir.Write("IN.DAT", tools::DatFile(std::to_string(kRecords.size()), kRecords));
  RunOptions options;
  options.Arguments = std::move(arguments);
  RunResult run = RunProgram(CORVENNA_PATH, dir.Path(), "", options);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  return dir.Read("OUT.GED");
}

TEST(GedcomDates, Utf8WritesEveryDateLineInTheGrammarOfGedcom551) {
  TempDir dir;
  std::string ged = Convert(dir, {"--utf8", "--gedcom", "IN", "--output", "OUT"});
  EXPECT_EQ(LinesStartingWith(ged, "2 DATE"),
            (Lines{"2 DATE 12 JUN 1850", "2 DATE BET 1760 AND 1770", "2 DATE ABT 1760", "2 DATE (Michaelmas 1850)",
                   "2 DATE (31 Feb 1850)", "2 DATE (1850 [bapt] @@x)", "2 DATE (Ostern  1850)",
                   "2 DATE 29 FEB 1747/48", "2 DATE BEF 1800", "2 DATE 3 MAY 1850"}));
  EXPECT_EQ(testing_support::DateLineProblems(ged), Lines{});
  // A marriage whose date is control bytes alone keeps its place; the
  // date in a note is text as the data holds it.
  EXPECT_EQ(LinesStartingWith(ged, "2 PLAC"), Lines{"2 PLAC Boston"});
  EXPECT_EQ(LinesStartingWith(ged, "2 CONT"), Lines{"2 CONT c. 1760"});
}

TEST(GedcomDates, WithoutUtf8EveryDateIsWrittenAsTheDataHoldsIt) {
  TempDir dir;
  std::string ged = Convert(dir, {"--gedcom", "IN", "--output", "OUT"});
  // A CR LF of the date ends the GEDCOM line there.
  EXPECT_EQ(LinesStartingWith(ged, "2 DATE"),
            (Lines{"2 DATE 12 Jun 1850", "2 DATE ca. 1760-1770", "2 DATE abt 1760", "2 DATE Michaelmas 1850",
                   "2 DATE 31 Feb 1850", "2 DATE 1850 (bapt) @x", "2 DATE Ostern", "2 DATE 29 FEB 1747/48",
                   "2 DATE bef. 1800", "2 DATE 3 May 1850", "2 DATE \x01\x02"}));
  EXPECT_EQ(LinesStartingWith(ged, "1850"), Lines{"1850"});
}

}  // namespace
