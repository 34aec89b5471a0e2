#pragma once
// The report: where it goes, its page headers and its entries.
#include "search/state.h"

namespace search {

inline constexpr const char* kDiskFileName = "NUPTRAX.TXT";

// Pages end once more lines than these were counted.
constexpr int kScreenPageLines = 21;
constexpr int kPaperPageLines = 58;

void ChooseDestination(SearchState& state);
void StartPage(SearchState& state);
void WriteMatch(SearchState& state, const MatchNode& node);
// Below the destination box, where a report to the disk file or the
// printer went, once its file has closed.
void SayWhereTheReportWent(SearchState& state);

}  // namespace search
