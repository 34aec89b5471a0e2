#include "converter/names.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/text.h"
#include "converter/ged_file.h"
#include "platform/ascii_case.h"
#include "platform/blanks.h"

namespace converter {
namespace {

using common::TrimBlanks;

// Leading and trailing blanks off, found without a call: a name field is
// trimmed for each record.
std::string_view WithoutBlanksAround(std::string_view text) {
  text = text.substr(0, platform::LengthWithoutTrailingBlanks(text));
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return text.substr(first);
}

// Codes 65 to 122: the letters and the six characters between the cases.
bool IsInLetterRange(char ch) {
  auto code = static_cast<unsigned char>(ch);
  return code >= 65 && code <= 122;
}

bool HasHyphen(std::string_view word) { return word.find('-') != std::string_view::npos; }

// In each byte of the word: 0x80 where the byte is a blank, else 0. Exact
// for every byte, unlike the shorter test that can flag a byte above a blank.
constexpr std::uint64_t BlankBytes(std::uint64_t word) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020u;
  constexpr std::uint64_t kLow7Bits = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t others = word ^ kEightBlanks;  // zero bytes where the blanks were
  return ~(((others & kLow7Bits) + kLow7Bits) | others | kLow7Bits);
}

// The word that ends at position end (exclusive): back to the nearest blank
// or the start of the text. Gives the word's first position. Eight
// characters are looked at a time, as most surnames are that long.
std::size_t WordStart(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + start - 8, 8);
    if (std::uint64_t blanks = BlankBytes(word); blanks != 0) {
      // The last blank in memory is the word's most significant one on a
      // little-endian machine.
      int after = std::endian::native == std::endian::little ? std::countl_zero(blanks) : std::countr_zero(blanks);
      return start - static_cast<std::size_t>(after / 8);
    }
    start -= 8;
  }
  while (start > 0 && text[start - 1] != ' ') --start;
  return start;
}

void WriteParsedName(ConverterState& state, const ParsedName& name) {
  WriteGedLine(state, name.LinePieces());
  if (!name.Title.empty()) WriteGedLine(state, {"1 TITL ", name.Title});
}

// A word of at most seven characters as one number: its length, then its
// letters in capitals, so that a title is told by comparing numbers.
constexpr std::uint64_t TitleKey(std::string_view word) {
  std::uint64_t key = word.size();
  for (char ch : word) key = key << 8 | static_cast<unsigned char>(platform::UpCaseAscii(ch));
  return key;
}

}  // namespace

std::string ParsedName::Value() const {
  std::string value;
  for (std::string_view part : Pieces()) value += part;
  return value;
}

bool IsTitle(std::string_view word) {
  static constexpr std::array<std::string_view, 20> kTitles = {
      "JR.", "JR", "SR.", "SR", "DR.", "DR", "MR.", "MR", "MRS.", "MRS",
      "MISS", "MS", "REV.", "REV", "III", "II", "SEN.", "SEN", "JUN.", "JUN"};
  static constexpr auto kSortedKeys = [] {
    std::array<std::uint64_t, kTitles.size()> keys{};
    std::ranges::transform(kTitles, keys.begin(), TitleKey);
    std::ranges::sort(keys);
    return keys;
  }();
  if (word.size() < 2 || word.size() > 4) return false;
  return std::ranges::binary_search(kSortedKeys, TitleKey(word));
}

ParsedName ParseNameGivenFirst(std::string_view text) {
  std::string_view s = WithoutBlanksAround(text);
  ParsedName name;
  // The given names are the characters before givenEnd (0-based, exclusive).
  std::size_t surnameStart = WordStart(s, s.size());
  std::string_view surname = s.substr(surnameStart);
  std::size_t givenEnd = surnameStart == 0 ? 0 : surnameStart - 1;
  if (IsTitle(surname)) {
    name.Title = surname;
    surname = {};
    std::size_t end = givenEnd;
    while (end > 0 && !IsInLetterRange(s[end - 1])) --end;
    if (end == 0) {
      givenEnd = 0;
    } else {
      std::size_t start = WordStart(s, end);
      surname = s.substr(start, end - start);
      givenEnd = start == 0 ? 0 : start - 1;
    }
  }
  // The given names start where s does, after its leading blanks, and end
  // before the blanks in front of the surname.
  while (givenEnd > 0 && s[givenEnd - 1] == ' ') --givenEnd;
  name.Add(s.substr(0, givenEnd));
  name.Add(" /");
  name.Add(surname);
  name.Add("/");
  return name;
}

ParsedName ParseNameSurnameFirst(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  ParsedName name;
  std::size_t comma = s.find(',');
  if (comma == std::string_view::npos) {
    name.Add(s);
    name.Add(" / /");
    return name;
  }
  std::string_view surname = TrimBlanks(s.substr(0, comma));
  std::size_t cursor = comma + 1;
  // One blank before a word is stepped over; a second one ends it empty.
  auto takeWord = [&] {
    if (cursor < s.size() && s[cursor] == ' ') ++cursor;
    std::size_t start = cursor;
    while (cursor < s.size() && s[cursor] != ' ') ++cursor;
    return s.substr(start, cursor - start);
  };

  std::string_view first = takeWord();
  std::string_view second = takeWord();
  if (HasHyphen(second)) {
    second = {};
  } else if (IsTitle(second)) {
    name.Title = second;
    second = {};
  }
  std::string_view third;
  if (!second.empty() && cursor < s.size()) {
    third = takeWord();
    if (IsTitle(third)) {
      name.Title = third;
      third = {};
    } else if (HasHyphen(third)) {
      third = {};
    }
  }

  name.Add(first);
  for (std::string_view word : {second, third}) {
    if (word.empty()) continue;
    name.Add(" ");
    name.Add(word);
  }
  if (surname.empty()) return name;
  name.Add(" /");
  name.Add(surname);
  name.Add("/");
  return name;
}

void WriteNameGivenFirst(ConverterState& state, std::string_view text) {
  WriteParsedName(state, ParseNameGivenFirst(text));
}

void WriteNameSurnameFirst(ConverterState& state, std::string_view text) {
  WriteParsedName(state, ParseNameSurnameFirst(text));
}

void WriteName(ConverterState& state, std::string_view text) {
  if (state.NamesReversed) {
    WriteNameSurnameFirst(state, text);
  } else {
    WriteNameGivenFirst(state, text);
  }
}

}  // namespace converter
