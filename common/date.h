#pragma once
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace common {

// 'D Mon YYYY', the day right-aligned in dayWidth columns (0: digits alone).
std::string FormatDate(const platform::SystemDate& date, int dayWidth);
std::string TodayDate(int dayWidth);
// "Jan" to "Dec" for months 1 to 12; empty for any other number.
std::string_view MonthAbbreviation(int month);

}  // namespace common
