// The order of the matches.
#include <gtest/gtest.h>

#include "search/match_list.h"

namespace search {
namespace {

TEST(InsertMatch, OrdersByKeyAndKeepsTiesInInsertionOrder) {
  MatchList list;
  const char* keys[] = {"18500612", "00000000", "18500612", " 9991231", "17000101", "00000000", "18500612"};
  int mrin = 0;
  for (const char* key : keys) {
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
    std::snprintf(key, sizeof key, "%08d", 20000 - i / 2);
    std::string heading = std::to_string(i);
    InsertMatch(list, MatchNode{heading, key, "", "", ""});
  }
  const auto& nodes = OrderedMatches(list);
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    ASSERT_LE(nodes[i - 1].DateKey, nodes[i].DateKey);
    if (nodes[i - 1].DateKey == nodes[i].DateKey) {
      ASSERT_LT(std::stoi(std::string(nodes[i - 1].Heading)), std::stoi(std::string(nodes[i].Heading)));
    }
  }
}

}  // namespace
}  // namespace search
