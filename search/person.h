#pragma once
// Names, dates and places of the database as the query tests them and the
// report shows them.
#include <cstdint>
#include <string_view>

#include "search/bounded_text.h"
#include "search/marriage_texts.h"
#include "search/state.h"

namespace search {

using NamePiece = BoundedText<kPieceCapacity>;

// The piece of one NAME2.DAT record: up to its first byte below 32, at most
// 17 characters.
std::string_view PieceText(std::string_view nameText);
// The piece of record n (n > 0); empty for a record past the file's end.
NamePiece ReadNamePiece(SearchState& state, int n);

// The longest of the four name forms that fits 39 characters.
JoinedName AssembleName(SearchState& state, const IndivRecord& person);

// The first piece, then ", " and each further piece that is not empty.
JoinedPlace AssemblePlace(SearchState& state, const MarrRecord& marriage);

struct LoadedPerson {
  JoinedName FullName;
  // Whether state.DecodedTexts hold the date and place of the marriage,
  // which both spouses of a marriage share.
  bool HasMarriage = false;
};
// The person of RIN rin ("Unknown" for RIN 0), with the date and place of
// marriage number marriageNumber (0: none) when the person is linked to a
// marriage at all.
LoadedPerson LoadPerson(SearchState& state, int rin, std::int64_t marriageNumber);

}  // namespace search
