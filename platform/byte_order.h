#pragma once
// Bytes taken as numbers in a fixed order, whatever the machine's own.
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

// The 8 bytes from bytes on as one number, the first the most significant,
// so that numbers compare as the bytes do.
inline std::uint64_t LoadBigEndian64(const char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) {
    value = (value & 0x00FF00FF00FF00FFu) << 8 | (value >> 8 & 0x00FF00FF00FF00FFu);
    value = (value & 0x0000FFFF0000FFFFu) << 16 | (value >> 16 & 0x0000FFFF0000FFFFu);
    value = value << 32 | value >> 32;
  }
  return value;
}

}  // namespace platform
