#pragma once
// Names, dates and places of the database as the query tests them and the
// report shows them.
#include <array>
#include <cstdint>
#include <optional>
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
JoinedName JoinNamePieces(std::string_view given1, std::string_view given2, std::string_view given3,
                            std::string_view surname, std::string_view title);
JoinedName AssembleName(SearchState& state, const IndivRecord& person);

// The first piece, then ", " and each further piece that is not empty.
JoinedPlace JoinPlacePieces(const std::array<std::string_view, 4>& pieces);
JoinedPlace AssemblePlace(SearchState& state, const MarrRecord& marriage);

struct LoadedPerson {
  JoinedName FullName;
  // The date and place of the given marriage, when the person is linked to
  // a marriage at all.
  std::optional<MarriageTexts> Marriage;
};

// The person of RIN rin ("Unknown" for RIN 0), with the date and place of
// marriage number marriageNumber (0: none).
LoadedPerson LoadPerson(SearchState& state, int rin, std::int64_t marriageNumber);

// What the scan takes of a spouse: LoadPerson's, the date and place left in
// the state, which both spouses of a marriage share.
struct LoadedSpouse {
  JoinedName FullName;
  // Whether state.DecodedTexts hold the date and place of the marriage.
  bool HasMarriage = false;
};
LoadedSpouse LoadSpouse(SearchState& state, int rin, std::int64_t marriageNumber);

}  // namespace search
