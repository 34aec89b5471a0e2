// The GEDCOM line count on the screen and the family part of the GEDCOM
// file: the count always tells the lines that reached the file, and the
// family part holds the family lines as their file reads them back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

const std::string kKeys = "gIN\n\nOUT\nn\nn\n";

std::size_t LinesIn(const std::string& bytes) {
  std::size_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
  return lines;
}

// The count as row 19 of the final screen shows it.
std::string CountShown(const RunResult& run) {
  std::string row = run.Row(19);
  const std::string label = "GedCom lines written:";
  std::size_t at = row.find(label);
  return at == std::string::npos ? "no count: " + row : row.substr(at + label.size());
}

// The file with its "1 DATE" line, today's date, made the same for every run.
std::string WithoutDate(std::string ged) {
  std::size_t start = ged.find("\r\n1 DATE ");
  if (start == std::string::npos) return ged;
  return ged.replace(start, ged.find("\r\n", start + 2) - start, "\r\n1 DATE -");
}

std::string Shown(std::size_t lines) { return "   " + common::FormatCount(static_cast<std::int64_t>(lines)); }

DatFields Marriage(const std::string& n, const std::string& place) {
  return {"KEY-" + n, "Peter Clark " + n, "M", n, "MARR", "15 JUN 1875", place, "W-Mary Wood " + n, "", "", "", ""};
}

// A CR LF in a family value ends a line there: each line so made loses its
// trailing blanks, one of blanks alone is an empty line, one of no bytes
// at all is left out; each line written is counted. The same in UTF-8.
TEST(LineCount, AFamilyValueWithCrLfMakesTheLinesItReadsBackAs) {
  const std::string place = "Oz\x81rk  \r\n\r\n   \r\nCounty \r";
  struct Case {
    std::vector<std::string> Arguments;
    std::string Place;
  };
  const Case cases[] = {{{}, "Oz\x81rk"}, {{"--utf8"}, "Oz\xc3\xbcrk"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Place);
    TempDir dir;
    dir.Write("IN.DAT", tools::DatFile("1", {Marriage("1", place)}));
    RunOptions options;
    options.Arguments = test.Arguments;
    RunResult run = RunProgram(CORVENNA_PATH, dir.Path(), kKeys, options);
    ASSERT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    std::string ged = dir.Read("OUT.GED");
    std::string family = ged.substr(ged.find("0 @F1@ FAM\r\n"));
    EXPECT_EQ(family, "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 15 JUN 1875\r\n2 PLAC " +
                          test.Place + "\r\n\r\nCounty \r\r\n0 TRLR\r\n");
    EXPECT_EQ(CountShown(run), Shown(LinesIn(ged)));
  }
}

// Records of which each makes a family of its own.
std::vector<DatFields> FamilyRecords(std::size_t count) {
  std::vector<DatFields> records;
  for (std::size_t i = 0; i < count; ++i) records.push_back(Marriage(std::to_string(i), "Ozark, Greene, Missouri"));
  return records;
}

// A full disk is found when a 64 KiB block fails to reach the file: the
// count then holds the lines that end within the blocks before it and the
// one that failed, while the records are converted and while the family
// part is copied.
TEST(LineCount, ADiskFullStopShowsTheLinesOfTheBlocksGivenToTheFile) {
  std::string dat = tools::DatFile("3000", FamilyRecords(3000));
  TempDir unlimited;
  unlimited.Write("IN.DAT", dat);
  ASSERT_EQ(RunProgram(CORVENNA_PATH, unlimited.Path(), kKeys).ExitCode, 0);
  const std::string whole = unlimited.Read("OUT.GED");
  const std::size_t familyPart = whole.find("0 @F1@ FAM\r\n");
  ASSERT_NE(familyPart, std::string::npos);
  struct Limit {
    std::string Name;
    std::size_t Bytes;
  };
  const Limit limits[] = {{"in the records", 100 * 1024}, {"in the family part", familyPart + 70000}};
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.Name);
    const std::size_t failedBlockEnd = (limit.Bytes / 65536 + 1) * 65536;
    ASSERT_LT(failedBlockEnd, whole.size());
    ASSERT_EQ(limit.Bytes < familyPart, limit.Name == "in the records");
    TempDir full;
    full.Write("IN.DAT", dat);
    RunOptions options;
    options.FileSizeLimit = limit.Bytes;
    RunResult run = RunProgram(CORVENNA_PATH, full.Path(), kKeys, options);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Row(20), "Error, disk full.  Program halted");
    EXPECT_EQ(CountShown(run), Shown(LinesIn(whole.substr(0, failedBlockEnd))));
    EXPECT_EQ(WithoutDate(full.Read("OUT.GED")), WithoutDate(whole.substr(0, limit.Bytes)));
  }
}

}  // namespace
