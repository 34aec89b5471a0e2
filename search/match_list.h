#pragma once
// The marriages found, kept in the order of their date keys; marriages of
// one key stay in the order they were found.
#include <string>
#include <vector>

namespace search {

struct MatchNode {
  std::string Heading;
  std::string DateKey;
  std::string DateText;
  std::string HusbandLine;
  std::string WifeLine;
};

struct MatchList {
  std::vector<MatchNode> Nodes;
  // False once a node came with a key below its predecessor's.
  bool InOrder = true;
};

void InsertMatch(MatchList& list, MatchNode node);
// The nodes in report order: by date key, ties in the order inserted.
const std::vector<MatchNode>& OrderedMatches(MatchList& list);

}  // namespace search
