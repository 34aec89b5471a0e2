#pragma once
// Letter case as the query's criteria compare it: a to z, and the letters
// that code page 437 has both as a capital and as a small letter, each
// taken as its capital. Names such as Müller or Schröder are found however
// they are typed; letters with only one case stay as they are.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace search {

namespace letter_case_detail {

// Small letter and capital, as code page 437 numbers them.
struct LetterPair {
  std::uint8_t Small, Capital;
};
inline constexpr LetterPair kAccentedPairs[] = {
    {135, 128},  // ç Ç
    {129, 154},  // ü Ü
    {130, 144},  // é É
    {132, 142},  // ä Ä
    {134, 143},  // å Å
    {145, 146},  // æ Æ
    {148, 153},  // ö Ö
    {164, 165},  // ñ Ñ
};

constexpr std::array<char, 256> CapitalsTable() {
  std::array<char, 256> table{};
  for (int code = 0; code < 256; ++code) table[static_cast<std::size_t>(code)] = static_cast<char>(code);
  for (int code = 'a'; code <= 'z'; ++code) table[static_cast<std::size_t>(code)] = static_cast<char>(code - 'a' + 'A');
  for (LetterPair pair : kAccentedPairs) table[pair.Small] = static_cast<char>(pair.Capital);
  return table;
}

// A lookup a byte: the scan folds every name and place it tests.
inline constexpr std::array<char, 256> kCapitals = CapitalsTable();

}  // namespace letter_case_detail

constexpr char FoldCase(char c) { return letter_case_detail::kCapitals[static_cast<std::uint8_t>(c)]; }

// The text with every letter folded, into folded, whose room is used again.
inline void FoldCase(std::string_view text, std::string& folded) {
  folded.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) folded[i] = FoldCase(text[i]);
}

inline std::string FoldedCase(std::string_view text) {
  std::string folded;
  FoldCase(text, folded);
  return folded;
}

}  // namespace search
