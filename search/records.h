#pragma once
// The records of a PAF 2.x database as this program reads them. Numbers
// are 16-bit signed, low byte first; fields are views of the record bytes,
// which the records view in turn: each holds exactly its size of bytes, as
// platform::RecordFile::RecordAt gives them, and is valid as long as they
// are.
#include <array>
#include <cstdint>
#include <string_view>

namespace search {

constexpr std::size_t kIndivRecordSize = 92;
constexpr std::size_t kNameRecordSize = 21;
constexpr std::size_t kMarrRecordSize = 28;

inline int Int16At(const char* bytes) {
  auto low = static_cast<std::uint8_t>(bytes[0]);
  auto high = static_cast<std::uint8_t>(bytes[1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

struct IndivRecord {
  static constexpr std::size_t kMarriageLinkAt = 76;

  std::string_view Bytes;

  int SurnameLink() const { return Int16At(&Bytes[0]); }
  int GivenLink1() const { return Int16At(&Bytes[2]); }
  int GivenLink2() const { return Int16At(&Bytes[4]); }
  int GivenLink3() const { return Int16At(&Bytes[6]); }
  int TitleLink() const { return Int16At(&Bytes[8]); }
  int MarriageLink() const { return Int16At(&Bytes[kMarriageLinkAt]); }
};

struct NameRecord {
  std::string_view Bytes;

  // The 19 bytes that hold one piece, up to its end.
  std::string_view NameText() const { return Bytes.substr(2, kNameRecordSize - 2); }
};

struct MarrRecord {
  std::string_view Bytes;

  int HusbandRin() const { return Int16At(&Bytes[0]); }
  int WifeRin() const { return Int16At(&Bytes[2]); }
  std::string_view MarriageDate() const { return Bytes.substr(6, 4); }
  std::array<int, 4> PlaceLinks() const {
    return {Int16At(&Bytes[10]), Int16At(&Bytes[12]), Int16At(&Bytes[14]), Int16At(&Bytes[16])};
  }
};

}  // namespace search
