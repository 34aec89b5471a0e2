#pragma once
// Copies of the short texts that lines are made of, without a call for
// each: most are a tag, a number or a field of a few dozen characters.
// Measured on the GEDCOM conversion against a call to memcpy for each
// part of a line: 7 to 9 % less time.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

namespace short_copy {
// count bytes, from sizeof(Piece) to twice that, as two pieces that may
// overlap.
template <typename Piece>
void CopyEnds(char* out, const char* from, std::size_t count) {
  Piece head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
  std::memcpy(out, &head, sizeof head);
  std::memcpy(out + count - sizeof tail, &tail, sizeof tail);
}
}  // namespace short_copy

// The bytes at out, which has room for them; gives the end of the copy.
inline char* CopyShort(char* out, std::string_view bytes) {
  const char* from = bytes.data();
  std::size_t count = bytes.size();
  if (count >= 8 && count <= 16) {
    short_copy::CopyEnds<std::uint64_t>(out, from, count);
  } else if (count >= 4 && count < 8) {
    short_copy::CopyEnds<std::uint32_t>(out, from, count);
  } else if (count > 0 && count < 4) {
    out[0] = from[0];
    out[count / 2] = from[count / 2];
    out[count - 1] = from[count - 1];
  } else if (count > 16) {
    std::memcpy(out, from, count);
  }
  return out + count;
}

}  // namespace platform
