#pragma once
// The report as data for a spreadsheet or a script: a header row, then one
// row for each marriage in the text report's order, its fields in UTF-8.
#include <string>
#include <string_view>

#include "search/answers.h"
#include "search/match_list.h"
#include "search/state.h"

namespace search {

// The rows of one form, csv or tsv, each without its line end.
class DataRows {
 public:
  explicit DataRows(ReportFormat format) : format_(format) {}

  std::string_view Header();
  // The entry's row, valid until the next call.
  std::string_view Row(const MatchNode& node);

  // A UTF-8 field as the form writes it: csv quotes a field holding a
  // comma, a double quote, CR or LF, doubling its quotes; tsv writes a tab,
  // CR or LF as a blank.
  static void AppendField(std::string& row, ReportFormat format, std::string_view utf8);

 private:
  void AddField(std::string_view cp437);

  ReportFormat format_;
  std::string row_;
  std::string utf8_;
};

// The report's date without the blanks that only align its numbers:
// " 4 Oct 1877" is "4 Oct 1877", "Abt  4 Oct  850/ 851" is
// "Abt 4 Oct 850/851".
std::string DateWithoutAlignment(std::string_view date);

// The line end of each row of the form.
std::string_view DataLineEnd(ReportFormat format);

// The sorted matches as rows, to the --output file or standard output.
void WriteDataReport(SearchState& state);

}  // namespace search
