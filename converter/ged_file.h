#pragma once
// The GEDCOM file's line writers, its header, and the end of a GEDCOM run:
// the family part appended from the temporary family file and the trailer.
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "converter/state.h"

namespace converter {

// One line of the GEDCOM file, trailing blanks removed; an empty text
// writes nothing. The parts of a line are written one after the other, and
// counted for the screen (ShowGedLineCount).
void WriteGedLine(ConverterState& state, std::span<const std::string_view> parts);
inline void WriteGedLine(ConverterState& state, std::initializer_list<std::string_view> parts) {
  WriteGedLine(state, std::span(parts.begin(), parts.size()));
}
inline void WriteGedLine(ConverterState& state, std::string_view text) { WriteGedLine(state, {text}); }

// One line of the temporary family file, trailing blanks removed; a text
// with nothing left writes nothing, as the line read back from the file
// would not be copied.
void WriteFamLine(ConverterState& state, std::span<const std::string_view> parts);
// A family line of a tag and a record field's text, written as the GEDCOM
// file is to get it when it is read back: a CR LF inside the text ends a
// line there, each line so made losing its trailing blanks, and an empty
// piece between two CR LF is not written.
void WriteFamFieldLine(ConverterState& state, std::string_view tag, std::string_view text);
inline void WriteFamLine(ConverterState& state, std::initializer_list<std::string_view> parts) {
  WriteFamLine(state, std::span(parts.begin(), parts.size()));
}
inline void WriteFamLine(ConverterState& state, std::string_view text) { WriteFamLine(state, {text}); }

// Closes the temporary family file and erases it, whatever it held.
void DiscardFamFile(ConverterState& state);
// The header as the run's form has it; a file without a name of its own
// (none given) has no "1 FILE" line.
void WriteGedHeader(ConverterState& state, const std::optional<platform::FileName>& fileName);
void FinishGedFile(ConverterState& state);

}  // namespace converter
