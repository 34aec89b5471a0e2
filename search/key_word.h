#pragma once
#include <string_view>

#include "platform/console.h"

namespace search {

// A choice of a menu: its key letter in yellow, the rest of the word in the
// ordinary colour.
inline void WriteKeyWord(platform::Console& screen, char letter, std::string_view rest) {
  screen.TextColor(14);
  screen.Write(letter);
  screen.TextColor(7);
  screen.Write(rest);
}

}  // namespace search
