#pragma once
// The report: where it goes, its page headers and its entries.
#include <string>
#include <string_view>

#include "search/state.h"

namespace search {

inline constexpr const char* kDiskFileName = "NUPTRAX.TXT";

// Pages end once more lines than these were counted.
constexpr int kScreenPageLines = 21;
constexpr int kPaperPageLines = 58;

// The dialogue's question; a run without it writes the disk file's form to
// the file given, or to standard output.
void ChooseDestination(SearchState& state);
// A run without the dialogue that writes the report's data form: the file
// given, or standard output, with that line end.
void OpenDataReport(SearchState& state, std::string_view lineEnd);
// The disk-file report's name as messages show it.
std::string DiskReportName(const SearchState& state);
void StartPage(SearchState& state);
void WriteMatch(SearchState& state, const MatchNode& node);
// Below the destination box, where a report to the disk file or the
// printer went, once its file has closed.
void SayWhereTheReportWent(SearchState& state);

}  // namespace search
