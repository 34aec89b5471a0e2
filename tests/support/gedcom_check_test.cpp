// The GEDCOM check itself, on small hand-written files: a good one passes,
// and each fault is reported once, on its line.
#include "tests/support/gedcom_check.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testing_support::GedcomProblems;
using testing_support::OneWayLinks;

const std::vector<std::string> kGood = {
    "0 HEAD",                                          // 1
    "1 SOUR Varnhold",                                 // 2
    "0 @S1@ SUBM",                                     // 3
    "0 @I1@ INDI",                                     // 4
    "1 NAME John /Smith/",                             // 5
    "1 BIRT",                                          // 6
    "2 DATE 12 MAR 1850",                              // 7
    "2 PLAC Springfield",                              // 8
    "1 NOTE " + std::string(248, 'n'),                 // 9: 255 characters
    "2 CONT raw @ \t\x1a" + std::string(1, '\0') + "\xff bytes",  // 10
    "1 FAMS @F1@",                                     // 11
    "0 @I2@ INDI",                                     // 12
    "1 NAME Mary /Wood/",                              // 13
    "1 FAMS @F1@",                                     // 14
    "0 @I3@ INDI",                                     // 15
    "1 FAMC @F1@",                                     // 16
    "0 @F1@ FAM",                                      // 17
    "1 HUSB @I1@",                                     // 18
    "1 WIFE @I2@",                                     // 19
    "1 CHIL @I3@",                                     // 20
    "1 DIV Y",                                         // 21
    "0 TRLR",                                          // 22
};

std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line gets its CR LF as well, so texts given to Edited carry no line end of their own.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The good file with line `number` replaced.
std::string Edited(std::size_t number, const std::string& text) {
  // This is a copy, so one case's edit never reaches the next. The number counts from 1 and must
  // lie within the file, as the index is not checked.
  std::vector<std::string> lines = kGood;
  lines[number - 1] = text;
  return Join(lines);
}

TEST(GedcomCheck, WellFormedFilesHaveNoProblems) {
  EXPECT_EQ(GedcomProblems(Join(kGood)), std::vector<std::string>{});
  // A header and a trailer are enough; no record has to stand between them.
  EXPECT_EQ(GedcomProblems("0 HEAD\r\n0 TRLR\r\n"), std::vector<std::string>{});
}

TEST(GedcomCheck, EachFaultIsReportedOnItsLine) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> Problems;
  };
  std::string good = Join(kGood);
  // Without "0 TRLR" the file has 21 lines, and the message names the last one left.
  std::vector<std::string> noTrailer(kGood.begin(), kGood.end() - 1);
  const Case cases[] = {
      {"empty", "", {"the file is empty"}},
      {"last line without CR LF", good.substr(0, good.size() - 2), {"line 22: does not end with CR LF"}},
      {"LF inside a value", Edited(10, "2 CONT a\nb"), {"line 10: holds a CR or LF that ends no line"}},
      {"CR inside a value", Edited(5, "1 NAME John\r/Smith/"), {"line 5: holds a CR or LF that ends no line"}},
      {"256 characters", Edited(9, "1 NOTE " + std::string(249, 'n')),
       {"line 9: is 256 characters long, more than 255"}},
      {"trailing blank", Edited(13, "1 NAME Mary /Wood/ "), {"line 13: ends with a blank"}},
      {"no level", Edited(2, "SOUR Varnhold"), {"line 2: does not start with a level number"}},
      {"level jump", Edited(7, "3 DATE 12 MAR 1850"), {"line 7: level 3 after level 1"}},
      {"not begun by HEAD", Edited(1, "0 HEAD x"), {"line 1: the file does not begin with 0 HEAD"}},
      {"not ended by TRLR", Join(noTrailer), {"line 21: the file does not end with 0 TRLR"}},
      {"record without id", Edited(15, "0 INDI"), {"line 15: INDI record without a cross-reference id",
                                                   "line 20: CHIL points to @I3@, which is not defined"}},
      {"id defined twice", Edited(15, "0 @I2@ INDI"), {"line 15: @I2@ defined again, first on line 12",
                                                       "line 15: @I2@ where @I3@ is next",
                                                       "line 20: CHIL points to @I3@, which is not defined"}},
      {"number gap", Edited(17, "0 @F2@ FAM"), {"line 17: @F2@ where @F1@ is next",
                                                "line 11: FAMS points to @F1@, which is not defined",
                                                "line 14: FAMS points to @F1@, which is not defined",
                                                "line 16: FAMC points to @F1@, which is not defined"}},
      {"pointer to the wrong kind", Edited(19, "1 WIFE @F1@"),
       {"line 19: WIFE points to @F1@, a FAM record, not INDI"}},
      {"value that is no pointer", Edited(16, "1 FAMC F1"), {"line 16: FAMC value 'F1' is not a pointer"}},
      {"pointer in the wrong record", Edited(16, "1 CHIL @I1@"), {"line 16: CHIL in a INDI record"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(GedcomProblems(c.Bytes), c.Problems);
  }
}

// Links made from one end only are each reported on their own line.
TEST(GedcomCheck, LinksMadeFromOneEndOnlyAreReported) {
  EXPECT_EQ(OneWayLinks(Join(kGood)), std::vector<std::string>{});
  std::vector<std::string> lines = kGood;
  lines[18] = "1 WIFE @I3@";  // the wife is the child, and no longer I2
  lines[13] = "1 FAMC @F1@";  // I2 a child of F1, which names no such child
  // The parentheses around the vector keep the macro from taking the comma in the braces as one
  // between its own arguments.
  EXPECT_EQ(OneWayLinks(Join(lines)),
            (std::vector<std::string>{"line 14: FAMC @F1@ of @I2@ has no CHIL @I2@ there",
                                      "line 19: WIFE @I3@ of @F1@ has no FAMS @F1@ there"}));
}

}  // namespace
