// Converts generated research data with the built converter and checks
// that every GEDCOM file it writes is well-formed, whatever the fields hold.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gedcom_check.h"
#include "tests/support/gedcom_date_check.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using testing_support::GedcomProblems;
using testing_support::OneWayLinks;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

// Sets the size of each seeded round and the family floor at its end, 300 / 4 = 75. The truncation
// test uses its own count of 12.
constexpr std::size_t kRecords = 300;

const std::vector<std::string> kGivenNames = {"John", "Mary", "Heinrich", "Anna", "Peter", "Eve",
                                              "Wilhelmine", "Tom", "Margaretha", "Karl", "Ann \"Nan\""};
const std::vector<std::string> kSurnames = {"Smith", "Wood", "Holtmann", "Kessler", "Clark", "Adler Sr.",
                                            "von der Heide", "O'Neil", "Baumann"};
const std::vector<std::string> kPlaceParts = {"Springfield", "Greene", "Missouri", "Ozark", "Bremen",
                                              "Germany", "St. Paul's", "Hazelwood Cemetery", ""};
const std::vector<std::string> kPlainEventWords = {"BIRTH", "Born", "CHR", "bapt.", "Died", "d",
                                                   "Buried", "Funeral", "Census", ""};
const std::vector<std::string> kMarriageEventWords = {"MARR", "Married", "Divorced", "Wedding", "M", " m "};
const std::vector<std::string> kRelationCodes = {"F-", "M-", "S-", "H-", "W-", "WD-"};
// Dates of every form: of the grammar in any letter case, approximations,
// ranges, and texts that are no dates.
const std::vector<std::string> kDates = {
    "12 MAR 1850", "1850", "abt 1900", "  3 APR 1852", "JUN 1875", "", "12 Jun 1850", "850", "ca. 1760",
    "c. 1760", "about 1760", "bef. 1800", "before 1800", "aft. 1800", "after 1800", "1760-1770", "ca. 1760-1770",
    "1760 - 1770", "Jun 1850-1851", "bet 850 and 900", "FROM 850 TO 900", "from 1760", "TO 1770", "cal 1760",
    "est 1760", "abt 12 Jun 1850", "int 1850 (x)", "1747/48", "FEB 1747/48", "500 b.c.", "29 Feb 1904",
    "31 Feb 1850", "0 Jun 1850", "29 Feb 1900", "85", "12345", "1770-1760", "Michaelmas 1850", "1850 (bapt)",
    "a@b 1850", "(Easter 1850)", "June 1850", "1850-06-12"};

class RecordMaker {
 public:
  // Plain records hold letters, digits and common marks where others hold
  // any bytes.
  explicit RecordMaker(unsigned seed, bool plain = false) : random_(seed), seed_(seed), plain_(plain) {}

  // Gives 0 to n - 1. n must not be 0, as the remainder would be undefined, so OneOf() needs a
  // list that is not empty.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
  bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
  const std::string& OneOf(const std::vector<std::string>& words) { return words[Below(words.size())]; }

  // Any byte but NUL and the line ends.
  std::string RandomBytes(std::size_t maxLength) {
    static constexpr std::string_view kPlainCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOP0123456789 ,.'-";
    std::string bytes(1 + Below(maxLength), ' ');
    for (char& c : bytes) {
      if (plain_) {
        c = kPlainCharacters[Below(kPlainCharacters.size())];
        continue;
      }
      do {
        c = static_cast<char>(1 + Below(255));
      } while (c == '\n' || c == '\r');
    }
    return bytes;
  }

  std::string Key(std::size_t index) {
    // Keys longer than 15 characters are looked up by their first 15.
    std::string key = "K" + std::to_string(seed_) + "-" + std::to_string(index);
    // One key in five is filled with dashes to 15 characters and then gets XYZ: with seed 7, index
    // 3, "K7-3" gains 11 dashes and becomes 18 long. The index stays within the first 15, so cut
    // keys still differ. The min keeps the unsigned subtraction from wrapping.
    return Chance(20) ? key + std::string(15 - std::min<std::size_t>(15, key.size()), '-') + "XYZ" : key;
  }

  std::string Name() {
    std::string given = OneOf(kGivenNames), surname = OneOf(kSurnames);
    switch (Below(6)) {
      case 0:
        return given + " " + surname;
      case 1:
        return given + " " + OneOf(kGivenNames) + " " + surname;
      case 2:
        return surname + ", " + given;
      case 3:
        return "  " + surname + " " + given;
      case 4:
        return Chance(50) ? "" : given;
      default:
        return RandomBytes(45);
    }
  }

  std::string Place() {
    if (Chance(10)) return RandomBytes(40);
    std::string place = OneOf(kPlaceParts);
    // Up to six commas, so up to seven parts, and since a part may be empty, commas can follow
    // each other: "Ozark", "" and "Greene" can give "Ozark, ,Greene".
    for (std::size_t commas = Below(7); commas > 0; --commas) {
      place += (Chance(70) ? ", " : ",") + OneOf(kPlaceParts);
    }
    return place;
  }

  std::string Relations() {
    if (Chance(35)) return "";
    if (Chance(10)) return RandomBytes(51);
    std::string text = Chance(15) ? "see " : "";
    for (std::size_t count = 1 + Below(4); count > 0; --count) {
      std::string code = OneOf(kRelationCodes);
      // Lower-cases about three codes in ten; the range test leaves the hyphen as it is.
      if (Chance(30)) {
        for (char& c : code) {
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
      }
      // A code may stand without a name, and one time in five no space follows, so that the next
      // code runs straight on, as in "F-John SmithM-".
      text += code + (Chance(10) ? "" : Name()) + (Chance(80) ? " " : "");
    }
    return text;
  }

  std::string Digits() {
    if (Chance(30)) return "";
    if (Chance(10)) return RandomBytes(6);
    return std::to_string(1 + Below(99999));
  }

  DatFields Record(std::size_t index) {
    DatFields f;
    f.RecordKey = Chance(5) ? "" : Chance(5) ? RandomBytes(19) : Key(index);
    f.PersonName = Name();
    // One draw settles both the event word and whether Sex may be blank: 0 to 14 random bytes, 15
    // to 44 a marriage word, 45 to 99 a plain word. The 45 in the Sex line must move together with
    // the one here.
    std::size_t word = Below(100);
    f.EventWord = word < 15 ? RandomBytes(12) : word < 45 ? OneOf(kMarriageEventWords) : OneOf(kPlainEventWords);
    // A marriage record with a blank Sex makes the converter ask for the
    // sex, and random bytes may spell a marriage word: only the plain words
    // go with a blank Sex, so that the key script needs no answers.
    const char* sexes = "MFmf?X";
    f.Sex = std::string(1, word >= 45 && Chance(25) ? ' ' : sexes[Below(6)]);
    f.RefNumber = Digits();
    f.EventDate = Chance(10) ? RandomBytes(15) : OneOf(kDates);
    f.EventPlace = Place();
    f.Relations = Relations();
    f.RelRef1 = Digits();
    f.RelRef2 = Digits();
    f.RelRef3 = Digits();
    f.Remarks = Chance(20) ? RandomBytes(49) : Chance(50) ? "Family bible, page " + std::to_string(index) : "";
    return f;
  }

  std::string NoteLine() {
    if (Chance(15)) return RandomBytes(74);
    return Chance(20) ? "" : "Note line about " + OneOf(kGivenNames) + " " + OneOf(kSurnames);
  }

  // Notes for some of the records' keys and for keys of no record, in no
  // particular order; some keys twice, some with an empty first line.
  std::string Notes(const std::vector<DatFields>& records) {
    std::vector<std::string> docs;
    for (const DatFields& record : records) {
      if (!Chance(30)) continue;
      for (int copies = Chance(10) ? 2 : 1; copies > 0; --copies) {
        // Notes carry the cut key, so a record whose key was lengthened with XYZ can still be
        // matched. An empty record key gives a note with an empty key.
        std::string key = record.RecordKey.substr(0, std::min<std::size_t>(15, record.RecordKey.size()));
        docs.push_back(tools::DocBytes(key, Chance(15) ? "" : NoteLine(), NoteLine(), NoteLine()));
      }
    }
    // Generated keys start with K, so these belong to no record. At 13 characters they are not
    // cut.
    for (int i = 0; i < 10; ++i) docs.push_back(tools::DocBytes("NO-SUCH-KEY-" + std::to_string(i), NoteLine()));
    // Whole notes are shuffled before they are joined, so each keeps its own bytes together.
    std::shuffle(docs.begin(), docs.end(), random_);
    std::string bytes;
    for (const std::string& doc : docs) bytes += doc;
    return bytes;
  }

 private:
  std::mt19937 random_;
  unsigned seed_;
  bool plain_;
};

std::size_t CountText(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Counts matches that do not overlap. The part must not be empty: the search would then find the
  // same position forever.
  for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size())) {
    ++count;
  }
  return count;
}

// A line of the run totals: the label from column 25, the count right
// aligned in columns 49 to 56.
std::string TotalsRow(const std::string& label, std::size_t count) {
  // The label may have at most 24 characters, or the padding length wraps. "RINs created:" has 13,
  // so 11 spaces follow; a count of 300 gets 5 more, and the row ends at column 56.
  std::string digits = std::to_string(count);
  return std::string(24, ' ') + label + std::string(24 - label.size(), ' ') +
         std::string(8 - std::min<std::size_t>(8, digits.size()), ' ') + digits;
}

TEST(GedcomRandom, GeneratedResearchDataGivesWellFormedGedcom) {
  const unsigned seeds[] = {1, 2, 3, 4, 1991, 20240};
  for (std::size_t round = 0; round < std::size(seeds); ++round) {
    unsigned seed = seeds[round];
    bool namesReversed = round % 2 == 1, placesReversed = round / 2 % 2 == 1;
    SCOPED_TRACE("seed " + std::to_string(seed) + (namesReversed ? ", names reversed" : "") +
                 (placesReversed ? ", places reversed" : ""));
    RecordMaker maker(seed);
    std::vector<DatFields> records;
    for (std::size_t i = 0; i < kRecords; ++i) records.push_back(maker.Record(i));
    TempDir dir;
    dir.Write("in.DAT", tools::DatFile(std::to_string(records.size()), records));
    dir.Write("in.DOC", maker.Notes(records));

    RunResult run = RunProgram(CORVENNA_PATH, dir.Path(),
                               std::string("gin\nin\nout\n") + (namesReversed ? "y\n" : "n\n") +
                                   (placesReversed ? "y\n" : "n\n"));
    ASSERT_EQ(run.ExitCode, 0) << run.Out;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Row(23), "                 GedCom file finished, no errors discovered.");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.DAT", "in.DOC", "out.GED"}));

    std::string ged = dir.Read("out.GED");
    EXPECT_EQ(GedcomProblems(ged), std::vector<std::string>{});
    EXPECT_EQ(OneWayLinks(ged), std::vector<std::string>{});
    // The run totals count what the file holds: individuals, families, lines.
    EXPECT_EQ(run.Row(17), TotalsRow("RINs created:", CountText(ged, "\r\n0 @I")));
    EXPECT_EQ(run.Row(18), TotalsRow("MRINs created:", CountText(ged, "\r\n0 @F")));
    EXPECT_EQ(run.Row(19), TotalsRow("GedCom lines written:", CountText(ged, "\r\n")));
    EXPECT_GT(CountText(ged, "\r\n0 @F"), kRecords / 4);
  }
}

// The lines of a GEDCOM file, CR LF taken off.
std::vector<std::string> LinesOf(const std::string& ged) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = ged.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(ged.substr(start, end - start));
  }
  return lines;
}

// A few thousand generated records converted with --utf8 into OUT.GED.
RunResult ConvertToGedcom551(const TempDir& dir, unsigned seed, bool plain, std::size_t count) {
  RecordMaker maker(seed, plain);
  std::vector<DatFields> records;
  for (std::size_t i = 0; i < count; ++i) {
    records.push_back(maker.Record(i));
    // Some records hold nothing for a note.
    DatFields& record = records.back();
    if (i % 50 == 0) record.EventWord = record.EventDate = record.EventPlace = record.Relations = record.Remarks = "";
  }
  dir.Write("IN.DAT", tools::DatFile(std::to_string(records.size()), records));
  dir.Write("IN.DOC", maker.Notes(records));
  testing_support::RunOptions options;
  options.Arguments = {"--utf8", "--gedcom", "IN", "--notes", "IN", "--output", "OUT"};
  return RunProgram(CORVENNA_PATH, dir.Path(), "", options);
}

TEST(GedcomRandom, Utf8GivesGedcom551WithEveryFamilyLinkedBothWays) {
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain records" : "records of any bytes");
    TempDir dir;
    RunResult run = ConvertToGedcom551(dir, 551, plain, 3000);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::string ged = dir.Read("OUT.GED");
    EXPECT_EQ(GedcomProblems(ged), std::vector<std::string>{});
    EXPECT_EQ(testing_support::DateLineProblems(ged), std::vector<std::string>{});
    EXPECT_EQ(OneWayLinks(ged), std::vector<std::string>{});
    std::vector<std::string> lines = LinesOf(ged);
    ASSERT_GT(lines.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 15),
              (std::vector<std::string>{"1 SUBM @S1@", "1 FILE OUT.GED", "1 GEDC", "2 VERS 5.5.1",
                                        "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "0 @S1@ SUBM", "1 NAME Unknown",
                                        "1 NOTE This file was made with the program Corvenna by Tavisham"}));
    std::map<std::string, std::size_t> sexes;
    std::size_t notes = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with("1 SEX")) ++sexes[lines[i]];
      if (!lines[i].starts_with("1 NOTE")) continue;
      ++notes;
      bool continued = i + 1 < lines.size() && lines[i + 1].starts_with("2 CONT ");
      EXPECT_TRUE(lines[i] != "1 NOTE" || continued) << "line " << i + 1;
    }
    EXPECT_GT(notes, 1000u);
    // The generated sexes M, F, m, f, ? and X, and blanks.
    EXPECT_EQ(sexes.size(), 3u);
    EXPECT_GT(sexes["1 SEX U"], 100u);
  }
}

// The program of that name on PATH; empty when there is none.
std::string ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t end = std::min(rest.find(':', start), rest.size());
    std::string candidate = rest.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// What Gramps says of an import from its "Importing:" line on, without its
// progress figures and empty lines.
std::vector<std::string> ImportReport(const std::string& err) {
  std::vector<std::string> report;
  std::size_t at = err.find("Importing:");
  if (at == std::string::npos) return {"no import: " + err};
  std::string line;
  for (char c : err.substr(at) + "\n") {
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    std::size_t figures = line.find_first_not_of("0123456789");
    if (figures != std::string::npos && figures > 0 && line[figures] == '%') line.erase(0, figures + 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) report.push_back(line);
    line.clear();
  }
  return report;
}

// The values of the "2 DATE" lines, as Gramps keeps a text date: a
// phrase's "@@" is one "@".
std::multiset<std::string> DateValues(const std::string& ged) {
  std::multiset<std::string> values;
  for (const std::string& line : LinesOf(ged)) {
    if (!line.starts_with("2 DATE ")) continue;
    std::string value;
    for (std::size_t i = 7; i < line.size(); ++i) {
      value += line[i];
      if (line[i] == '@') ++i;
    }
    values.insert(value);
  }
  return values;
}

// The dates of a family tree in Gramps' XML: each text date's value, and
// the number of the others.
struct GrampsDates {
  std::multiset<std::string> Texts;
  std::size_t Others = 0;
};

std::string XmlUnescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t end = text.find(';', i);
    std::string entity = text[i] == '&' && end != std::string::npos ? text.substr(i, end + 1 - i) : "";
    const std::map<std::string, char> kEntities = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
    auto known = kEntities.find(entity);
    if (known == kEntities.end()) {
      plain += text[i];
      continue;
    }
    plain += known->second;
    i = end;
  }
  return plain;
}

GrampsDates DatesOfXml(const std::string& xml) {
  GrampsDates dates;
  for (const char* element : {"<dateval ", "<daterange ", "<datespan "}) dates.Others += CountText(xml, element);
  const std::string text = "<datestr val=\"";
  for (std::size_t at = xml.find(text); at != std::string::npos; at = xml.find(text, at + 1)) {
    std::size_t start = at + text.size();
    dates.Texts.insert(XmlUnescaped(xml.substr(start, xml.find('"', start) - start)));
  }
  return dates;
}

// The dates of the grammar that Gramps 5.1 keeps as text all the same: a
// period with one end, an interpreted date, a dual year without a month.
bool GrampsKeepsAsText(const std::string& value) {
  bool oneEnd = value.starts_with("TO ") || (value.starts_with("FROM ") && value.find(" TO ") == std::string::npos);
  static const std::regex kDualDate("([0-9]{1,2} )?[A-Z]{3} [0-9]{3,4}/[0-9]{2}");
  bool dualYear = value.find('/') != std::string::npos && !std::regex_match(value, kDualDate);
  return value.starts_with("(") || value.starts_with("INT ") || oneEnd || dualYear;
}

// Gramps, where it is installed, imports the file without one warning, and
// each of its dates as a date but the phrases (and the few forms Gramps 5.1
// reads as text). The records are plain ones: Gramps drops control
// characters from a value, so that to it a note of such bytes alone is an
// empty note.
TEST(GedcomRandom, GrampsImportsTheGedcom551FileWithoutAWarningAndItsDatesAsDates) {
  std::string gramps = ProgramOnPath("gramps");
  if (gramps.empty()) GTEST_SKIP() << "gramps is not installed";
  TempDir dir, home;
  ASSERT_EQ(ConvertToGedcom551(dir, 1991, true, 3000).ExitCode, 0);
  testing_support::RunOptions options;
  options.Arguments = {"-y", "-C", "Test", "-i", "OUT.GED"};
  options.Environment = {{"HOME", home.Path()}, {"LANG", "C.UTF-8"}};
  options.TimeoutSeconds = 50;
  RunResult run = RunProgram(gramps, dir.Path(), "", options);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(ImportReport(run.Out + run.Err),
            (std::vector<std::string>{"Importing: file OUT.GED, format ged.", "GEDCOM import report: No errors detected",
                                      "Cleaning up."}));

  options.Arguments = {"-y", "-O", "Test", "-e", "tree.gramps"};
  ASSERT_EQ(RunProgram(gramps, dir.Path(), "", options).ExitCode, 0);
  std::string gzip = ProgramOnPath("gzip");
  ASSERT_NE(gzip, "") << "Gramps' own files are compressed";
  testing_support::RunOptions unpack;
  unpack.Arguments = {"-dc", "tree.gramps"};
  RunResult xml = RunProgram(gzip, dir.Path(), "", unpack);
  ASSERT_EQ(xml.ExitCode, 0) << xml.Err;

  std::multiset<std::string> written = DateValues(dir.Read("OUT.GED")), texts;
  for (const std::string& value : written) {
    if (GrampsKeepsAsText(value)) texts.insert(value.starts_with("INT ") ? value.substr(4) : value);
  }
  GrampsDates imported = DatesOfXml(xml.Out);
  EXPECT_EQ(imported.Texts, texts);
  EXPECT_EQ(imported.Others, written.size() - texts.size());
  EXPECT_GT(imported.Others, 1000u);
}

// Good files cut short at many lengths: whole records are converted, a
// file without the record a read needs is a read error, never anything else.
TEST(GedcomRandom, TruncatedFilesConvertWhatTheyHoldOrStopWithAReadError) {
  RecordMaker maker(7);
  std::vector<DatFields> records;
  for (std::size_t i = 0; i < 12; ++i) records.push_back(maker.Record(i));
  std::string dat = tools::DatFile("12", records);
  std::string doc = maker.Notes(records);
  // Pairs such as 255 and 256 or 511 and 512 lie on either side of a 256-byte record boundary; the
  // others mostly cut a record in the middle.
  const std::size_t datLengths[] = {0, 255, 256, 511, 512, 700, 1024, 2000, 3000, dat.size() - 1, dat.size()};
  // A note takes 237 bytes, so 236 holds none and 237 exactly one. The last length cuts the final
  // note short.
  const std::size_t docLengths[] = {0, 236, 237, 1000, doc.size() - 1};
  for (std::size_t datLength : datLengths) {
    for (std::size_t docLength : docLengths) {
      SCOPED_TRACE("data " + std::to_string(datLength) + " bytes, notes " + std::to_string(docLength) + " bytes");
      TempDir dir;
      dir.Write("in.DAT", dat.substr(0, datLength));
      dir.Write("in.DOC", doc.substr(0, docLength));
      RunResult run = RunProgram(CORVENNA_PATH, dir.Path(), "gin\nin\nout\nn\nn\n");
      // The first 256 bytes are not a data record: 700 bytes hold two whole blocks, so one record.
      // The test for 0 keeps the unsigned subtraction from wrapping on a file shorter than one
      // block.
      std::size_t dataRecords = datLength / 256 > 0 ? datLength / 256 - 1 : 0;
      // Comes before the notes check because, when both files are too short, the error names
      // in.DAT.
      if (dataRecords == 0) {
        EXPECT_EQ(run.ExitCode, 100);
        EXPECT_EQ(run.Err, "Runtime error 100 at read of in.DAT.\n");
      } else if (docLength < 237) {
        EXPECT_EQ(run.ExitCode, 100);
        EXPECT_EQ(run.Err, "Runtime error 100 at read of in.DOC.\n");
      } else {
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        std::string ged = dir.Read("out.GED");
        EXPECT_EQ(GedcomProblems(ged), std::vector<std::string>{});
        // After a single record the totals show their labels alone.
        EXPECT_EQ(run.Row(16), dataRecords == 1 ? std::string(24, ' ') + "VRH records read:"
                                                : TotalsRow("VRH records read:", dataRecords));
        EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
      }
      // Stands outside the branches, so read errors and finished conversions are both held to it.
      EXPECT_EQ(run.Signal, 0);
    }
  }
}

}  // namespace
