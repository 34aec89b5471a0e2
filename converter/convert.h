#pragma once
#include "converter/state.h"

namespace converter {

// Reads the header record and converts every announced data record, in
// file order, into the chosen output.
void ConvertRecords(ConverterState& state);

}  // namespace converter
