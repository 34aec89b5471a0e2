#pragma once
// A date of the research data as GEDCOM 5.5.1 writes it: a date of that
// grammar kept, an approximation or a range put in its keywords, anything
// else made a date phrase, so that no reader takes it for a date it is not.
#include <cstddef>
#include <string>
#include <string_view>

namespace converter {

// What became of a date text.
enum class DateChange {
  // A date of the grammar as it stands.
  kNone,
  // The same date, its months and keywords in capitals: "Abt 12 Jun 1850".
  kCapitals,
  // The same date or phrase with its blanks made single, a control byte
  // taken for a blank, and a phrase's "@" doubled and inner parentheses
  // made brackets, as the grammar wants them.
  kRespelled,
  // An approximation word that is not a keyword: "ca. 1760" to "ABT 1760",
  // "before" to "BEF", "after" to "AFT".
  kApproximation,
  // Two dates joined by a hyphen: "1760-1770" to "BET 1760 AND 1770".
  kRange,
  // The same, its approximation dropped, since the grammar has none of a
  // range: "ca. 1760-1770" to "BET 1760 AND 1770".
  kRangeApproximationDropped,
  // No date: the whole text once in parentheses, "(Michaelmas 1850)". A text
  // of control bytes alone gives the empty text: no date at all.
  kPhrase,
};

struct GedcomDate {
  std::string Text;
  DateChange Change = DateChange::kNone;
};

// The longest date value the grammar allows; a text of up to 16 characters
// never gives a longer one.
inline constexpr std::size_t kMaxGedcomDateLength = 35;

// text: the date as the record holds it, without its leading and trailing
// blanks. Only the Gregorian calendar is known.
GedcomDate ToGedcomDate(std::string_view text);

// Whether the date was one of the grammar, letter case aside.
inline bool IsGedcomDate(DateChange change) { return change == DateChange::kNone || change == DateChange::kCapitals; }
// Whether the text, as ToGedcomDate takes it, is a date of the grammar,
// letter case aside: what a file without --utf8 writes as it stands.
bool IsGedcomDateText(std::string_view text);

}  // namespace converter
