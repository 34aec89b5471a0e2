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
  const char* month = (date.Month >= 1 && date.Month <= 12) ? kMonths[static_cast<std::size_t>(date.Month - 1)] : "";
  return day + " " + month + " " + IntToText(date.Year);
}

std::string TodayDate(int dayWidth) { return FormatDate(platform::LocalDate(), dayWidth); }

}  // namespace common
