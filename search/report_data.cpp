#include "search/report_data.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/signals.h"
#include "search/report.h"

namespace search {
namespace {

constexpr std::string_view kColumns[] = {"mrin", "date", "date_key", "place",
                                         "husband", "husband_rin", "wife", "wife_rin"};

char SeparatorOf(ReportFormat format) { return format == ReportFormat::kTsv ? '\t' : ','; }

bool NeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

// The bytes below 128 stay as they are, as in the text report's UTF-8 form.
void AppendCp437AsUtf8(std::string& out, std::string_view cp437) {
  for (char c : cp437) {
    auto code = static_cast<std::uint8_t>(c);
    if (code < 128) {
      out += c;
    } else {
      platform::AppendUtf8(out, platform::Cp437ToUnicode(code));
    }
  }
}

}  // namespace

void DataRows::AppendField(std::string& row, ReportFormat format, std::string_view utf8) {
  if (format == ReportFormat::kTsv) {
    for (char c : utf8) row += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    return;
  }
  if (!NeedsQuotes(utf8)) {
    row += utf8;
    return;
  }
  row += '"';
  for (char c : utf8) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

std::string_view DataRows::Header() {
  row_.clear();
  for (std::string_view column : kColumns) {
    if (!row_.empty()) row_ += SeparatorOf(format_);
    row_ += column;
  }
  return row_;
}

void DataRows::AddField(std::string_view cp437) {
  utf8_.clear();
  AppendCp437AsUtf8(utf8_, cp437);
  AppendField(row_, format_, utf8_);
}

std::string_view DataRows::Row(const MatchNode& node) {
  row_.clear();
  HeadingParts heading = PartsOfHeading(node.Heading);
  SpouseParts husband = PartsOfSpouseLine(node.HusbandLine);
  SpouseParts wife = PartsOfSpouseLine(node.WifeLine);
  const std::string date = DateWithoutAlignment(node.DateText);
  const std::string_view fields[] = {heading.Mrin, date,         node.DateKey, heading.Place,
                                     husband.Name, husband.Rin, wife.Name,    wife.Rin};
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) row_ += SeparatorOf(format_);
    AddField(field);
    first = false;
  }
  return row_;
}

std::string DateWithoutAlignment(std::string_view date) {
  std::string text;
  for (char c : date) {
    // A blank is kept only between two parts: never at the start, never
    // after another blank or after the slash of a second year.
    if (c == ' ' && (text.empty() || text.back() == ' ' || text.back() == '/')) continue;
    text += c;
  }
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string_view DataLineEnd(ReportFormat format) { return format == ReportFormat::kCsv ? "\r\n" : "\n"; }

void WriteDataReport(SearchState& state) {
  ReportFormat format = state.Answers->Format;
  OpenDataReport(state, DataLineEnd(format));
  ReportFile& report = *state.Report;
  DataRows rows(format);
  report.Write(rows.Header());
  report.EndLine();
  // How many entries ahead the texts are asked for, as for the text report.
  constexpr std::size_t kLookAhead = 8;
  MatchNodes nodes = OrderedMatches(state.Matches);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The text report is stopped by a signal at its next screen change;
    // these rows change no screen.
    platform::ThrowIfStopSignal();
    PrefetchMatch(state.Matches, i + kLookAhead);
    report.Write(rows.Row(nodes[i]));
    report.EndLine();
  }
  report.Close();
}

}  // namespace search
