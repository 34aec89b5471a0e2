/*
 * Reads the local date, turning tm_year 91 and tm_mon 8 into 1991 and 9.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {

SystemDate LocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SystemDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
