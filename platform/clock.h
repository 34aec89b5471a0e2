#pragma once

namespace platform {

struct SystemDate {
  int Year;
  int Month;  // 1 to 12
  int Day;
};

// Today's local date.
SystemDate LocalDate();

}  // namespace platform
