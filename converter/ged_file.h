#pragma once
// The GEDCOM file's line writers, its header, and the end of a GEDCOM run:
// the family part appended from the temporary family file and the trailer.
#include <initializer_list>
#include <span>
#include <string_view>

#include "converter/state.h"

namespace converter {

// One line of the GEDCOM file, trailing blanks removed; an empty text
// writes nothing. The line count is shown at (49, 19). The parts of a
// line are written one after the other.
void WriteGedLine(ConverterState& state, std::span<const std::string_view> parts);
inline void WriteGedLine(ConverterState& state, std::initializer_list<std::string_view> parts) {
  WriteGedLine(state, std::span(parts.begin(), parts.size()));
}
inline void WriteGedLine(ConverterState& state, std::string_view text) { WriteGedLine(state, {text}); }
// One line of the temporary family file.
void WriteFamLine(ConverterState& state, std::span<const std::string_view> parts);
inline void WriteFamLine(ConverterState& state, std::initializer_list<std::string_view> parts) {
  WriteFamLine(state, std::span(parts.begin(), parts.size()));
}
inline void WriteFamLine(ConverterState& state, std::string_view text) { WriteFamLine(state, {text}); }
// Closes the temporary family file and erases it, whatever it held.
void DiscardFamFile(ConverterState& state);
void WriteGedHeader(ConverterState& state);
void FinishGedFile(ConverterState& state);

}  // namespace converter
