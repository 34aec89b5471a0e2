/*
 * Checks a date value in three steps that build on each other: its length in characters, its form
 * by one regular expression, and then whether the calendar has such days and years. The expression
 * is put together from smaller pieces that the calendar step uses again to pick the single dates
 * out of a value. The check of a whole file splits it at CR LF, passes each level 2 DATE value
 * through the same steps and puts the line number before the problem.
 */
#include "tests/support/gedcom_date_check.h"

#include <regex>

namespace testing_support {
namespace {

constexpr std::size_t kMaxDateValueLength = 35;

const std::string kMonth = "(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC)";
// A year, and the dual year's next two digits.
const std::string kYear = "([0-9]{3,4})(?:/([0-9]{2}))?";
// Built from the two strings above, which must therefore stay defined before it.
const std::string kDate = "(?:(?:([0-9]{1,2}) )?" + kMonth + " " + kYear + "|" + kYear + "|[0-9]{3,4} B\\.C\\.)";
const std::string kPhrase = "\\((?:[^()@\\x00-\\x1f\\x7f]|@@)*\\)";

const std::regex& DateValueGrammar() {
  static const std::regex grammar("(?:ABT |CAL |EST |BEF |AFT |TO )?" + kDate + "|BET " + kDate + " AND " + kDate +
                                  "|FROM " + kDate + "(?: TO " + kDate + ")?|INT " + kDate + " " + kPhrase + "|" +
                                  kPhrase);
  return grammar;
}

// Characters, not bytes: a UTF-8 character's continuation bytes do not count.
std::size_t CharacterCount(const std::string& text) {
  // For example, the two bytes C3 A4 count once: C3 is a lead byte, while A4 has the top bits 10
  // and is skipped.
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
  return count;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int year, const std::string& month) {
  static const std::string kOrder = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Three letters per month turn the position into an index: MAR is found at 6, which gives 2 and
  // 31 days. The name must be one that kMonth matched.
  std::size_t index = kOrder.find(month) / 3;
  return index == 1 && IsLeap(year) ? 29 : kLengths[index];
}

// The day, month and years of each date outside the phrase.
std::string CalendarProblem(const std::string& value) {
  // The text of a phrase is free, so "(31 FEB 1850)" is no calendar problem. Without a parenthesis
  // find gives npos and the whole value is kept.
  std::string dates = value.substr(0, value.find('('));
  // Groups 1 to 4 are day, month, year and dual digits of a date with a month; a year alone fills
  // 5 and 6 instead.
  static const std::regex date("(?:([0-9]{1,2}) )?" + kMonth + " " + kYear + "|" + kYear);
  for (std::sregex_iterator it(dates.begin(), dates.end(), date), end; it != end; ++it) {
    const std::smatch& m = *it;
    std::string yearText = m[3].matched ? m[3].str() : m[5].str();
    std::string dualText = m[3].matched ? m[4].str() : m[6].str();
    int year = std::stoi(yearText);
    if (year == 0) return "year 0";
    // The remainder carries over a century: 1799/00 holds, since 1800 % 100 is 0.
    if (!dualText.empty() && std::stoi(dualText) != (year + 1) % 100) return "dual year " + m.str() + " of no next year";
    // The later year decides on the leap day, so 29 FEB 1747/48 exists because 1748 is a leap
    // year.
    int newStyleYear = dualText.empty() ? year : year + 1;
    if (m[1].matched) {
      int day = std::stoi(m[1].str());
      if (day < 1 || day > MonthLength(newStyleYear, m[2].str())) return "no such day: " + m.str();
    }
  }
  return "";
}

}  // namespace

std::string DateValueProblem(const std::string& value) {
  if (CharacterCount(value) > kMaxDateValueLength) return "longer than 35 characters: " + value;
  // The grammar must hold before the calendar step, which relies on it for years of at most four
  // digits that std::stoi can take.
  if (!std::regex_match(value, DateValueGrammar())) return "not of the grammar: " + value;
  std::string problem = CalendarProblem(value);
  return problem.empty() ? "" : problem + " in " + value;
}

std::vector<std::string> DateLineProblems(const std::string& bytes) {
  std::vector<std::string> problems;
  std::size_t number = 0;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    ++number;
    std::string line = bytes.substr(start, end - start);
    // A level 1 DATE, such as the header's, is passed over. A bare "2 DATE" gets past this line
    // and is reported as having no value.
    if (!line.starts_with("2 DATE")) continue;
    std::string problem = line.starts_with("2 DATE ") ? DateValueProblem(line.substr(7)) : "no date value";
    if (!problem.empty()) problems.push_back("line " + std::to_string(number) + ": " + problem);
  }
  return problems;
}

}  // namespace testing_support
