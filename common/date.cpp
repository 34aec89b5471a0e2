/*
 * Builds 'D Mon YYYY' texts from a date, with the month's name taken from a table.
 */
#include "common/date.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace common {
namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string FormatDate(const platform::SystemDate& date, int dayWidth) {
  // A negative width becomes 0 before the cast, which would turn -1 into a huge width.
  std::string day = PadLeft(IntToText(date.Day), static_cast<std::size_t>(std::max(dayWidth, 0)));
  return day + " " + std::string(MonthAbbreviation(date.Month)) + " " + IntToText(date.Year);
}

std::string_view MonthAbbreviation(int month) {
  // Month 0 or 13 gives no name, and FormatDate then leaves two blanks before the year.
  return (month >= 1 && month <= 12) ? kMonths[static_cast<std::size_t>(month - 1)] : "";
}

std::string TodayDate(int dayWidth) { return FormatDate(platform::LocalDate(), dayWidth); }

}  // namespace common
