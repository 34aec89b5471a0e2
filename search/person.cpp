#include "search/person.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "search/marriage_date.h"

namespace search {

namespace {

// Where the first byte below 32 stands among the 8 bytes of a word taken in
// memory order, or 8 for none. Every piece of every name is measured, so
// the eight are tested at once: a byte is below 32 when its top three bits
// are clear, and the lowest such byte of the masked word is the lowest whose
// subtraction borrows into its own top bit.
std::size_t FirstControlByte(const char* bytes) {
  // Memory order, the first byte lowest, whatever the machine's order.
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, bytes, sizeof word);
  } else {
    for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<std::uint8_t>(bytes[i]);
  }
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kTopBits = 0x8080808080808080u;
  std::uint64_t masked = word & 0xE0E0E0E0E0E0E0E0u;
  std::uint64_t below32 = (masked - kOnes) & ~masked & kTopBits;
  return below32 == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(below32)) / 8;
}

// The size of the piece that starts a room of at least 17 bytes.
std::size_t PieceSizeInRoom(const char* bytes) {
  static_assert(kPieceCapacity == 8 + 8 + 1, "two words and a byte");
  std::size_t first = FirstControlByte(bytes);
  if (first < 8) return first;
  std::size_t second = FirstControlByte(bytes + 8);
  if (second < 8) return 8 + second;
  return static_cast<unsigned char>(bytes[16]) < 32 ? 16 : kPieceCapacity;
}

}  // namespace

std::string_view PieceText(std::string_view nameText) {
  if (nameText.size() >= kPieceCapacity) return nameText.substr(0, PieceSizeInRoom(nameText.data()));
  std::size_t length = 0;
  while (length < nameText.size() && static_cast<unsigned char>(nameText[length]) >= 32) ++length;
  return nameText.substr(0, length);
}

NamePiece ReadNamePiece(SearchState& state, int n) {
  if (state.NameFileSize == 0) state.NameFileSize = state.NameFile.RecordCount();
  if (n >= state.NameFileSize) return NamePiece{};
  std::string_view text = NameRecord{state.NameFile.RecordAt(n)}.NameText();
  if (text.size() < kPieceCapacity) return NamePiece(PieceText(text));
  // The piece's whole room is copied; its size ends it.
  NamePiece piece;
  std::memcpy(piece.Text.data(), text.data(), kPieceCapacity);
  piece.Size = PieceSizeInRoom(text.data());
  return piece;
}

namespace {

NamePiece PieceAt(SearchState& state, int link) { return link > 0 ? ReadNamePiece(state, link) : NamePiece{}; }

std::size_t SizeOf(const NamePiece& piece) { return piece.Size; }

// Joins name pieces read from the database with a copy of each piece's
// whole room: the buffer has a piece's room past the capacity for it. What does not fit
// the capacity is left out, as BoundedText leaves it.
template <std::size_t Capacity>
class PieceJoiner {
 public:
  void Append(const NamePiece& piece) {
    std::memcpy(buffer_.data() + size_, piece.Text.data(), kPieceCapacity);
    size_ = std::min(size_ + piece.Size, Capacity);
  }
  void Append(std::string_view separator) {
    for (char c : separator) {
      if (size_ < Capacity) buffer_[size_++] = c;
    }
  }
  BoundedText<Capacity> Joined() const {
    BoundedText<Capacity> text;
    std::memcpy(text.Text.data(), buffer_.data(), Capacity);
    text.Size = size_;
    return text;
  }

 private:
  std::array<char, Capacity + kPieceCapacity> buffer_{};
  std::size_t size_ = 0;
};

// The first piece as it is, even when empty, then every later piece that is
// not empty after the separator.
template <typename Joined, typename Piece>
void JoinPieces(Joined& joined, std::initializer_list<const Piece*> pieces, std::string_view separator) {
  bool first = true;
  for (const Piece* piece : pieces) {
    if (!first && SizeOf(*piece) > 0) joined.Append(separator);
    joined.Append(*piece);
    first = false;
  }
}

// The longest of the four name forms that fits 39 characters.
template <typename Joined, typename Piece>
void JoinName(Joined& joined, const Piece& given1, const Piece& given2, const Piece& given3, const Piece& surname,
              const Piece& title) {
  auto join = [&](std::initializer_list<const Piece*> pieces) { JoinPieces(joined, pieces, " "); };
  // Every form counts one separator between two of its pieces, empty or not.
  std::size_t base = SizeOf(given1) + SizeOf(surname);
  std::size_t given = SizeOf(given2) + SizeOf(given3);
  if (base + given + SizeOf(title) + 4 <= kMaxNameWidth) {
    join({&given1, &given2, &given3, &surname, &title});
  } else if (base + given + 3 <= kMaxNameWidth) {
    join({&given1, &given2, &given3, &surname});
  } else if (base + SizeOf(given2) + 2 <= kMaxNameWidth) {
    join({&given1, &given2, &surname});
  } else {
    join({&given1, &surname});
  }
}

template <typename Joined, typename Piece>
void JoinPlace(Joined& joined, const std::array<Piece, 4>& pieces) {
  JoinPieces(joined, {&pieces[0], &pieces[1], &pieces[2], &pieces[3]}, ", ");
}

}  // namespace

JoinedName AssembleName(SearchState& state, const IndivRecord& person) {
  NamePiece surname = PieceAt(state, person.SurnameLink());
  NamePiece given1 = PieceAt(state, person.GivenLink1());
  NamePiece given2 = PieceAt(state, person.GivenLink2());
  NamePiece given3 = PieceAt(state, person.GivenLink3());
  NamePiece title = PieceAt(state, person.TitleLink());
  PieceJoiner<kMaxNameWidth> name;
  JoinName(name, given1, given2, given3, surname, title);
  return name.Joined();
}

JoinedPlace AssemblePlace(SearchState& state, const MarrRecord& marriage) {
  std::array<int, 4> links = marriage.PlaceLinks();
  std::array<NamePiece, 4> pieces;
  for (std::size_t i = 0; i < links.size(); ++i) pieces[i] = PieceAt(state, links[i]);
  PieceJoiner<kMaxPlaceWidth> place;
  JoinPlace(place, pieces);
  return place.Joined();
}

namespace {

// The date and place of a marriage record.
void DecodeMarriage(SearchState& state, const MarrRecord& marriage, MarriageTexts& texts) {
  DecodeDate(marriage.MarriageDate(), texts.DateText, texts.DateKey);
  texts.PlaceText = AssemblePlace(state, marriage);
}

}  // namespace

LoadedPerson LoadPerson(SearchState& state, int rin, std::int64_t marriageNumber) {
  if (rin == 0) return LoadedPerson{JoinedName("Unknown"), false};
  IndivRecord person{state.IndivFile.RecordAt(rin)};
  LoadedPerson loaded{AssembleName(state, person), false};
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

}  // namespace search
