#include "converter/names.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "common/text.h"
#include "converter/ged_file.h"
#include "converter/review.h"
#include "platform/ascii_case.h"
#include "platform/short_copy.h"

namespace converter {
namespace {

using common::TrimBlanks;

// Codes 65 to 122: the letters and the six characters between the cases.
bool IsInLetterRange(char ch) {
  auto code = static_cast<unsigned char>(ch);
  return code >= 65 && code <= 122;
}

bool HasHyphen(std::string_view word) { return word.find('-') != std::string_view::npos; }

// The word that ends at position end (exclusive): back to the nearest blank
// or the start of the text. Gives the word's first position.
std::size_t WordStart(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && text[start - 1] != ' ') --start;
  return start;
}

// The longest surname whose marked form is built in place; a longer one is
// written in pieces.
constexpr std::size_t kSurnameInPlace = 45;

// A surname of at most kSurnameInPlace characters between " /" and "/" in
// buffer.
std::string_view MarkSurname(std::array<char, kSurnameInPlace + 3>& buffer,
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
void WriteParsedName(ConverterState& state, const ParsedName& name, Named whose) {
  if (!name.Marked) {
    WriteGedLine(state, {"1 NAME ", name.Given});
  } else if (name.Surname.size() <= kSurnameInPlace) {
    std::array<char, kSurnameInPlace + 3> marked;
    WriteGedLine(state, {"1 NAME ", name.Given, MarkSurname(marked, name.Surname)});
  } else {
    WriteGedLine(state, {"1 NAME ", name.Given, " /", name.Surname, "/"});
  }
  if (!name.Title.empty()) WriteGedLine(state, {"1 TITL ", name.Title});
  ReviewName(state, name, whose);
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

bool ParsedName::IsEmpty() const { return Given.empty() && TrimBlanks(Surname).empty(); }

bool IsTitle(std::string_view word) {
  static constexpr std::string_view kTitles[] = {"JR.", "JR",  "SR.",  "SR", "DR.",  "DR",  "MR.",  "MR",  "MRS.", "MRS",
                                                 "MISS", "MS", "REV.", "REV", "III", "II", "SEN.", "SEN", "JUN.", "JUN"};
  constexpr std::size_t kLongestTitle = 4;
  if (word.size() > kLongestTitle) return false;
  std::array<char, kLongestTitle> upper;
  std::ranges::transform(word, upper.begin(), platform::UpCaseAscii);
  return std::ranges::find(kTitles, std::string_view(upper.data(), word.size())) != std::end(kTitles);
}

ParsedName ParseNameGivenFirst(std::string_view text) {
  // s is the text without the blanks around it.
  std::string_view s = TrimBlanks(text);
  ParsedName name;
  // The given names are the characters before givenEnd (0-based, exclusive).
  std::size_t surnameStart = WordStart(s, s.size());
  name.Surname = s.substr(surnameStart);
  std::size_t givenEnd = surnameStart == 0 ? 0 : surnameStart - 1;
  if (IsTitle(name.Surname)) {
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
  // The given names start where s does and end before the blanks in front
  // of the surname.
  name.Given = s.substr(0, common::LengthWithoutTrailingBlanks(s.substr(0, givenEnd)));
  return name;
}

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

void WriteNameGivenFirst(ConverterState& state, std::string_view text, Named whose) {
  WriteParsedName(state, ParseNameGivenFirst(text), whose);
}

void WriteNameSurnameFirst(ConverterState& state, std::string_view text, Named whose) {
  WriteParsedName(state, ParseNameSurnameFirst(text), whose);
}

void WriteName(ConverterState& state, std::string_view text, Named whose) {
  if (state.NamesReversed) {
    WriteNameSurnameFirst(state, text, whose);
  } else {
    WriteNameGivenFirst(state, text, whose);
  }
}

}  // namespace converter
