#include "common/date.h"

#include <array>

#include "common/text.h"

namespace common {
namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string FormatDate(const platform::SystemDate& date, int dayWidth) {
  std::string day = IntToText(date.Day);
  if (static_cast<int>(day.size()) < dayWidth) day.insert(0, static_cast<std::size_t>(dayWidth) - day.size(), ' ');
  return day + " " + std::string(MonthAbbreviation(date.Month)) + " " + IntToText(date.Year);
}

std::string_view MonthAbbreviation(int month) {
  return (month >= 1 && month <= 12) ? kMonths[static_cast<std::size_t>(month - 1)] : "";
}

std::string TodayDate(int dayWidth) { return FormatDate(platform::LocalDate(), dayWidth); }

}  // namespace common
