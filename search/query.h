#pragma once
// The criteria, the scan of every marriage and the collecting of matches.
#include "search/criteria.h"
#include "search/state.h"

namespace search {

void QueryMarriages(SearchState& state);

}  // namespace search
