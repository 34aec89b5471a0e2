// Full GEDCOM runs of the converter in scripted mode: individual records,
// their relatives and families, compared byte for byte.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/date.h"
#include "common/text.h"
#include "tests/support/gedcom_check.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

using Lines = std::vector<std::string>;

// Each line gets its own CR LF, the last one too, so two results can be joined with + and still
// read as whole lines, as Header() + CrLf(...) does. An empty list gives an empty string.
std::string CrLf(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The seven lines that open a file written without --utf8. The date is worked out at each call,
// because the converter stamps the day of the run and a fixed text would match on one day only.
std::string Header(const std::string& fileName) {
  return CrLf({"0 HEAD", "1 SOUR Varnhold", "1 DEST PAF", "1 DATE " + common::TodayDate(0), "1 FILE " + fileName,
               "0 @S1@ SUBM", "1 COMM This file was made with the program Corvenna by Tavisham"});
}

// Converts IN.DAT (with IN.DOC when notes are given) into OUT.GED.
RunResult ConvertToGedcom(const TempDir& dir, const std::vector<DatFields>& records, bool namesReversed = false,
                          bool placesReversed = false, const std::string& docBytes = "",
                          const std::string& extraKeys = "") {
  // The record count goes in as text beside the records. It is taken from the vector, so a test
  // can add or drop records without keeping a number in step.
  dir.Write("IN.DAT", tools::DatFile(std::to_string(records.size()), records));
  if (!docBytes.empty()) dir.Write("IN.DOC", docBytes);
  // The answers must stand in the order in which the converter asks: g for GEDCOM, the data name,
  // the notes name, the output name, then the two orientations. An empty line for the notes name
  // means no notes, which is why IN.DOC is written only when docBytes holds something. extraKeys
  // come last because the missing-sex question arises during the conversion, after all of these
  // have been read.
  std::string keys = std::string("gIN\n") + (docBytes.empty() ? "\n" : "IN\n") + "OUT\n" +
                     (namesReversed ? "y\n" : "n\n") + (placesReversed ? "y\n" : "n\n") + extraKeys;
  return RunProgram(CORVENNA_PATH, dir.Path(), keys);
}

// The lines of the record that begins with the given level-0 line.
Lines RecordOf(const std::string& ged, const std::string& first) {
  Lines lines;
  // The search text includes the CR LF, so the given line has to match up to its end and not
  // merely begin a longer one.
  std::size_t at = ged.find(first + "\r\n");
  // A record that is absent gives an empty list, so a comparison fails and shows the expected
  // lines, and a following .at() throws instead of reading past the end.
  if (at == std::string::npos) return lines;
  for (std::size_t end; (end = ged.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = ged.substr(at, end - at);
    // The record's own first line begins with 0 as well, so the stop applies only once a line has
    // been taken. The next level-0 line, be it an individual, a family or the trailer, ends the
    // record.
    if (!lines.empty() && line[0] == '0') break;
    lines.push_back(line);
  }
  return lines;
}

// Takes everything from the first family record to the end of the file. This relies on the
// families standing after all individuals with nothing but the trailer behind them. With no family
// in the file the loop does not run and the list is empty.
Lines FamilyPart(const std::string& ged) {
  Lines lines;
  std::size_t at = ged.find("0 @F");
  for (std::size_t end; at != std::string::npos && (end = ged.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(ged.substr(at, end - at));
  }
  // The check matters for a file without families, since pop_back on an empty vector is undefined.
  if (!lines.empty()) lines.pop_back();  // the trailer
  return lines;
}

// A record with a name and a birth, all else left blank. The birth word makes the individual show
// a bare "1 BIRT" and no note, so tests that want text in the note clear EventWord afterwards. The
// blank Sex gives no SEX line.
DatFields Person(const std::string& name) {
  DatFields person;
  person.PersonName = name;
  person.EventWord = "BIRTH";
  return person;
}

// The record is taken by value and handed back, so calls can stand inside an initializer list and
// the caller's own record stays as it was.
DatFields WithRelations(DatFields person, const std::string& relations) {
  person.Relations = relations;
  return person;
}

TEST(GedcomRun, IndividualRecordCarriesNameSexEventReferenceAndRemarks) {
  DatFields record{"KEY-1", "John Henry Smith", "M", "1234", "BIRTH", "12 MAR 1850",
                   "Springfield, Greene, Missouri", "", "", "", "", "Family bible"};
  // The three records differ only in what is changed below, which shows where the same date, place
  // and remarks go. With BIRTH they become a fact with DATE and PLAC and a note for the remarks.
  // With Census, which is no fact here, the word opens the note and the rest follows as CONT
  // lines.
  DatFields census = record;
  census.EventWord = "Census";
  DatFields blank = record;
  blank.EventWord = "";
  // The leading blanks of date and place must not reach the file: "   1850" is expected as "2 CONT
  // 1850". With no event word the note opens with a bare "1 NOTE" and the texts still follow it.
  blank.EventDate = "   1850";
  blank.EventPlace = "    Springfield, Greene, Missouri";
  blank.Remarks = "";
  TempDir dir;
  RunResult run = ConvertToGedcom(dir, {record, census, blank});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(dir.Read("OUT.GED"),
            Header("OUT.GED") +
                CrLf({"0 @I1@ INDI", "1 NAME John Henry /Smith/", "1 SEX M", "1 BIRT", "2 DATE 12 MAR 1850",
                      "2 PLAC Springfield, Greene, Missouri", "1 REFN 1234", "1 NOTE Family bible",
                      "0 @I2@ INDI", "1 NAME John Henry /Smith/", "1 SEX M", "1 REFN 1234", "1 NOTE Census",
                      "2 CONT 12 MAR 1850", "2 CONT Springfield, Greene, Missouri", "2 CONT Family bible",
                      "0 @I3@ INDI", "1 NAME John Henry /Smith/", "1 SEX M", "1 REFN 1234", "1 NOTE",
                      "2 CONT 1850", "2 CONT Springfield, Greene, Missouri", "0 TRLR"}));
  // The exact list of names also shows that the run leaves no other file behind.
  EXPECT_EQ(dir.Names(), (Lines{"IN.DAT", "OUT.GED"}));
  EXPECT_EQ(run.Row(17), "                        RINs created:                  3");
  EXPECT_EQ(run.Row(18), "                        MRINs created:                 0");
  // The total counts every line of the file: 7 of the header, 8 each for the first two
  // individuals, 7 for the third and 1 for the trailer make 31.
  EXPECT_EQ(run.Row(19), "                        GedCom lines written:         31");
}

TEST(GedcomRun, OrientationsReorderNamesAndPlacesEverywhere) {
  DatFields record{"K", "Smith, John Jr.", "m", "", "MARR", "1870", "Missouri , Greene , Springfield",
                   "W-Clark, Mary F-Smith, John", "", "", "", ""};
  TempDir dir;
  DatFields unknown = WithRelations(Person("Smith, Ann"), "relatives unknown");
  unknown.EventWord = "";
  RunResult run = ConvertToGedcom(dir, {record, unknown}, true, true);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::string ged = dir.Read("OUT.GED");
  // The spouse family is numbered before the parents' family, yet FAMC is written before FAMS, so
  // the record names F2 first. The marriage's date and place are not repeated here; they stand in
  // family F1. The lower-case m of the data comes out as M.
  EXPECT_EQ(RecordOf(ged, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME John /Smith/", "1 TITL Jr.", "1 SEX M", "1 FAMC @F2@", "1 FAMS @F1@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME Mary /Clark/", "1 SEX F", "1 FAMS @F1@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I3@ INDI"), (Lines{"0 @I3@ INDI", "1 NAME John /Smith/", "1 SEX M", "1 FAMS @F2@"}));
  // No code in the relations: they stay in the note.
  EXPECT_EQ(RecordOf(ged, "0 @I4@ INDI"), (Lines{"0 @I4@ INDI", "1 NAME Ann /Smith/", "1 NOTE", "2 CONT relatives unknown"}));
  // The place is turned round part by part, and the blanks before its commas are dropped:
  // "Missouri , Greene , Springfield" becomes "Springfield, Greene, Missouri".
  EXPECT_EQ(FamilyPart(ged), (Lines{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 1870",
                                    "2 PLAC Springfield, Greene, Missouri", "0 @F2@ FAM", "1 HUSB @I3@",
                                    "1 CHIL @I1@"}));
}

// The four family examples, numbered as they would be deep in a file: the
// records before them use up the individual and family numbers.
TEST(GedcomRun, FamilyExamplesAreNumberedWithoutGaps) {
  DatFields wedding{"", "John Clark", "M", "", "MARR", "12 JUN 1850", "Boston", "W-Mary Clark", "124", "", "", ""};
  DatFields birth{"", "Mary Clark", "F", "", "BIRT", "", "", "F-Thomas Clark M-Ann Wood", "200", "201", "", ""};
  // This record holds a single relative's number, 300, and both the wife and the father are
  // expected with it. The spouse takes the first number and the parents count from the first
  // again, while in the birth record above the two parents take 200 and 201.
  DatFields son{"", "Tom Clark", "M", "", "BIRT", "", "", "F-Thomas Clark W-Ann Wood", "300", "", "", ""};
  DatFields divorce{"", "Ann Smith", "F", "", "DIVORCE", "1860", "", "H-John Smith", "", "", "", ""};
  // A person takes the next number, then the spouse, then the parents in the order of the field;
  // the spouse family comes before the parents' family. So "F-x W-y" of record E makes I13 for E,
  // I14 for the wife and I15 for the father, with F5 and F6. Adding, dropping or moving a record
  // here shifts every number after it, and the expectations below with them.
  std::vector<DatFields> records = {
      WithRelations(Person("A"), "F-x M-y"), WithRelations(Person("B"), "F-x"), Person("C"),  // I1-I6, F1-F2
      wedding,                                                                                 // I7-I8, F3
      Person("D"),                                                                             // I9
      birth,                                                                                   // I10-I12, F4
      WithRelations(Person("E"), "F-x W-y"), WithRelations(Person("F"), "F-x W-y"), Person("G"),  // I13-I19, F5-F8
      son,                                                                                     // I20-I22, F9-F10
      WithRelations(Person("H"), "F-x"), Person("I"), Person("J"), Person("K"), Person("L"), Person("M"),  // I23-I29
      divorce,                                                                                 // I30-I31, F12
  };
  TempDir dir;
  RunResult run = ConvertToGedcom(dir, records);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::string ged = dir.Read("OUT.GED");
  EXPECT_EQ(RecordOf(ged, "0 @I7@ INDI"), (Lines{"0 @I7@ INDI", "1 NAME John /Clark/", "1 SEX M", "1 FAMS @F3@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I8@ INDI"),
            (Lines{"0 @I8@ INDI", "1 NAME Mary /Clark/", "1 SEX F", "1 REFN 124", "1 FAMS @F3@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I10@ INDI"), (Lines{"0 @I10@ INDI", "1 NAME Mary /Clark/", "1 SEX F", "1 BIRT",
                                                  "1 FAMC @F4@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I11@ INDI"),
            (Lines{"0 @I11@ INDI", "1 NAME Thomas /Clark/", "1 SEX M", "1 REFN 200", "1 FAMS @F4@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I12@ INDI"),
            (Lines{"0 @I12@ INDI", "1 NAME Ann /Wood/", "1 SEX F", "1 REFN 201", "1 FAMS @F4@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I20@ INDI"), (Lines{"0 @I20@ INDI", "1 NAME Tom /Clark/", "1 SEX M", "1 BIRT",
                                                  "1 FAMC @F10@", "1 FAMS @F9@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I21@ INDI"),
            (Lines{"0 @I21@ INDI", "1 NAME Ann /Wood/", "1 SEX F", "1 REFN 300", "1 FAMS @F9@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I22@ INDI"),
            (Lines{"0 @I22@ INDI", "1 NAME Thomas /Clark/", "1 SEX M", "1 REFN 300", "1 FAMS @F10@"}));
  // A divorce leaves its mark in two places. Its word and date stay in the person's note, while
  // the family gets only "1 DIV Y", without the date.
  EXPECT_EQ(RecordOf(ged, "0 @I30@ INDI"), (Lines{"0 @I30@ INDI", "1 NAME Ann /Smith/", "1 SEX F",
                                                  "1 NOTE DIVORCE", "2 CONT 1860", "1 FAMS @F12@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I31@ INDI"), (Lines{"0 @I31@ INDI", "1 NAME John /Smith/", "1 SEX M", "1 FAMS @F12@"}));
  EXPECT_EQ(RecordOf(ged, "0 @F3@ FAM"), (Lines{"0 @F3@ FAM", "1 HUSB @I7@", "1 WIFE @I8@", "1 MARR",
                                                "2 DATE 12 JUN 1850", "2 PLAC Boston"}));
  EXPECT_EQ(RecordOf(ged, "0 @F4@ FAM"), (Lines{"0 @F4@ FAM", "1 HUSB @I11@", "1 WIFE @I12@", "1 CHIL @I10@"}));
  EXPECT_EQ(RecordOf(ged, "0 @F9@ FAM"), (Lines{"0 @F9@ FAM", "1 HUSB @I20@", "1 WIFE @I21@"}));
  EXPECT_EQ(RecordOf(ged, "0 @F10@ FAM"), (Lines{"0 @F10@ FAM", "1 HUSB @I22@", "1 CHIL @I20@"}));
  EXPECT_EQ(RecordOf(ged, "0 @F12@ FAM"), (Lines{"0 @F12@ FAM", "1 HUSB @I31@", "1 WIFE @I30@", "1 DIV Y"}));
  // The absence of the next individual and the next family shows that no number was given out
  // beyond the 31 and 12 that the records account for.
  EXPECT_EQ(ged.find("0 @I32@"), std::string::npos);
  EXPECT_EQ(ged.find("0 @F13@"), std::string::npos);
  // Eight characters are "0 TRLR" and its CR LF, so this proves that the trailer is the very end
  // of the file.
  EXPECT_EQ(ged.substr(ged.size() - 8), "0 TRLR\r\n");
  EXPECT_EQ(run.Row(17), "                        RINs created:                 31");
  EXPECT_EQ(run.Row(18), "                        MRINs created:                12");
  EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
}

// Whatever the person's sex, the spouse family names both partners: one
// that is neither M nor F is the wife, and the spouse the husband.
TEST(GedcomRun, ASpouseFamilyNamesBothPartnersWhateverThePersonsSex) {
  // Person may be empty, as for a blank sex, which writes no SEX line. Spouse needs at least one
  // line, because the loop below reads its first element without a check.
  struct Case {
    std::string Sex;
    Lines Person, Spouse, Family;
  };
  const Case cases[] = {
      {"m", {"1 SEX M"}, {"1 SEX F"}, {"1 HUSB @I1@", "1 WIFE @I2@"}},
      {"F", {"1 SEX F"}, {"1 SEX M"}, {"1 HUSB @I2@", "1 WIFE @I1@"}},
      {" ", {}, {"1 SEX M"}, {"1 HUSB @I2@", "1 WIFE @I1@"}},
      {"?", {"1 SEX ?"}, {"1 SEX M"}, {"1 HUSB @I2@", "1 WIFE @I1@"}},
      {"x", {"1 SEX X"}, {"1 SEX M"}, {"1 HUSB @I2@", "1 WIFE @I1@"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sex '" + c.Sex + "'");
    // Census is used because a marriage record with a blank sex would stop the run at the
    // missing-sex question. S- says nothing of the spouse's sex, so the sex expected for the
    // spouse follows from the person's alone.
    DatFields census{"", "Elise Baumann", c.Sex, "", "Census", "", "", "S-Wilhelm Adler", "", "", "", ""};
    TempDir dir;
    ASSERT_EQ(ConvertToGedcom(dir, {census}).ExitCode, 0);
    std::string ged = dir.Read("OUT.GED");
    Lines person = {"0 @I1@ INDI", "1 NAME Elise /Baumann/"};
    person.insert(person.end(), c.Person.begin(), c.Person.end());
    person.insert(person.end(), {"1 NOTE Census", "1 FAMS @F1@"});
    EXPECT_EQ(RecordOf(ged, "0 @I1@ INDI"), person);
    Lines spouse = {"0 @I2@ INDI", "1 NAME Wilhelm /Adler/", c.Spouse[0], "1 FAMS @F1@"};
    EXPECT_EQ(RecordOf(ged, "0 @I2@ INDI"), spouse);
    Lines family = {"0 @F1@ FAM"};
    family.insert(family.end(), c.Family.begin(), c.Family.end());
    EXPECT_EQ(FamilyPart(ged), family);
  }
}

// A --utf8 file has the values of GEDCOM 5.5.1: a sex other than M, F or a
// blank is U, and a note with nothing in it is left out; without --utf8
// both stay as they are.
TEST(GedcomRun, Utf8WritesTheSexesAndNotesOfGedcom551) {
  // Sex, EventWord and Remarks go into the record. Paf holds the lines expected without --utf8 and
  // Gedcom551 those with it, for the same record.
  struct Case {
    std::string Sex, EventWord, Remarks;
    Lines Paf, Gedcom551;  // the lines after the name
  };
  const Case cases[] = {
      {"m", "", "", {"1 SEX M", "1 NOTE"}, {"1 SEX M"}},
      {"f", "BIRTH", "", {"1 SEX F", "1 BIRT"}, {"1 SEX F", "1 BIRT"}},
      {"?", "", "", {"1 SEX ?", "1 NOTE"}, {"1 SEX U"}},
      {"u", "Census", "", {"1 SEX U", "1 NOTE Census"}, {"1 SEX U", "1 NOTE Census"}},
      {"\x84", "", "Bible", {"1 SEX \x84", "1 NOTE", "2 CONT Bible"}, {"1 SEX U", "1 NOTE", "2 CONT Bible"}},
      {" ", "BIRTH", "", {"1 BIRT"}, {"1 BIRT"}},
      {" ", "", "", {"1 NOTE"}, {}},
      // A word of blanks with no other text is an empty note too.
      {"x", "", " not empty", {"1 SEX X", "1 NOTE"}, {"1 SEX U"}},
  };
  // Both forms are run over the same records, so a difference between the two files can come only
  // from the switch.
  for (bool utf8 : {false, true}) {
    std::vector<DatFields> records;
    for (const Case& c : cases) {
      records.push_back({"", "Ann Wood", c.Sex, "", c.EventWord, "", "", "", "", "", "", c.Remarks});
    }
    // The relatives' sexes are M and F in both forms.
    records.push_back({"", "Ann Wood", "?", "", "", "", "", "F-Tom Wood M-Eve Lee S-Bob Lee", "", "", "", ""});
    TempDir dir;
    dir.Write("IN.DAT", tools::DatFile(std::to_string(records.size()), records));
    testing_support::RunOptions options;
    options.Arguments = {"--gedcom", "IN", "--output", "OUT"};
    if (utf8) options.Arguments.push_back("--utf8");
    RunResult run = RunProgram(CORVENNA_PATH, dir.Path(), "", options);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::string ged = dir.Read("OUT.GED");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(std::string(utf8 ? "--utf8, " : "") + "sex '" + cases[i].Sex + "', word '" +
                   cases[i].EventWord + "'");
      std::string self = "0 @I" + std::to_string(i + 1) + "@ INDI";
      Lines expected = {self, "1 NAME Ann /Wood/"};
      const Lines& values = utf8 ? cases[i].Gedcom551 : cases[i].Paf;
      expected.insert(expected.end(), values.begin(), values.end());
      EXPECT_EQ(RecordOf(ged, self), expected);
    }
    // With eight cases this person is I9, and the spouse, father and mother are I10, I11 and I12.
    // Element 2 of each record is its SEX line, after the INDI and NAME lines.
    std::size_t last = std::size(cases) + 1;
    Lines relatives = {"1 SEX M", "1 SEX M", "1 SEX F"};  // spouse, father, mother
    for (std::size_t i = 0; i < relatives.size(); ++i) {
      std::string id = "0 @I" + std::to_string(last + 1 + i) + "@ INDI";
      EXPECT_EQ(RecordOf(ged, id).at(2), relatives[i]) << id;
    }
    // The person's own "?" is changed by --utf8 while the relatives' sexes above are the same in
    // both forms.
    EXPECT_EQ(RecordOf(ged, "0 @I" + std::to_string(last) + "@ INDI").at(2), utf8 ? "1 SEX U" : "1 SEX ?");
  }
}

// Each record makes four individuals and two families, so the numbers run
// past what sixteen bits hold.
TEST(GedcomRun, NumbersGoPastSixteenBits) {
  // 8200 records give 32800 individuals and 16400 families, just past 32767, the largest signed
  // sixteen-bit number. Record n takes the individuals 4n-3 to 4n and the families 2n-1 and 2n.
  std::vector<DatFields> records(8200, WithRelations(Person("A B"), "F-C B M-D E W-F G"));
  TempDir dir;
  RunResult run = ConvertToGedcom(dir, records);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::string ged = dir.Read("OUT.GED");
  EXPECT_TRUE(testing_support::GedcomProblems(ged).empty());
  // Record 8192 is the one that crosses the limit: the person is I32765, the wife I32766, the
  // father I32767 and the mother I32768. Its parents' family therefore has to link numbers from
  // both sides of the limit.
  EXPECT_EQ(RecordOf(ged, "0 @I32765@ INDI"),
            (Lines{"0 @I32765@ INDI", "1 NAME A /B/", "1 BIRT", "1 FAMC @F16384@", "1 FAMS @F16383@"}));
  EXPECT_EQ(RecordOf(ged, "0 @F16384@ FAM"),
            (Lines{"0 @F16384@ FAM", "1 HUSB @I32767@", "1 WIFE @I32768@", "1 CHIL @I32765@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I32800@ INDI"),
            (Lines{"0 @I32800@ INDI", "1 NAME D /E/", "1 SEX F", "1 FAMS @F16400@"}));
  // A number that wrapped round in sixteen signed bits would be written with a minus sign.
  EXPECT_EQ(ged.find("@I-"), std::string::npos);
  EXPECT_EQ(run.Row(17), "                        RINs created:              32800");
  EXPECT_EQ(run.Row(18), "                        MRINs created:             16400");
}

TEST(GedcomRun, MotherListedFirstTakesTheFirstReferenceNumber) {
  // The individual numbers and the reference numbers follow the order of the field, so the mother
  // is I2 with 200 and the father I3 with 201. The places in the family follow the codes instead:
  // HUSB is I3 and WIFE is I2.
  DatFields birth{"", "Mary Clark", "F", "", "BIRT", "", "", "M-Ann Wood F-Thomas Clark", "200", "201", "", ""};
  TempDir dir;
  ASSERT_EQ(ConvertToGedcom(dir, {birth}).ExitCode, 0);
  std::string ged = dir.Read("OUT.GED");
  EXPECT_EQ(RecordOf(ged, "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME Ann /Wood/", "1 SEX F", "1 REFN 200", "1 FAMS @F1@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I3@ INDI"),
            (Lines{"0 @I3@ INDI", "1 NAME Thomas /Clark/", "1 SEX M", "1 REFN 201", "1 FAMS @F1@"}));
  EXPECT_EQ(FamilyPart(ged), (Lines{"0 @F1@ FAM", "1 HUSB @I3@", "1 WIFE @I2@", "1 CHIL @I1@"}));
}

// Hyphenated names in the relations make no relatives of their own.
TEST(GedcomRun, HyphenatedRelativesKeepTheirWholeNames) {
  // Without an event written, a field with no code stays in the note.
  DatFields noCode = WithRelations(Person("Ann Wolff"), "Wolff-Smith");
  noCode.EventWord = "";
  // In each of these names the letter before a hyphen is itself a code letter in lower case: h in
  // Smith-Jones, s in Hans-Peter, f in Wolff-Smith. Codes are accepted in lower case too, so only
  // their place inside a word keeps them from being read as codes. The words "son of" before a
  // real code are passed over.
  std::vector<DatFields> records = {WithRelations(Person("Mary Jones"), "F-John Smith-Jones"),
                                    WithRelations(Person("Paul Lee"), "son of F-Hans-Peter Lee"), noCode};
  TempDir dir;
  ASSERT_EQ(ConvertToGedcom(dir, records).ExitCode, 0);
  std::string ged = dir.Read("OUT.GED");
  EXPECT_EQ(RecordOf(ged, "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME John /Smith-Jones/", "1 SEX M", "1 FAMS @F1@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I4@ INDI"), (Lines{"0 @I4@ INDI", "1 NAME Hans-Peter /Lee/", "1 SEX M", "1 FAMS @F2@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I5@ INDI"), (Lines{"0 @I5@ INDI", "1 NAME Ann /Wolff/", "1 NOTE", "2 CONT Wolff-Smith"}));
  // Three persons and two fathers make five individuals, so a sixth would be a relative made from
  // half of a name.
  EXPECT_EQ(ged.find("0 @I6@"), std::string::npos);
  EXPECT_EQ(FamilyPart(ged), (Lines{"0 @F1@ FAM", "1 HUSB @I2@", "1 CHIL @I1@", "0 @F2@ FAM", "1 HUSB @I4@",
                                    "1 CHIL @I3@"}));
}

TEST(GedcomRun, NotesOpenWithTheirFirstNonEmptyLine) {
  DatFields married{"KEY-1", "Ann Wood", "F", "", "Married", "", "", "", "", "", "", "Banns read"};
  DatFields died{"KEY-2", "Tom Wood", "M", "", "Died", "", "", "", "", "", "", ""};
  DatFields plain{"KEY-3", "Eve Wood", "F", "", "BIRTH", "", "", "", "", "", "", ""};
  // The notes stand in another order than the records, so they must be found by key. Of two notes
  // with the key KEY-1 the first is used. The note of KEY-3 has only empty lines and is expected
  // to write nothing.
  std::string notes = tools::DocBytes("KEY-2", "", "  second line", "third") + tools::DocBytes("KEY-1", "one") +
                      tools::DocBytes("KEY-3", "", "", "") + tools::DocBytes("KEY-1", "not this one");
  TempDir dir;
  ASSERT_EQ(ConvertToGedcom(dir, {married, died, plain}, false, false, notes).ExitCode, 0);
  std::string ged = dir.Read("OUT.GED");
  // A marriage without a spouse code still makes a spouse and a family,
  // with neither date nor place no marriage fact.
  EXPECT_EQ(RecordOf(ged, "0 @I1@ INDI"), (Lines{"0 @I1@ INDI", "1 NAME Ann /Wood/", "1 SEX F", "1 NOTE one",
                                                 "1 NOTE Banns read", "1 FAMS @F1@"}));
  // The marriage gives Ann a spouse without a name, of the other sex, whose NAME line holds just
  // the two slashes. That spouse takes I2, which is why Tom, the second record, is I3.
  EXPECT_EQ(RecordOf(ged, "0 @I2@ INDI"), (Lines{"0 @I2@ INDI", "1 NAME  //", "1 SEX M", "1 FAMS @F1@"}));
  // The empty first line is skipped and the second opens the note. Its two leading blanks are
  // kept, so three blanks stand after NOTE.
  EXPECT_EQ(RecordOf(ged, "0 @I3@ INDI"), (Lines{"0 @I3@ INDI", "1 NAME Tom /Wood/", "1 SEX M", "1 DEAT",
                                                 "1 NOTE   second line", "2 CONT third"}));
  EXPECT_EQ(RecordOf(ged, "0 @I4@ INDI"), (Lines{"0 @I4@ INDI", "1 NAME Eve /Wood/", "1 SEX F", "1 BIRT"}));
  EXPECT_EQ(FamilyPart(ged), (Lines{"0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@"}));
}

// Bytes of any value go into the file as they are.
TEST(GedcomRun, FieldBytesPassThroughUnchanged) {
  // The event word is no known fact, so the word, date, place and remarks all pass through the
  // note. The "@" signs of the place are not doubled in a run without --utf8, and the byte 1A, an
  // end-of-file mark in DOS text files, must not cut the output short.
  DatFields odd{"", "J\xF6rg \x01M\xFCller", "\xE9", "\x7F", "\xB0", "\xFF\xFE", "@X@", "", "", "", "", "\x1A"};
  TempDir dir;
  ASSERT_EQ(ConvertToGedcom(dir, {odd}).ExitCode, 0);
  EXPECT_EQ(RecordOf(dir.Read("OUT.GED"), "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME J\xF6rg /\x01M\xFCller/", "1 SEX \xE9", "1 REFN \x7F", "1 NOTE \xB0",
                   "2 CONT \xFF\xFE", "2 CONT @X@", "2 CONT \x1A"}));
}

// These rows show the fields of MarriageWithoutSex(), each in its column, so a change to one needs
// the same change in the other. Both dialogue tests that compare the screen use them.
const Lines kDialogueRecordRows = {
    "",
    "                   ****************************************",
    "",
    "KEY-9               Ann Wood",
    "77     MARR         1850            Boston",
    "W-John Smith                                        12     13     14",
    "Banns",
    "",
};

Lines Banner() {
  return {"                         Varnhold Conversion Utility", "                           Version 1.3, 3 Sep 1991",
          ""};
}

Lines Warning() {
  return {
      "                               *** WARNING ***",
      "              The VRH file contains a marriage event which does",
      "             not show the sex of the individual.  This will lead",
      "             to problems when imported into a genealogy program.",
      "              Do you wish to enter the correct sex of the person",
      "                  (see the above display), or stop the run?",
      "",
  };
}

// Sex is empty and the event is a marriage, which together bring up the question. The other fields
// are filled so that each has something to show on the screen.
DatFields MarriageWithoutSex() {
  return {"KEY-9", "Ann Wood", "", "77", "MARR", "1850", "Boston", "W-John Smith", "12", "13", "14", "Banns"};
}

TEST(GedcomRun, MissingSexDialogueShowsTheRecordAndItsNotesThenStops) {
  // None of these answers is M or F, and each of them stops the run, not just q. An empty answer
  // and a whole word count as a stop as well.
  for (std::string answer : {"q", "x", "", "yes"}) {
    SCOPED_TRACE("answer '" + answer + "'");
    TempDir dir;
    // The person before the marriage is there so that something has already been written when the
    // run stops.
    RunResult run = ConvertToGedcom(dir, {Person("First"), MarriageWithoutSex()}, false, false,
                                    tools::DocBytes("KEY-9", "Note one", "", "Note three"), answer + "\n");
    // A stop chosen by the user ends with exit code 0; that the file is incomplete is told only by
    // the message on the error output.
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "corvenna: OUT.GED is incomplete: the run was stopped at the missing-sex question.\n");
    Lines screen = Banner();
    screen.insert(screen.end(), kDialogueRecordRows.begin(), kDialogueRecordRows.end());
    screen.push_back("                               KEY-9");
    screen.push_back("  Note one");
    screen.push_back("");
    screen.push_back("  Note three");
    Lines warning = Warning();
    screen.insert(screen.end(), warning.begin(), warning.end());
    // The prompt ends in a blank before the answer. An empty answer would leave that blank at the
    // end of the row, and the screen's rows are compared without trailing blanks.
    screen.push_back(common::TrimTrailing("            Enter M for male, F for female, or , Q to quit run - " + answer));
    // The two empty rows fill the screen to its 25: 3 of the banner, 8 of the record, 4 of the
    // note, 7 of the warning and 1 for the prompt come before them.
    screen.push_back("");
    screen.push_back("");
    EXPECT_EQ(run.Lines(), screen);
    EXPECT_EQ(dir.Names(), (Lines{"IN.DAT", "IN.DOC", "OUT.GED"}));
    // What was written stays; the record in question was not begun.
    std::string ged = dir.Read("OUT.GED");
    // A name of one word is taken as the surname, so the given name is empty and two blanks stand
    // before the slash.
    EXPECT_NE(ged.find("1 NAME  /First/"), std::string::npos);
    EXPECT_EQ(ged.find("@I2@"), std::string::npos);
    EXPECT_EQ(ged.find("TRLR"), std::string::npos);
  }
}

TEST(GedcomRun, MissingSexDialogueTakesTheAnswerAndGoesOn) {
  TempDir dir;
  // The answer is given in lower case and must act as if the data had held F: the person gets "1
  // SEX F", and the spouse becomes the husband with "1 SEX M".
  RunResult run = ConvertToGedcom(dir, {MarriageWithoutSex(), Person("Last")}, false, false, "", "f\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::string ged = dir.Read("OUT.GED");
  EXPECT_EQ(RecordOf(ged, "0 @I1@ INDI"),
            (Lines{"0 @I1@ INDI", "1 NAME Ann /Wood/", "1 SEX F", "1 REFN 77", "1 NOTE Banns", "1 FAMS @F1@"}));
  EXPECT_EQ(RecordOf(ged, "0 @I2@ INDI"),
            (Lines{"0 @I2@ INDI", "1 NAME John /Smith/", "1 SEX M", "1 REFN 12", "1 FAMS @F1@"}));
  EXPECT_EQ(FamilyPart(ged), (Lines{"0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "1 MARR", "2 DATE 1850",
                                    "2 PLAC Boston"}));
  // The status screen is drawn anew and the totals go on under it.
  EXPECT_EQ(run.Row(7), "║                                   IN.DAT                                     ║");
  EXPECT_EQ(run.Row(16), "                        VRH records read:              2");
  EXPECT_EQ(run.Row(23), "                 GedCom file finished, no errors discovered.");
  EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
}

TEST(GedcomRun, MissingSexDialogueWithoutNotesStandsHigher) {
  TempDir dir;
  RunResult run = ConvertToGedcom(dir, {MarriageWithoutSex()}, false, false, "", "Q\n");
  EXPECT_EQ(run.ExitCode, 0);
  Lines screen = Banner();
  screen.insert(screen.end(), kDialogueRecordRows.begin(), kDialogueRecordRows.end());
  Lines warning = Warning();
  screen.insert(screen.end(), warning.begin(), warning.end());
  screen.push_back("            Enter M for male, F for female, or , Q to quit run - Q");
  // Without a note the dialogue takes 19 rows, and resize adds the six empty ones that complete
  // the 25-row screen.
  screen.resize(25);
  EXPECT_EQ(run.Lines(), screen);
  EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
}

// Of the spouse codes S-, H-, W- and WD-, the one later in that list names
// the spouse, wherever it stands in the field; the text after it runs to
// the field's end or the next parent's code.
TEST(GedcomRun, AWifeCodeNamesTheSpouseOverAHusbandCode) {
  struct Case {
    std::string Relations, SpouseName;
  };
  // In the second case W- wins although H- follows it, and H- does not end the text, so the whole
  // "Ann Lee H-Bob Lee" is one name with Lee as its surname. In the third the F- code does end it,
  // and the codes work in lower case.
  const Case cases[] = {
      {"H-Bob Lee W-Ann Lee", "1 NAME Ann /Lee/"},
      {"W-Ann Lee H-Bob Lee", "1 NAME Ann Lee H-Bob /Lee/"},
      {"h-Bob Lee w-Ann Lee F-Tom Lee", "1 NAME Ann /Lee/"},
      {"S-Bob Lee H-Ann Lee", "1 NAME Ann /Lee/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Relations);
    TempDir dir;
    DatFields census{"", "Eve Lee", "F", "", "Census", "", "", c.Relations, "", "", "", ""};
    ASSERT_EQ(ConvertToGedcom(dir, {census}).ExitCode, 0);
    // The spouse is I2 in every case, even where a father is named too. The expected sex is M
    // throughout, for W- codes as well, because it follows from the person being F and not from
    // the code.
    EXPECT_EQ(RecordOf(dir.Read("OUT.GED"), "0 @I2@ INDI"),
              (Lines{"0 @I2@ INDI", c.SpouseName, "1 SEX M", "1 FAMS @F1@"}));
  }
}

// The surname is the last word, whatever bytes stand around its first
// character: only a blank ends it.
TEST(GedcomRun, OnlyABlankEndsTheSurnameOfANameGivenFirst) {
  struct Case {
    std::string PersonName, NameLine;
  };
  // Some literals are split after the escape, as in "\x01" "bcdefg", because a hex escape takes in
  // every hex digit that follows and would swallow the letters b to f. The byte A0, a no-break
  // space in Latin-1, counts as part of a word here. In the last case "Jr." is taken off as a
  // title first, so the surname is the word before it.
  const Case cases[] = {
      {"Al !bcdefghijklmno", "1 NAME Al /!bcdefghijklmno/"},
      {"Al \x01" "bcdefghijklmno", "1 NAME Al /\x01" "bcdefghijklmno/"},
      {"Ann \xA0" "bcdefg", "1 NAME Ann /\xA0" "bcdefg/"},
      {"Ann Maria \xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0", "1 NAME Ann Maria /\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0/"},
      {"!!!!!!!!!!!!!!!!!!!!", "1 NAME  /!!!!!!!!!!!!!!!!!!!!/"},
      {"Al ! !bcdefghijklmn", "1 NAME Al ! /!bcdefghijklmn/"},
      {"Al !bcdefghijklmn Jr.", "1 NAME Al /!bcdefghijklmn/"},
  };
  std::vector<DatFields> records;
  for (const Case& c : cases) records.push_back(Person(c.PersonName));
  TempDir dir;
  ASSERT_EQ(ConvertToGedcom(dir, records).ExitCode, 0);
  std::string ged = dir.Read("OUT.GED");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].PersonName);
    // No case has relations, so each record makes one individual and case i is number i + 1.
    // Element 1 is the NAME line.
    EXPECT_EQ(RecordOf(ged, "0 @I" + std::to_string(i + 1) + "@ INDI").at(1), cases[i].NameLine);
  }
  EXPECT_EQ(RecordOf(ged, "0 @I7@ INDI").at(2), "1 TITL Jr.");
}

}  // namespace
