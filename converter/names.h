#pragma once
// The two name parsers: one free-text name becomes a "1 NAME " line with the
// surname between slashes and, for a recognised title, a "1 TITL " line.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "converter/state.h"

namespace converter {

// Views of the name text the parser was given.
struct ParsedName {
  // The "1 NAME " line in pieces, its tag first, so that it is written as it
  // stands.
  std::array<std::string_view, 9> Line{"1 NAME "};
  std::size_t LineCount = 1;
  std::string_view Title;  // as the source writes it; empty when none was found

  void Add(std::string_view part) { Line[LineCount++] = part; }
  // What follows "1 NAME ".
  std::span<const std::string_view> Pieces() const { return std::span(Line.data() + 1, LineCount - 1); }
  std::span<const std::string_view> LinePieces() const { return std::span(Line.data(), LineCount); }
  std::string Value() const;
};

// True when the upper-cased word is one of the twenty title words.
bool IsTitle(std::string_view word);

// 'John Henry Smith Jr.': the surname is the last word.
ParsedName ParseNameGivenFirst(std::string_view text);
// 'Smith, John Henry Jr.': the surname is everything before the first comma.
ParsedName ParseNameSurnameFirst(std::string_view text);

void WriteNameGivenFirst(ConverterState& state, std::string_view text);
void WriteNameSurnameFirst(ConverterState& state, std::string_view text);
// The parser that the run's name orientation chooses.
void WriteName(ConverterState& state, std::string_view text);

}  // namespace converter
