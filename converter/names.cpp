#include "converter/names.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "converter/ged_file.h"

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

void WriteParsedName(ConverterState& state, const ParsedName& name) {
  // The pieces move up one to make room for the tag.
  std::array<std::string_view, 9> line{"1 NAME "};
  std::copy_n(name.Parts.begin(), name.PartCount, line.begin() + 1);
  WriteGedLine(state, std::span(line.data(), name.PartCount + 1));
  if (!name.Title.empty()) WriteGedLine(state, {"1 TITL ", name.Title});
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
  // Short words stay within the string's own room: no allocation.
  if (word.size() < 2 || word.size() > 4) return false;
  std::string upper = common::UpCaseText(word);
  for (std::string_view title : kTitles) {
    if (upper == title) return true;
  }
  return false;
}

ParsedName ParseNameGivenFirst(std::string_view text) {
  std::string_view s = TrimBlanks(text);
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
  name.Add(TrimBlanks(s.substr(0, givenEnd)));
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
