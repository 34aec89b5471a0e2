#pragma once
// The start-up test of INDIV2.DAT: its header record must name the highest
// RIN in use.
#include <optional>
#include <string_view>

#include "search/state.h"

namespace search {

// The first run of digits in the header, at most 11 of them, as a 32-bit
// number; none when there is no digit or the value is too large.
std::optional<int> MaxRinFromHeader(std::string_view header);

void CheckMaxRin(SearchState& state);

}  // namespace search
