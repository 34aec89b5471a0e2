#include "platform/error_lines.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/file_io.h"

namespace platform {
std::string ShownCp437Text(std::string_view cp437) {
  std::string shown;
  shown.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(shown, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return shown;
}

std::string ShownHostText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<std::uint8_t>(c);
    if (IsControlByte(byte)) {
      AppendUtf8(shown, Cp437ToUnicode(byte));
    } else {
      shown += c;
    }
  }
  return shown;
}

void WriteErrorLine(std::string_view cp437Line) { WriteToStream(2, ShownCp437Text(cp437Line) + "\n"); }

}  // namespace platform
