#include "search/person.h"

#include <algorithm>

#include "search/marriage_date.h"

namespace search {

std::string_view PieceText(std::string_view nameText) {
  auto end = std::find_if(nameText.begin(), nameText.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 32; });
  std::size_t length = std::min(static_cast<std::size_t>(end - nameText.begin()), kPieceCapacity);
  return nameText.substr(0, length);
}

NamePiece ReadNamePiece(SearchState& state, int n) {
  NamePiece piece;
  if (state.NameFileSize == 0) state.NameFileSize = state.NameFile.RecordCount();
  if (n >= state.NameFileSize) return piece;
  state.NameFile.ReadAt(n, state.NameBuffer.Bytes.data());
  std::string_view text = PieceText(state.NameBuffer.NameText());
  std::copy(text.begin(), text.end(), piece.Text.begin());
  piece.Size = text.size();
  return piece;
}

namespace {

NamePiece PieceAt(SearchState& state, int link) { return link > 0 ? ReadNamePiece(state, link) : NamePiece{}; }

// The first piece as it is, even when empty, then every later piece that is
// not empty after the separator.
void JoinPieces(std::initializer_list<std::string_view> pieces, std::string_view separator, std::string& text) {
  text.clear();
  bool first = true;
  for (std::string_view piece : pieces) {
    if (!first && !piece.empty()) text.append(separator);
    text.append(piece);
    first = false;
  }
}

}  // namespace

void JoinNamePieces(std::string_view given1, std::string_view given2, std::string_view given3,
                    std::string_view surname, std::string_view title, std::string& fullName) {
  // Every form counts one separator between two of its pieces, empty or not.
  std::size_t base = given1.size() + surname.size();
  if (base + given2.size() + given3.size() + title.size() + 4 <= kMaxNameWidth) {
    JoinPieces({given1, given2, given3, surname, title}, " ", fullName);
  } else if (base + given2.size() + given3.size() + 3 <= kMaxNameWidth) {
    JoinPieces({given1, given2, given3, surname}, " ", fullName);
  } else if (base + given2.size() + 2 <= kMaxNameWidth) {
    JoinPieces({given1, given2, surname}, " ", fullName);
  } else {
    JoinPieces({given1, surname}, " ", fullName);
  }
}

void AssembleName(SearchState& state, const IndivRecord& person) {
  NamePiece surname = PieceAt(state, person.SurnameLink());
  NamePiece given1 = PieceAt(state, person.GivenLink1());
  NamePiece given2 = PieceAt(state, person.GivenLink2());
  NamePiece given3 = PieceAt(state, person.GivenLink3());
  NamePiece title = PieceAt(state, person.TitleLink());
  JoinNamePieces(given1.View(), given2.View(), given3.View(), surname.View(), title.View(), state.FullName);
}

void JoinPlacePieces(const std::array<std::string_view, 4>& pieces, std::string& placeText) {
  JoinPieces({pieces[0], pieces[1], pieces[2], pieces[3]}, ", ", placeText);
}

void AssemblePlace(SearchState& state, const MarrRecord& marriage) {
  std::array<int, 4> links = marriage.PlaceLinks();
  std::array<NamePiece, 4> pieces;
  for (std::size_t i = 0; i < links.size(); ++i) pieces[i] = PieceAt(state, links[i]);
  JoinPlacePieces({pieces[0].View(), pieces[1].View(), pieces[2].View(), pieces[3].View()}, state.PlaceText);
}

void LoadPerson(SearchState& state, int rin, std::int64_t marriageNumber) {
  if (rin == 0) {
    state.FullName = "Unknown";
    return;
  }
  state.IndivFile.ReadAt(rin, state.Person.Bytes.data());
  AssembleName(state, state.Person);
  if (marriageNumber == 0 || state.Person.MarriageLink() == 0) return;
  // Both spouses read the same record, which gives the same date and place.
  if (marriageNumber == state.DecodedMarriage) return;
  state.MarrFile.ReadAt(marriageNumber, state.Marriage.Bytes.data());
  DecodeDate(state.Marriage.MarriageDate(), state.DateText, state.DateKey);
  AssemblePlace(state, state.Marriage);
  state.DecodedMarriage = marriageNumber;
}

}  // namespace search
