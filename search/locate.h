#pragma once
// Finding the directory of the database files: the current directory, or
// the path saved in PAF.CFG, confirmed or typed by the user.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "search/state.h"

namespace search {

inline constexpr const char* kConfigFileName = "PAF.CFG";

// Appends a backslash unless the path already ends in one.
void EnsureBackslash(std::string& path);

void LocateDatabase(SearchState& state);

// The database files of the path that exist, which no output of the
// program may be created over, whatever links lead to them.
std::vector<platform::FileId> DatabaseFiles(const platform::FileName& dataPath);
// One file of the database's directory.
platform::FileName DatabaseFile(const platform::FileName& dataPath, std::string_view name);

}  // namespace search
