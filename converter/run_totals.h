#pragma once
#include <cstdint>

#include "converter/state.h"

namespace converter {

// The run's counters below the status box, or their labels on the first
// call after the status screen was drawn.
void ShowRunTotals(ConverterState& state, std::int64_t recordCount, std::int64_t recordOrdinal);

}  // namespace converter
