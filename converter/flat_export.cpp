#include "converter/flat_export.h"

#include <string>

#include "common/text.h"

namespace converter {

void WriteAsciiLine(ConverterState& state) {
  state.FlatFile.WriteLine(std::string_view(state.Record.Bytes.data(), state.Record.Bytes.size()));
}

void WriteDelimitedLine(ConverterState& state) {
  std::string line;
  for (std::size_t field = 0; field < DatRecord::kFieldCount; ++field) {
    if (field > 0) line += ',';
    line += '"';
    // A quote inside a field is doubled, so that every line splits into
    // exactly twelve fields.
    for (char c : common::TrimTrailing(state.Record.Field(field))) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  state.FlatFile.WriteLine(line);
}

}  // namespace converter
