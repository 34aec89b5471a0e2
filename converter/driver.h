#pragma once
// The converter's dialogue: output kind, file names, notes file, GEDCOM
// file and orientation questions (screens.h), then the run and its end
// message.
#include "converter/state.h"

namespace converter {

void RunConverter(ConverterState& state);
// The program's body: a fresh state on the console, and its run.
void RunConverterProgram(platform::Console& console);

// True when the open that was just made (its run-time error number, 0 for
// success) succeeded; otherwise asks whether to go on and gives false or
// stops.
bool CheckFileFound(ConverterState& state, int openError, const platform::FileName& name);

}  // namespace converter
