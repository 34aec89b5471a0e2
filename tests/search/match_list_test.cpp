// The order of the matches, and the report lines that they are kept as.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "search/match_list.h"

namespace search {
namespace {

// The marriage numbered number, of the date key key, found with no names.
void InsertDated(MatchList& list, std::int64_t number, std::string_view key) {
  MarriageTexts texts;
  texts.DateKey = BoundedText<kDateKeyWidth>(key);
  const JoinedName nobody("");
  InsertMatch(list, FoundMarriage{number, texts, nobody, 0, nobody, 0});
}

// "(number) key" of each entry, in report order.
std::vector<std::string> NumbersAndKeys(MatchList& list) {
  std::vector<std::string> order;
  for (const MatchNode& node : OrderedMatches(list)) {
    order.push_back(std::string(node.Heading) + std::string(node.DateKey));
  }
  return order;
}

TEST(InsertMatch, OrdersByKeyAndKeepsTiesInInsertionOrder) {
  MatchList list;
  const char* keys[] = {"18500612", "00000000", "18500612", "18500611", "17000101", "00000000", "18500612", "18500601"};
  std::int64_t number = 0;
  for (const char* key : keys) InsertDated(list, ++number, key);
  EXPECT_EQ(NumbersAndKeys(list),
            (std::vector<std::string>{"(2) 00000000", "(6) 00000000", "(5) 17000101", "(8) 18500601", "(4) 18500611",
                                      "(1) 18500612", "(3) 18500612", "(7) 18500612"}));
}

TEST(InsertMatch, LargeListsInReverseOrderStayStable) {
  MatchList list;
  for (int i = 0; i < 20000; ++i) {
    char key[9];
    std::snprintf(key, sizeof key, "%08d", 20000 - i / 2);
    InsertDated(list, i, key);
  }
  // Key 10001 holds marriages 19998 and 19999, key 10002 19996 and 19997, ...
  std::vector<std::string> expected;
  for (int j = 0; j < 20000; ++j) {
    int number = j % 2 == 0 ? 19998 - j : 20000 - j;
    expected.push_back("(" + std::to_string(number) + ") 000" + std::to_string(10001 + j / 2));
  }
  EXPECT_EQ(NumbersAndKeys(list), expected);
}

TEST(InsertMatch, AFoundMarriageIsKeptAsTheReportsLinesWithItsViewsInThem) {
  MatchList list;
  MarriageTexts dated;
  dated.DateText = BoundedText<kMaxDateWidth>(std::string_view("Abt 1872"));
  dated.DateKey = BoundedText<kDateKeyWidth>(std::string_view("18720000"));
  dated.PlaceText = JoinedPlace(std::string(kMaxPlaceWidth, 'P'));
  const MarriageTexts undated{};
  const JoinedName anna("Anna Holtmann"), unknown("Unknown");
  InsertMatch(list, FoundMarriage{12345, dated, anna, 5, unknown, 0});
  InsertMatch(list, FoundMarriage{7, undated, unknown, 0, anna, 32767});
  // The two iterators come from separate calls, so OrderedMatches must give the same stored
  // sequence both times, not a fresh copy.
  std::vector<MatchNode> nodes(OrderedMatches(list).begin(), OrderedMatches(list).end());
  ASSERT_EQ(nodes.size(), 2u);
  // The undated marriage's key is all zeros, below the other's.
  const std::string arrow(25, '=');
  // With no place and no date the heading is just the number and its blank, followed by the
  // separator, hence two blanks before the dash.
  EXPECT_EQ(nodes[0].Lines, "| Unknown (0)\r\n| Anna Holtmann (32767)\r\n" + arrow + ">(7)  - \r\n");
  EXPECT_EQ(nodes[0].DateKey, "00000000");
  // The heading is cut at 80 characters.
  std::string heading = "(12345) " + std::string(72, 'P');
  // The number with its brackets and blank takes 8 characters, so 72 of the place's letters remain
  // within the 80. The date follows after the cut and is kept whole.
  EXPECT_EQ(nodes[1].Lines, "| Anna Holtmann (5)\r\n| Unknown (0)\r\n" + arrow + ">" + heading + " - Abt 1872\r\n");
  EXPECT_EQ(nodes[1].Heading, heading);
  // The view covers the name and number only, without the bar in front or the line end behind.
  EXPECT_EQ(nodes[1].HusbandLine, "Anna Holtmann (5)");
  EXPECT_EQ(nodes[1].WifeLine, "Unknown (0)");
  EXPECT_EQ(nodes[1].DateText, "Abt 1872");
  EXPECT_EQ(nodes[1].DateKey, "18720000");
}

}  // namespace
}  // namespace search
