#pragma once
// The marriages found, kept in the order of their date keys; marriages of
// one key stay in the order they were found. Each is kept as the report's
// three lines, put together once when it is found, so that paper and the
// disk file take it in one piece.
#include <cstdint>
#include <memory>
#include <ranges>
#include <string_view>
#include <vector>

#include "platform/large_memory.h"

#include "search/bounded_text.h"
#include "search/marriage_texts.h"

namespace search {

// One entry of the report. The texts are views of the list's own storage,
// which lives as long as the list.
struct MatchNode {
  std::string_view Heading;
  // kDateKeyWidth characters.
  std::string_view DateKey;
  std::string_view DateText;
  std::string_view HusbandLine;
  std::string_view WifeLine;
  // The entry's three lines as paper and the disk file show them, their
  // line ends included: "| " and each spouse's line, then the arrow, the
  // heading, " - " and the date.
  std::string_view Lines{};
};

// A marriage as the scan found it, its texts still those of the names and
// of the marriage.
struct FoundMarriage {
  std::int64_t Number;
  const MarriageTexts& Texts;
  const JoinedName& HusbandName;
  int HusbandRin;
  const JoinedName& WifeName;
  int WifeRin;
};

// Where an entry's texts are kept, and their sizes, from which its views
// follow.
struct StoredMatch {
  // The date key, then the entry's lines.
  const char* Text = nullptr;
  std::uint16_t HusbandSize = 0;
  std::uint16_t WifeSize = 0;
  std::uint16_t HeadingSize = 0;
  std::uint16_t DateSize = 0;
};

// The views of a stored entry.
struct NodeOfStored {
  MatchNode operator()(const StoredMatch& stored) const;
};

struct MatchList {
  std::vector<StoredMatch> Entries;
  // The texts of the entries, in blocks that never move.
  std::vector<std::vector<char, platform::LargeAllocator<char>>> Blocks;
  char* FreeSpace = nullptr;
  std::size_t FreeSize = 0;
};

using MatchNodes = std::ranges::transform_view<std::ranges::ref_view<const std::vector<StoredMatch>>, NodeOfStored>;

// A spouse's line "name (RIN)" in its two parts.
struct SpouseParts {
  std::string_view Name;
  std::string_view Rin;
};
SpouseParts PartsOfSpouseLine(std::string_view line);
// A heading "(MRIN) place" in its two parts.
struct HeadingParts {
  std::string_view Mrin;
  std::string_view Place;
};
HeadingParts PartsOfHeading(std::string_view heading);

// The entry of a heading "(MRIN) place" (at most 80 characters), the date
// and the spouses' lines "name (RIN)", written straight into the list.
void InsertMatch(MatchList& list, const FoundMarriage& found);
// The entries in report order: by date key, ties in the order inserted.
MatchNodes OrderedMatches(MatchList& list);
// Asks for the texts of entry index of that order (if there is one) ahead
// of their use: the entries lie in the order they were found.
void PrefetchMatch(const MatchList& list, std::size_t index);

}  // namespace search
