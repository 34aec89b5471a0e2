#pragma once
// Names, dates and places of the database as the query tests them and the
// report shows them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/state.h"

namespace search {

constexpr std::size_t kPieceCapacity = 17;
constexpr std::size_t kMaxNameWidth = 39;

struct NamePiece {
  std::array<char, kPieceCapacity> Text{};
  std::size_t Size = 0;
  std::string_view View() const { return std::string_view(Text.data(), Size); }
};

// The piece of one NAME2.DAT record: up to its first byte below 32, at most
// 17 characters.
std::string_view PieceText(std::string_view nameText);
// The piece of record n (n > 0); empty for a record past the file's end.
NamePiece ReadNamePiece(SearchState& state, int n);

// The longest of the four name forms that fits 39 characters.
void JoinNamePieces(std::string_view given1, std::string_view given2, std::string_view given3,
                    std::string_view surname, std::string_view title, std::string& fullName);
void AssembleName(SearchState& state, const IndivRecord& person);

// The first piece, then ", " and each further piece that is not empty.
void JoinPlacePieces(const std::array<std::string_view, 4>& pieces, std::string& placeText);
void AssemblePlace(SearchState& state, const MarrRecord& marriage);

// Sets FullName; and DateText, DateKey and PlaceText when the person is a
// spouse of the given marriage (number 0: none).
void LoadPerson(SearchState& state, int rin, std::int64_t marriageNumber);

}  // namespace search
