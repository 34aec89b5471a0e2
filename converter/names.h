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
  // What follows "1 NAME ", in pieces.
  std::array<std::string_view, 8> Parts{};
  std::size_t PartCount = 0;
  std::string_view Title;  // as the source writes it; empty when none was found

  void Add(std::string_view part) { Parts[PartCount++] = part; }
  std::span<const std::string_view> Pieces() const { return std::span(Parts.data(), PartCount); }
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
