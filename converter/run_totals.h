#pragma once
#include <cstdint>

#include "common/text.h"
#include "converter/state.h"

namespace converter {

// The run's counters below the status box, or their labels on the first
// call after the status screen was drawn.
void ShowRunTotals(ConverterState& state, std::int64_t recordCount, std::int64_t recordOrdinal);

// The count of GEDCOM lines at (49, 19), the rest of the row cleared; drawn
// when the screen is next looked at, so a line costs no drawing of its own.
inline void ShowGedLineCount(platform::Console& screen, const GedLineCounter& counter) {
  screen.ShowCount(49, 19, counter.GedLineCount, common::FormatCount);
}

}  // namespace converter
