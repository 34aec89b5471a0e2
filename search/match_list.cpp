#include "search/match_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace search {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

std::string_view Keep(MatchList& list, std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > list.FreeSize) {
    std::size_t size = std::max(kBlockSize, text.size());
    list.Blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    list.FreeSpace = list.Blocks.back().get();
    list.FreeSize = size;
  }
  char* at = list.FreeSpace;
  std::memcpy(at, text.data(), text.size());
  list.FreeSpace += text.size();
  list.FreeSize -= text.size();
  return std::string_view(at, text.size());
}

// The 8 characters of a key, the first the most significant, so that
// numbers compare as the texts do.
std::uint64_t PackedKey(std::string_view key) {
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < 8; ++i) packed = packed << 8 | (i < key.size() ? static_cast<std::uint8_t>(key[i]) : 0);
  return packed;
}

}  // namespace

// Appending, and one sort by key and position before the report when a
// node came out of order, keeps the order and the tie rule without walking
// the nodes for every match.
void InsertMatch(MatchList& list, const MatchNode& node) {
  if (!list.Nodes.empty() && node.DateKey < list.Nodes.back().DateKey) list.InOrder = false;
  list.Nodes.push_back(MatchNode{Keep(list, node.Heading), Keep(list, node.DateKey), Keep(list, node.DateText),
                                 Keep(list, node.HusbandLine), Keep(list, node.WifeLine)});
}

const std::vector<MatchNode>& OrderedMatches(MatchList& list) {
  if (list.InOrder) return list.Nodes;
  // Sorted as (key, position) pairs: the position keeps ties in insertion
  // order.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order(list.Nodes.size());
  for (std::size_t i = 0; i < list.Nodes.size(); ++i) {
    order[i] = {PackedKey(list.Nodes[i].DateKey), static_cast<std::uint32_t>(i)};
  }
  std::sort(order.begin(), order.end());
  // The nodes are put in place by following the cycles of the
  // permutation, so that no second copy of them is made.
  for (std::size_t i = 0; i < order.size(); ++i) {
    MatchNode held = list.Nodes[i];
    std::size_t at = i;
    while (order[at].second != i) {
      std::size_t from = order[at].second;
      list.Nodes[at] = list.Nodes[from];
      order[at].second = static_cast<std::uint32_t>(at);
      at = from;
    }
    list.Nodes[at] = held;
    order[at].second = static_cast<std::uint32_t>(at);
  }
  list.InOrder = true;
  return list.Nodes;
}

}  // namespace search
