#include "converter/names.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/text.h"
#include "converter/ged_file.h"
#include "platform/ascii_case.h"
#include "platform/blanks.h"
#include "platform/short_copy.h"

namespace converter {
namespace {

using common::TrimBlanks;

// Codes 65 to 122: the letters and the six characters between the cases.
bool IsInLetterRange(char ch) {
  auto code = static_cast<unsigned char>(ch);
  return code >= 65 && code <= 122;
}

// The title words are two to four characters long: most surnames are
// passed over without a search.
bool MayBeTitle(std::string_view word) { return word.size() >= 2 && word.size() <= 4; }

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
[[gnu::always_inline]] inline std::size_t WordStart(std::string_view text, std::size_t end) {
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

// The longest surname whose marked form is built in place; a longer one is
// written in pieces.
constexpr std::size_t kSurnameInPlace = 45;

// A surname of at most kSurnameInPlace characters between " /" and "/" in
// buffer.
[[gnu::always_inline]] inline std::string_view MarkSurname(std::array<char, kSurnameInPlace + 3>& buffer,
                                                           std::string_view surname) {
  std::size_t count = surname.size();
  platform::CopyShort(buffer.data() + 2, surname);
  buffer[0] = ' ';
  buffer[1] = '/';
  buffer[count + 2] = '/';
  return std::string_view(buffer.data(), count + 3);
}

// The line has at most three parts where it can, so that it is written
// where it is built (see WriteGedLine).
[[gnu::always_inline]] inline void WriteParsedName(ConverterState& state, const ParsedName& name) {
  if (!name.Marked) {
    WriteGedLine(state, {"1 NAME ", name.Given});
  } else if (name.Surname.size() <= kSurnameInPlace) {
    std::array<char, kSurnameInPlace + 3> marked;
    WriteGedLine(state, {"1 NAME ", name.Given, MarkSurname(marked, name.Surname)});
  } else {
    WriteGedLine(state, {"1 NAME ", name.Given, " /", name.Surname, "/"});
  }
  if (!name.Title.empty()) WriteGedLine(state, {"1 TITL ", name.Title});
}

// A word of at most seven characters as one number: its length, then its
// letters in capitals, so that a title is told by comparing numbers.
constexpr std::uint64_t TitleKey(std::string_view word) {
  std::uint64_t key = word.size();
  for (char ch : word) key = key << 8 | static_cast<unsigned char>(platform::UpCaseAscii(ch));
  return key;
}

// IsTitle, inlined in the parser of names given first.
[[gnu::always_inline]] inline bool IsTitleWord(std::string_view word) {
  if (!MayBeTitle(word)) return false;
  switch (TitleKey(word)) {
    case TitleKey("JR."): case TitleKey("JR"): case TitleKey("SR."): case TitleKey("SR"):
    case TitleKey("DR."): case TitleKey("DR"): case TitleKey("MR."): case TitleKey("MR"):
    case TitleKey("MRS."): case TitleKey("MRS"): case TitleKey("MISS"): case TitleKey("MS"):
    case TitleKey("REV."): case TitleKey("REV"): case TitleKey("III"): case TitleKey("II"):
    case TitleKey("SEN."): case TitleKey("SEN"): case TitleKey("JUN."): case TitleKey("JUN"):
      return true;
    default:
      return false;
  }
}

// ParseNameGivenFirst. It and the writing of the name are inlined in
// WriteNameGivenFirst, which runs for each person and relative: the views
// stay in registers and no call is made.
[[gnu::always_inline]] inline ParsedName GivenNamesFirst(std::string_view text) {
  // s is the text without the blanks around it, and its last word is the
  // text's: it ends where s does and it starts after a blank or where s does.
  std::size_t length = platform::LengthWithoutTrailingBlanks(text);
  std::size_t first = 0;
  while (first < length && text[first] == ' ') ++first;
  std::string_view s = text.substr(first, length - first);
  ParsedName name;
  // The given names are the characters before givenEnd (0-based, exclusive).
  std::size_t surnameStart = WordStart(text, length) - first;
  name.Surname = s.substr(surnameStart);
  std::size_t givenEnd = surnameStart == 0 ? 0 : surnameStart - 1;
  if (IsTitleWord(name.Surname)) {
    name.Title = name.Surname;
    name.Surname = {};
    std::size_t end = givenEnd;
    while (end > 0 && !IsInLetterRange(s[end - 1])) --end;
    if (end == 0) {
      givenEnd = 0;
    } else {
      std::size_t start = WordStart(s, end);
      name.Surname = s.substr(start, end - start);
      givenEnd = start == 0 ? 0 : start - 1;
    }
  }
  // The given names start where s does, after its leading blanks, and end
  // before the blanks in front of the surname.
  while (givenEnd > 0 && s[givenEnd - 1] == ' ') --givenEnd;
  name.Given = s.substr(0, givenEnd);
  return name;
}

}  // namespace

std::string ParsedName::Value() const {
  std::string value(Given);
  if (Marked) {
    value += " /";
    value += Surname;
    value += "/";
  }
  return value;
}

bool IsTitle(std::string_view word) { return IsTitleWord(word); }

ParsedName ParseNameGivenFirst(std::string_view text) { return GivenNamesFirst(text); }

ParsedName ParseNameSurnameFirst(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  ParsedName name;
  std::size_t comma = s.find(',');
  if (comma == std::string_view::npos) {
    name.Given = s;
    name.Surname = " ";
    return name;
  }
  name.Surname = TrimBlanks(s.substr(0, comma));
  name.Marked = !name.Surname.empty();
  std::size_t cursor = comma + 1;
  // One blank before a word is stepped over; a second one ends it empty.
  auto takeWord = [&] {
    if (cursor < s.size() && s[cursor] == ' ') ++cursor;
    std::size_t start = cursor;
    while (cursor < s.size() && s[cursor] != ' ') ++cursor;
    return s.substr(start, cursor - start);
  };

  // The words kept stand one blank apart in s, so that the given names are
  // the part of s from the first word to the end of the last one kept.
  std::string_view first = takeWord();
  std::size_t givenStart = cursor - first.size();
  std::size_t givenEnd = cursor;
  std::string_view second = takeWord();
  if (HasHyphen(second)) {
    second = {};
  } else if (IsTitle(second)) {
    name.Title = second;
    second = {};
  }
  if (!second.empty()) {
    givenEnd = cursor;
    if (cursor < s.size()) {
      std::string_view third = takeWord();
      if (IsTitle(third)) {
        name.Title = third;
      } else if (!third.empty() && !HasHyphen(third)) {
        givenEnd = cursor;
      }
    }
  }
  name.Given = s.substr(givenStart, givenEnd - givenStart);
  return name;
}

void WriteNameGivenFirst(ConverterState& state, std::string_view text) {
  WriteParsedName(state, GivenNamesFirst(text));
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
