#pragma once
#include "converter/state.h"

namespace converter {

// Looks up the notes of the record in the buffer: the first notes record,
// in file order, whose key equals the first 15 characters of RecordKey.
void FindDocNotes(ConverterState& state);

}  // namespace converter
