// The criteria as the query compares them.
#include <gtest/gtest.h>

#include "search/query.h"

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
      // Only a to z are letters.
      {"\x82", "\x90", false},
      {"\x82", "Ren\x82", true},
  };
  // One room for the upper-case texts, as in a scan: no text leaves
  // anything behind for the next.
  std::string scratch = "LEFT OVER: X";
  for (const Case& c : cases) EXPECT_EQ(Criterion(c.Criterion).Meets(c.Text, scratch), c.Meets) << c.Criterion;
}

}  // namespace
}  // namespace search
