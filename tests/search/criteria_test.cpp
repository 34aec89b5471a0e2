// The criteria as the query compares them.
#include <gtest/gtest.h>

#include "search/criteria.h"

namespace search {
namespace {

TEST(Criteria, DatesAreCompletedToEightCharacters) {
  struct Case {
    const char *Typed, *Low, *High;
  };
  const Case cases[] = {
      {"", "        ", "99999999"},
      {"1850", "18500000", "18509999"},
      {"185006", "18500600", "18500699"},
      {"18500612", "18500612", "18500612"},
      {"1850061299", "18500612", "18500612"},
      {"ab", "ab000000", "ab999999"},
      {" ", " 0000000", " 9999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompleteLowDate(c.Typed), c.Low) << c.Typed;
    EXPECT_EQ(CompleteHighDate(c.Typed), c.High) << c.Typed;
  }
}

TEST(Criteria, NamesAndPlacesAreFoundWithoutRegardToLetterCase) {
  struct Case {
    const char *Criterion, *Text;
    bool Meets;
  };
  const Case cases[] = {
      {"", "", true},
      {"", "Anything", true},
      {"unk", "Unknown", true},
      {"HOLT", "Johann Holtmann", true},
      {"n h", "Johann Holtmann", true},
      {"P, Q", "P, Q, R", true},
      {"Holtmann ", "Johann Holtmann", false},
      {"x", "", false},
      // The letters of code page 437 with both cases are found in either.
      {"SCHR\x99" "DER", "Hans Schr\x94" "der", true},
      {"z\x81rich", "Z\x9aRICH", true},
      {"\x82", "REN\x90", true},
      {"\x87" "a\x91\xa4", "\x80" "A\x92\xa5", true},
      // An accent is no letter case, and letters of one case stay as
      // they are.
      {"MULLER", "M\x81ller", false},
      {"M\x9aLLER", "Muller", false},
      {"\x83", "A", false},
      {"\xe1", "SS", false},
  };
  // One room for the folded texts, as in a scan: no text leaves
  // anything behind for the next.
  std::string scratch = "LEFT OVER: X";
  for (const Case& c : cases) EXPECT_EQ(Criterion(c.Criterion).Meets(c.Text, scratch), c.Meets) << c.Criterion;
}

}  // namespace
}  // namespace search
