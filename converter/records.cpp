#include "converter/records.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/text.h"

namespace converter {

void DatRecord::SetField(std::size_t index, std::string_view text) {
  char* field = Bytes.data() + kFields[index].Offset;
  std::size_t width = kFields[index].Width;
  std::size_t length = std::min(width, text.size());
  // The text may be a view of this very field.
  std::memmove(field, text.data(), length);
  std::fill(field + length, field + width, ' ');
}

std::int64_t ParseRecordCount(const DatRecord& header) {
  std::string text = common::TrimLeading(header.RecordKey().substr(0, 15));
  // A number right-aligned in the 15 characters has no blank after it; it
  // is the whole text then.
  text = text.substr(0, text.find(' '));
  std::size_t pos = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    pos = 1;
  }
  if (pos == text.size()) return 0;
  std::int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return 0;
    value = value * 10 + (text[pos] - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) return 0;
  return value;
}

}  // namespace converter
