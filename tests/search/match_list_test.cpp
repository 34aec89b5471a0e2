// The order of the matches, and the report lines that they are kept as.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/match_list.h"

namespace search {
namespace {

TEST(InsertMatch, OrdersByKeyAndKeepsTiesInInsertionOrder) {
  MatchList list;
  // Keys compare as text. A year below 1000 starts with a blank, which sorts before the digit 0,
  // so 999 comes even before the undated key of zeros.
  const char* keys[] = {"18500612", "00000000", "18500612", " 9991231", "17000101", "00000000", "18500612"};
  int mrin = 0;
  for (const char* key : keys) {
    // This string ends with each pass while the nodes are read after the loop, so the list must
    // keep the text alive itself.
    std::string heading = "(" + std::to_string(++mrin) + ") ";
    InsertMatch(list, MatchNode{heading, key, "", "", ""});
  }
  std::vector<std::string> order;
  for (const MatchNode& node : OrderedMatches(list)) {
    order.push_back(std::string(node.Heading) + std::string(node.DateKey));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"(4)  9991231", "(2) 00000000", "(6) 00000000", "(5) 17000101",
                                             "(1) 18500612", "(3) 18500612", "(7) 18500612"}));
}

TEST(InsertMatch, LargeListsInReverseOrderStayStable) {
  MatchList list;
  for (int i = 0; i < 20000; ++i) {
    char key[9];
    // Each key comes twice and the keys fall: i = 0 and 1 give 00020000, i = 19998 and 19999 give
    // 00010001. The zero padding makes text order the same as number order.
    std::snprintf(key, sizeof key, "%08d", 20000 - i / 2);
    std::string heading = std::to_string(i);
    InsertMatch(list, MatchNode{heading, key, "", "", ""});
  }
  const auto& nodes = OrderedMatches(list);
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    ASSERT_LE(nodes[i - 1].DateKey, nodes[i].DateKey);
    if (nodes[i - 1].DateKey == nodes[i].DateKey) {
      // Within a tie the earlier insertion has the smaller number. The headings are compared as
      // numbers, because as text 10 would come before 9.
      ASSERT_LT(std::stoi(std::string(nodes[i - 1].Heading)), std::stoi(std::string(nodes[i].Heading)));
    }
  }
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
