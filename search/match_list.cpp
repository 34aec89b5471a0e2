#include "search/match_list.h"

#include <algorithm>

namespace search {

// Appending, and one stable sort before the report when a node came out of
// order, keeps the order and the tie rule without walking the nodes for
// every match.
void InsertMatch(MatchList& list, MatchNode node) {
  if (!list.Nodes.empty() && node.DateKey < list.Nodes.back().DateKey) list.InOrder = false;
  list.Nodes.push_back(std::move(node));
}

const std::vector<MatchNode>& OrderedMatches(MatchList& list) {
  if (!list.InOrder) {
    std::stable_sort(list.Nodes.begin(), list.Nodes.end(),
                     [](const MatchNode& a, const MatchNode& b) { return a.DateKey < b.DateKey; });
    list.InOrder = true;
  }
  return list.Nodes;
}

}  // namespace search
