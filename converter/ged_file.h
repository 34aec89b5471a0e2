#pragma once
// The GEDCOM file's line writers, its header, and the end of a GEDCOM run:
// the family part appended from the temporary family file and the trailer.
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "common/colours.h"
#include "converter/run_totals.h"
#include "converter/state.h"

namespace converter {

// One line of the GEDCOM file, trailing blanks removed; an empty text
// writes nothing. The line count is shown at (49, 19). The parts of a
// line are written one after the other.
void WriteGedLine(ConverterState& state, std::span<const std::string_view> parts);
// One line of the temporary family file.
void WriteFamLine(ConverterState& state, std::span<const std::string_view> parts);

// Most lines are a tag and a field or a number, written where they are
// built, so that the tag's copy is a few fixed moves: a line of up to three
// parts that are not all empty goes straight into the file's buffer when
// it fits there, the rest the long way.
inline bool TryWriteShortLine(platform::TextWriter& file, std::initializer_list<std::string_view> parts) {
  // A case for each number of parts: only so does the compiler see their
  // sizes where the line is written (padding them out to three parts costs
  // a third more instructions in the whole conversion).
  const std::string_view* part = parts.begin();
  switch (parts.size()) {
    case 1:
      return !part[0].empty() && file.TryWriteTrimmedLine(part[0], {}, {});
    case 2:
      return (!part[0].empty() || !part[1].empty()) && file.TryWriteTrimmedLine(part[0], part[1], {});
    case 3:
      return (!part[0].empty() || !part[1].empty() || !part[2].empty()) &&
             file.TryWriteTrimmedLine(part[0], part[1], part[2]);
    default:
      return false;
  }
}
// What a GEDCOM line written adds to the screen.
inline void CountGedLine(ConverterState& state) {
  platform::Console& screen = state.Screen;
  screen.TextColor(common::kTitle);
  ++state.GedLines.GedLineCount;
  ShowGedLineCount(screen, state.GedLines);
  screen.TextColor(common::kOrdinaryText);
}

[[gnu::always_inline]] inline void WriteGedLine(ConverterState& state, std::initializer_list<std::string_view> parts) {
  if (TryWriteShortLine(state.GedFile, parts)) return CountGedLine(state);
  WriteGedLine(state, std::span(parts.begin(), parts.size()));
}
inline void WriteGedLine(ConverterState& state, std::string_view text) { WriteGedLine(state, {text}); }
[[gnu::always_inline]] inline void WriteFamLine(ConverterState& state, std::initializer_list<std::string_view> parts) {
  if (TryWriteShortLine(state.FamFile, parts)) return;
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
