#pragma once
// The research-data file's 256-byte records and the notes file's 237-byte
// records. Fields are views of the record bytes, filled with blanks on the
// right and never terminated.
#include <array>
#include <cstdint>
#include <string_view>

namespace converter {

constexpr std::size_t kDatRecordSize = 256;
constexpr std::size_t kDocRecordSize = 237;
constexpr std::size_t kNoteLineWidth = 74;

struct FieldSpan {
  std::size_t Offset;
  std::size_t Width;
};

// Whether a field's first character is a blank: such a field counts as
// empty, whatever follows. Every field is at least one character wide.
inline bool StartsBlank(std::string_view field) { return field[0] == ' '; }

struct DatRecord {
  enum FieldIndex {
    kRecordKey, kPersonName, kSex, kRefNumber, kEventWord, kEventDate, kEventPlace,
    kRelations, kRelRef1, kRelRef2, kRelRef3, kRemarks, kFieldCount
  };
  static constexpr std::array<FieldSpan, kFieldCount> kFields = {{
      {0, 19}, {19, 45}, {64, 1}, {65, 6}, {71, 12}, {83, 15},
      {98, 40}, {138, 51}, {189, 6}, {195, 6}, {201, 6}, {207, 49}}};

  std::array<char, kDatRecordSize> Bytes{};

  std::string_view Field(std::size_t index) const {
    return std::string_view(Bytes.data() + kFields[index].Offset, kFields[index].Width);
  }
  // Replaces a field: the text from its first position, blanks after it.
  void SetField(std::size_t index, std::string_view text);

  std::string_view RecordKey() const { return Field(kRecordKey); }
  std::string_view PersonName() const { return Field(kPersonName); }
  std::string_view Sex() const { return Field(kSex); }
  std::string_view RefNumber() const { return Field(kRefNumber); }
  std::string_view EventWord() const { return Field(kEventWord); }
  std::string_view EventDate() const { return Field(kEventDate); }
  std::string_view EventPlace() const { return Field(kEventPlace); }
  std::string_view Relations() const { return Field(kRelations); }
  std::string_view RelRef1() const { return Field(kRelRef1); }
  std::string_view RelRef2() const { return Field(kRelRef2); }
  std::string_view RelRef3() const { return Field(kRelRef3); }
  std::string_view Remarks() const { return Field(kRemarks); }
};

struct DocRecord {
  std::array<char, kDocRecordSize> Bytes{};

  std::string_view DocKey() const { return std::string_view(Bytes.data(), 15); }
  // Note lines 1 to 3.
  std::string_view NoteLine(std::size_t number) const {
    return std::string_view(Bytes.data() + 15 + (number - 1) * kNoteLineWidth, kNoteLineWidth);
  }
};

// The number of data records that the header record announces: the first
// word of its first 15 characters, after leading blanks, as a decimal
// number with an optional sign. Anything else, or a value outside 32 bits,
// gives 0.
std::int64_t ParseRecordCount(const DatRecord& header);

}  // namespace converter
