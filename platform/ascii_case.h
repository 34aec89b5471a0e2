#pragma once
// Letter case as both programs know it: only a to z and A to Z change, so
// the letters of code page 437 above 127 stay as they are.

namespace platform {

constexpr char UpCaseAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char LowCaseAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace platform
