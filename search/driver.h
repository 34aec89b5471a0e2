#pragma once
#include "search/state.h"

namespace search {

inline constexpr const char* kProgramName = "nuptrax";

// The whole run: banner, database, criteria and scan, report, teardown.
void RunSearch(SearchState& state);
// The program's body: a fresh state on the console, and its run.
void RunSearchProgram(platform::Console& console);
// The same with the command line's settings: with answers given, the run
// asks nothing and ends with the count on standard error.
void RunSearchProgramWith(platform::Console& console, const RunSettings& settings);

}  // namespace search
