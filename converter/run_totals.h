#pragma once
#include <cstdint>

#include "converter/state.h"

namespace converter {

// The run's counters below the status box, or their labels on the first
// call after the status screen was drawn.
void ShowRunTotals(ConverterState& state, std::int64_t recordCount, std::int64_t recordOrdinal);

// The count of GEDCOM lines at (49, 19) in the title colour, the rest of
// the row cleared, when it changed since it was last shown. Lines are
// counted as they are written and shown at the end of each record and
// before anything else can reach the screen or be seen there: the
// missing-sex question, a full disk's message, a stop.
void ShowGedLineCount(ConverterState& state);

}  // namespace converter
