#pragma once
// The marriages found, kept in the order of their date keys; marriages of
// one key stay in the order they were found.
#include <memory>
#include <string_view>
#include <vector>

namespace search {

// The texts are views of the list's own storage, which lives as long as
// the list.
struct MatchNode {
  std::string_view Heading;
  std::string_view DateKey;
  std::string_view DateText;
  std::string_view HusbandLine;
  std::string_view WifeLine;
};

struct MatchList {
  std::vector<MatchNode> Nodes;
  // False once a node came with a key below its predecessor's.
  bool InOrder = true;
  // The texts of the nodes, in blocks that never move.
  std::vector<std::unique_ptr<char[]>> Blocks;
  char* FreeSpace = nullptr;
  std::size_t FreeSize = 0;
};

// Copies the node's texts into the list.
void InsertMatch(MatchList& list, const MatchNode& node);
// The nodes in report order: by date key, ties in the order inserted.
const std::vector<MatchNode>& OrderedMatches(MatchList& list);

}  // namespace search
