#pragma once
// Finding the directory of the database files: the current directory, or
// the path saved in PAF.CFG, confirmed or typed by the user.
#include <string>

#include "search/state.h"

namespace search {

inline constexpr const char* kConfigFileName = "PAF.CFG";

// Appends a backslash unless the path already ends in one or is full.
void EnsureBackslash(std::string& path);

void LocateDatabase(SearchState& state);

}  // namespace search
