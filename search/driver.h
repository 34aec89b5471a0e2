#pragma once
#include "search/state.h"

namespace search {

// The whole run: banner, database, criteria and scan, report, teardown.
void RunSearch(SearchState& state);

}  // namespace search
