#pragma once
#include "converter/state.h"

namespace converter {

// The GEDCOM individual record of the record in the buffer, with its
// relatives and families.
void WriteIndividual(ConverterState& state);

}  // namespace converter
