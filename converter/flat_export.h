#pragma once
#include "converter/state.h"

namespace converter {

// The record's 256 bytes as one line.
void WriteAsciiLine(ConverterState& state);
// The twelve fields, trailing blanks removed, each in double quotes, with
// commas between them.
void WriteDelimitedLine(ConverterState& state);

}  // namespace converter
