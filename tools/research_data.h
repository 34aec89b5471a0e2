/*
 * Turns plain strings into fixed-size record images padded with blanks. DatFile joins a header and
 * its data records, all built through DatBytes, with no separator between them. DocBytes lays out
 * one notes record directly by offset.
 */
#pragma once
// Builds research-data and notes records field by field, for the sample
// files and the tests.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "converter/records.h"

namespace tools {

struct DatFields {
  std::string RecordKey, PersonName, Sex, RefNumber, EventWord, EventDate, EventPlace,
      Relations, RelRef1, RelRef2, RelRef3, Remarks;
};

inline std::string DatBytes(const DatFields& f) {
  converter::DatRecord record;
  record.Bytes.fill(' ');
  // Position here is the index given to SetField, so the order must follow DatRecord's fields,
  // with at least kFieldCount entries.
  const std::string* values[] = {&f.RecordKey, &f.PersonName, &f.Sex,     &f.RefNumber,
                                 &f.EventWord, &f.EventDate,  &f.EventPlace, &f.Relations,
                                 &f.RelRef1,   &f.RelRef2,    &f.RelRef3, &f.Remarks};
  for (std::size_t i = 0; i < converter::DatRecord::kFieldCount; ++i) record.SetField(i, *values[i]);
  return std::string(record.Bytes.data(), record.Bytes.size());
}

// The header record: the count text in the first characters, blanks after.
inline std::string HeaderBytes(std::string_view countText) {
  DatFields header;
  // The count travels in field 0; the other fields stay empty strings.
  header.RecordKey = std::string(countText);
  return DatBytes(header);
}

inline std::string DatFile(std::string_view countText, const std::vector<DatFields>& records) {
  std::string bytes = HeaderBytes(countText);
  for (const DatFields& record : records) bytes += DatBytes(record);
  return bytes;
}

inline std::string DocBytes(std::string_view key, std::string_view line1, std::string_view line2 = {},
                            std::string_view line3 = {}) {
  std::string bytes(converter::kDocRecordSize, ' ');
  auto place = [&](std::size_t offset, std::size_t width, std::string_view text) {
    // Longer text is cut and shorter text leaves the blanks standing: a 20-character key at width
    // 15 loses its last 5.
    std::copy_n(text.data(), std::min(width, text.size()), bytes.begin() + static_cast<long>(offset));
  };
  place(0, 15, key);
  place(15, converter::kNoteLineWidth, line1);
  place(15 + converter::kNoteLineWidth, converter::kNoteLineWidth, line2);
  // The third line ends at 15 + 3 * kNoteLineWidth, which kDocRecordSize must cover.
  place(15 + 2 * converter::kNoteLineWidth, converter::kNoteLineWidth, line3);
  return bytes;
}

}  // namespace tools
