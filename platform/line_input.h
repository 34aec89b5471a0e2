#pragma once
// Typed lines: echoed at the cursor in the current colours, Backspace
// deletes, Esc clears the line, Enter ends it and moves to the next row.
#include <string>

#include "platform/console.h"

namespace platform {

constexpr std::size_t kMaxTypedLine = 126;

std::string ReadLine(Console& console, std::size_t maxLength = kMaxTypedLine);

}  // namespace platform
