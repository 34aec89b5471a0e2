#pragma once
#include "search/state.h"

namespace search {

// The whole run: banner, database, criteria and scan, report, teardown.
void RunSearch(SearchState& state);
// The program's body: a fresh state on the console, and its run.
void RunSearchProgram(platform::Console& console);

}  // namespace search
