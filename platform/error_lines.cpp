/*
 * Makes text fit for the terminal by replacing control bytes with their pictures. CP437 input is
 * converted completely to UTF-8, while host text keeps its other bytes; WriteErrorLine sends the
 * CP437 form to descriptor 2.
 */
#include "platform/error_lines.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/file_io.h"

namespace platform {
std::string ShownCp437Text(std::string_view cp437) {
  std::string shown;
  AppendShownCp437Text(shown, cp437);
  return shown;
}

void AppendShownCp437Text(std::string& shown, std::string_view cp437) {
  // A printable ASCII character is its own picture: such runs, most of
  // any text, are copied whole.
  auto isOwnPicture = [](char c) { return c >= 32 && c < 127; };
  for (std::size_t at = 0; at < cp437.size();) {
    std::size_t end = at;
    while (end < cp437.size() && isOwnPicture(cp437[end])) ++end;
    shown.append(cp437.data() + at, end - at);
    if (end == cp437.size()) break;
    // The run ended at a control byte or one above 126, which is converted singly before the next
    // run starts behind it.
    AppendUtf8(shown, Cp437ToUnicode(static_cast<std::uint8_t>(cp437[end])));
    at = end + 1;
  }
}

std::string ShownHostText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<std::uint8_t>(c);
    // Bytes of multi-byte UTF-8 characters are all above 127, so this test never splits one.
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
