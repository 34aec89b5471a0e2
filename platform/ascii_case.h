#pragma once
// Letters as both programs know them. Letter case: only a to z and A to Z
// change, so the letters of code page 437 above 127 stay as they are.

namespace platform {

constexpr char UpCaseAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char LowCaseAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A to Z, a to z and the accented and Greek letters of code page 437.
constexpr bool IsCp437Letter(char c) {
  auto code = static_cast<unsigned char>(c);
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= 128 && code <= 154) ||
         (code >= 160 && code <= 165) || (code >= 224 && code <= 238);
}

}  // namespace platform
