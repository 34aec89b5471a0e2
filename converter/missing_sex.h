#pragma once
#include "converter/state.h"

namespace converter {

// A marriage record without the person's sex: shows the record and asks
// for M or F, which goes into the record buffer; any other answer erases
// the temporary family file and stops the run.
void MissingSexDialogue(ConverterState& state);

}  // namespace converter
