/*
 * Checks the fixed layout of a 256-byte record and the reading of the record count from the
 * header. The first test fills a record with known letters and reads each field back; the second
 * puts number texts at the start of a header and compares the parsed counts, where text that is no
 * valid 32-bit number counts as 0.
 */
#include "converter/records.h"

#include <gtest/gtest.h>

#include "tools/research_data.h"

namespace {

using converter::DatRecord;

// The text must hold at least 256 bytes, because the copy takes the record's full size whatever
// the length of the text.
DatRecord FromBytes(const std::string& bytes) {
  DatRecord record;
  std::copy_n(bytes.data(), record.Bytes.size(), record.Bytes.data());
  return record;
}

TEST(DatRecord, FieldsLieAtTheirOffsetsAndWidths) {
  std::string bytes;
  for (std::size_t i = 0; i < DatRecord::kFieldCount; ++i) {
    // Each field gets a letter of its own, a to l, so an offset or width wrong by one brings in a
    // neighbour's letter.
    bytes += std::string(DatRecord::kFields[i].Width, static_cast<char>('a' + i));
  }
  ASSERT_EQ(bytes.size(), 256u);
  DatRecord record = FromBytes(bytes);
  EXPECT_EQ(record.RecordKey(), std::string(19, 'a'));
  EXPECT_EQ(record.PersonName(), std::string(45, 'b'));
  EXPECT_EQ(record.Sex(), "c");
  EXPECT_EQ(record.RefNumber(), std::string(6, 'd'));
  EXPECT_EQ(record.EventWord(), std::string(12, 'e'));
  EXPECT_EQ(record.EventDate(), std::string(15, 'f'));
  EXPECT_EQ(record.EventPlace(), std::string(40, 'g'));
  EXPECT_EQ(record.Relations(), std::string(51, 'h'));
  EXPECT_EQ(record.RelRef1(), std::string(6, 'i'));
  EXPECT_EQ(record.RelRef2(), std::string(6, 'j'));
  EXPECT_EQ(record.RelRef3(), std::string(6, 'k'));
  EXPECT_EQ(record.Remarks(), std::string(49, 'l'));
  // A short value is padded with blanks to the field's 15 characters, and the field behind it
  // stays as it was.
  record.SetField(DatRecord::kEventDate, "1850");
  EXPECT_EQ(record.EventDate(), "1850           ");
  EXPECT_EQ(record.EventPlace(), std::string(40, 'g'));
}

TEST(ParseRecordCount, TheFirstWordOfTheFirstFifteenCharacters) {
  struct Case {
    std::string Key;  // the header's first 19 characters
    std::int64_t Count;
  };
  const Case cases[] = {
      {"25", 25},
      {"   25   ", 25},
      {"25x", 0},
      {"abc", 0},
      {"", 0},
      {"+7 x", 7},
      {"-3", -3},
      {"-", 0},
      {"12 34", 12},
      {"000000000000025", 25},       // no blank left: the whole text
      {"   000000000025x", 25},      // the 16th character is not read
      {"123456789012345678", 0},     // 15 digits are beyond 32 bits
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", -2147483647 - 1},
      {"40000", 40000},
      {"2\t", 0},
  };
  for (const Case& c : cases) {
    DatRecord header = FromBytes(tools::HeaderBytes(c.Key));
    EXPECT_EQ(converter::ParseRecordCount(header), c.Count) << "'" << c.Key << "'";
  }
}

}  // namespace
