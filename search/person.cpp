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

std::string ReadNamePiece(SearchState& state, int n) {
  if (state.NameFileSize == 0) state.NameFileSize = state.NameFile.RecordCount();
  if (n >= state.NameFileSize) return {};
  state.NameFile.ReadAt(n, state.NamePiece.Bytes.data());
  return std::string(PieceText(state.NamePiece.NameText()));
}

namespace {

std::string PieceAt(SearchState& state, int link) { return link > 0 ? ReadNamePiece(state, link) : std::string(); }

// The first piece as it is, even when empty, then every later piece that is
// not empty after the separator.
std::string JoinPieces(std::initializer_list<std::string_view> pieces, std::string_view separator) {
  std::string text;
  bool first = true;
  for (std::string_view piece : pieces) {
    if (!first && !piece.empty()) text.append(separator);
    text.append(piece);
    first = false;
  }
  return text;
}

}  // namespace

std::string JoinNamePieces(std::string_view given1, std::string_view given2, std::string_view given3,
                           std::string_view surname, std::string_view title) {
  // Every form counts one separator between two of its pieces, empty or not.
  std::size_t base = given1.size() + surname.size();
  if (base + given2.size() + given3.size() + title.size() + 4 <= kMaxNameWidth) {
    return JoinPieces({given1, given2, given3, surname, title}, " ");
  }
  if (base + given2.size() + given3.size() + 3 <= kMaxNameWidth) {
    return JoinPieces({given1, given2, given3, surname}, " ");
  }
  if (base + given2.size() + 2 <= kMaxNameWidth) return JoinPieces({given1, given2, surname}, " ");
  return JoinPieces({given1, surname}, " ");
}

std::string AssembleName(SearchState& state, const IndivRecord& person) {
  std::string surname = PieceAt(state, person.SurnameLink());
  std::string given1 = PieceAt(state, person.GivenLink1());
  std::string given2 = PieceAt(state, person.GivenLink2());
  std::string given3 = PieceAt(state, person.GivenLink3());
  std::string title = PieceAt(state, person.TitleLink());
  return JoinNamePieces(given1, given2, given3, surname, title);
}

std::string JoinPlacePieces(const std::array<std::string, 4>& pieces) {
  return JoinPieces({pieces[0], pieces[1], pieces[2], pieces[3]}, ", ");
}

std::string AssemblePlace(SearchState& state, const MarrRecord& marriage) {
  std::array<int, 4> links = marriage.PlaceLinks();
  std::array<std::string, 4> pieces;
  for (std::size_t i = 0; i < links.size(); ++i) pieces[i] = PieceAt(state, links[i]);
  return JoinPlacePieces(pieces);
}

void LoadPerson(SearchState& state, int rin, std::int64_t marriageNumber) {
  if (rin == 0) {
    state.FullName = "Unknown";
    return;
  }
  state.IndivFile.ReadAt(rin, state.Person.Bytes.data());
  state.FullName = AssembleName(state, state.Person);
  if (marriageNumber == 0 || state.Person.MarriageLink() == 0) return;
  state.MarrFile.ReadAt(marriageNumber, state.Marriage.Bytes.data());
  DecodedDate date = DecodeDate(state.Marriage.MarriageDate());
  state.DateText = std::move(date.Text);
  state.DateKey = std::move(date.Key);
  state.PlaceText = AssemblePlace(state, state.Marriage);
}

}  // namespace search
