#pragma once
#include <string>

#include "platform/clock.h"

namespace common {

// 'D Mon YYYY', the day right-aligned in dayWidth columns (0: digits alone).
std::string FormatDate(const platform::SystemDate& date, int dayWidth);
std::string TodayDate(int dayWidth);

}  // namespace common
