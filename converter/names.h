#pragma once
// The two name parsers: one free-text name becomes a "1 NAME " line with the
// surname between slashes and, for a recognised title, a "1 TITL " line.
#include <string>
#include <string_view>

#include "converter/state.h"

namespace converter {

// Views of the name text the parser was given. The "1 NAME " line is the
// given names, then, when the name is marked, " /", the surname and "/".
struct ParsedName {
  std::string_view Given;    // one view of the source: the given names as they stand in it
  std::string_view Surname;  // " " for a name without a comma, surname first: its line ends " / /"
  bool Marked = true;        // false: the line is the given names alone
  std::string_view Title;    // as the source writes it; empty when none was found

  // What follows "1 NAME ".
  std::string Value() const;
  // Neither given names nor a surname: the line has no name in it.
  bool IsEmpty() const;
};

// Whose name a name line gives: the record's person or a relative.
enum class Named { kPerson, kFather, kMother, kSpouse };

// True when the upper-cased word is one of the twenty title words.
bool IsTitle(std::string_view word);

// 'John Henry Smith Jr.': the surname is the last word.
ParsedName ParseNameGivenFirst(std::string_view text);
// 'Smith, John Henry Jr.': the surname is everything before the first comma.
ParsedName ParseNameSurnameFirst(std::string_view text);

void WriteNameGivenFirst(ConverterState& state, std::string_view text, Named whose);
void WriteNameSurnameFirst(ConverterState& state, std::string_view text, Named whose);
// The parser that the run's name orientation chooses.
void WriteName(ConverterState& state, std::string_view text, Named whose);

}  // namespace converter
