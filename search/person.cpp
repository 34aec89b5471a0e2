#include "search/person.h"

#include <algorithm>
#include <string>

#include "search/marriage_date.h"

namespace search {

std::string_view PieceText(std::string_view nameText) {
  auto end = std::find_if(nameText.begin(), nameText.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 32; });
  std::size_t length = std::min(static_cast<std::size_t>(end - nameText.begin()), kPieceCapacity);
  return nameText.substr(0, length);
}

NamePiece ReadNamePiece(SearchState& state, int n) {
  if (state.NameFileSize == 0) state.NameFileSize = state.NameFile.RecordCount();
  if (n >= state.NameFileSize) return NamePiece{};
  NameRecord record{state.NameFile.RecordAt(n)};
  return NamePiece(PieceText(record.NameText()));
}

namespace {

NamePiece PieceAt(SearchState& state, int link) { return link > 0 ? ReadNamePiece(state, link) : NamePiece{}; }

// The first piece as it is, even when empty, then every later piece that is
// not empty after the separator.
template <std::size_t Capacity>
BoundedText<Capacity> JoinPieces(std::initializer_list<std::string_view> pieces, std::string_view separator) {
  BoundedText<Capacity> text;
  bool first = true;
  for (std::string_view piece : pieces) {
    if (!first && !piece.empty()) text.Append(separator);
    text.Append(piece);
    first = false;
  }
  return text;
}

}  // namespace

JoinedName JoinNamePieces(std::string_view given1, std::string_view given2, std::string_view given3,
                            std::string_view surname, std::string_view title) {
  auto join = [](std::initializer_list<std::string_view> pieces) { return JoinPieces<kMaxNameWidth>(pieces, " "); };
  // Every form counts one separator between two of its pieces, empty or not.
  std::size_t base = given1.size() + surname.size();
  if (base + given2.size() + given3.size() + title.size() + 4 <= kMaxNameWidth) {
    return join({given1, given2, given3, surname, title});
  }
  if (base + given2.size() + given3.size() + 3 <= kMaxNameWidth) return join({given1, given2, given3, surname});
  if (base + given2.size() + 2 <= kMaxNameWidth) return join({given1, given2, surname});
  return join({given1, surname});
}

JoinedName AssembleName(SearchState& state, const IndivRecord& person) {
  NamePiece surname = PieceAt(state, person.SurnameLink());
  NamePiece given1 = PieceAt(state, person.GivenLink1());
  NamePiece given2 = PieceAt(state, person.GivenLink2());
  NamePiece given3 = PieceAt(state, person.GivenLink3());
  NamePiece title = PieceAt(state, person.TitleLink());
  return JoinNamePieces(given1.View(), given2.View(), given3.View(), surname.View(), title.View());
}

JoinedPlace JoinPlacePieces(const std::array<std::string_view, 4>& pieces) {
  return JoinPieces<kMaxPlaceWidth>({pieces[0], pieces[1], pieces[2], pieces[3]}, ", ");
}

JoinedPlace AssemblePlace(SearchState& state, const MarrRecord& marriage) {
  std::array<int, 4> links = marriage.PlaceLinks();
  std::array<NamePiece, 4> pieces;
  for (std::size_t i = 0; i < links.size(); ++i) pieces[i] = PieceAt(state, links[i]);
  return JoinPlacePieces({pieces[0].View(), pieces[1].View(), pieces[2].View(), pieces[3].View()});
}

namespace {

// The date and place of a marriage record.
void DecodeMarriage(SearchState& state, const MarrRecord& marriage, MarriageTexts& texts) {
  DecodeDate(marriage.MarriageDate(), texts.DateText, texts.DateKey);
  texts.PlaceText = AssemblePlace(state, marriage);
}

}  // namespace

LoadedSpouse LoadSpouse(SearchState& state, int rin, std::int64_t marriageNumber) {
  if (rin == 0) return LoadedSpouse{JoinedName("Unknown"), false};
  IndivRecord person{state.IndivFile.RecordAt(rin)};
  LoadedSpouse loaded{AssembleName(state, person), false};
  if (marriageNumber == 0 || person.MarriageLink() == 0) return loaded;
  // Both spouses read the same record, which gives the same date and place.
  if (marriageNumber != state.DecodedMarriage) {
    MarrRecord marriage{state.MarrFile.RecordAt(marriageNumber)};
    DecodeMarriage(state, marriage, state.DecodedTexts);
    state.DecodedMarriage = marriageNumber;
  }
  loaded.HasMarriage = true;
  return loaded;
}

LoadedPerson LoadPerson(SearchState& state, int rin, std::int64_t marriageNumber) {
  LoadedSpouse spouse = LoadSpouse(state, rin, marriageNumber);
  LoadedPerson loaded{spouse.FullName, std::nullopt};
  if (spouse.HasMarriage) loaded.Marriage = state.DecodedTexts;
  return loaded;
}

}  // namespace search
