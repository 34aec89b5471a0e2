/*
 * Checks how free date texts become GEDCOM dates: each row gives a text, the spelling expected
 * from ToGedcomDate and the kind of change it should report. The rows of the tables go through
 * ExpectDates, which also holds the short check IsGedcomDateText to the same verdict. Rows and
 * tests share no state, so they can be added or moved freely. The kind of change matters as much
 * as the text, because IsGedcomDate decides from it alone whether the input already was a date.
 */
#include <string>

#include <gtest/gtest.h>

#include "converter/gedcom_date.h"

namespace {

using converter::DateChange;
using converter::ToGedcomDate;

// Change holds a single reason even when several apply. "12  Jun   1850" needs both capitals and
// fewer blanks, and expects kRespelled, so respelling outranks capitals.
struct DateCase {
  std::string Text;
  std::string Written;
  DateChange Change;
};

// A failed row does not stop the rest. The text is quoted in the message because some rows differ
// only in their blanks.
void ExpectDates(std::initializer_list<DateCase> cases) {
  for (const DateCase& c : cases) {
    converter::GedcomDate date = ToGedcomDate(c.Text);
    EXPECT_EQ(date.Text, c.Written) << "'" << c.Text << "'";
    EXPECT_EQ(date.Change, c.Change) << "'" << c.Text << "'";
    // The short way a file without --utf8 tells its dates agrees.
    EXPECT_EQ(converter::IsGedcomDateText(c.Text), converter::IsGedcomDate(c.Change)) << "'" << c.Text << "'";
  }
}

// The line between kCapitals and kApproximation is whether the word already is the GEDCOM keyword:
// "abt 1760" only needs capitals, while "about 1760" and "bef. 1800", with its full stop, are
// replaced. A range has no place for an approximation, so "ca. 1760-1770" loses its "ca." and
// reports that with a kind of its own.
TEST(GedcomDate, TheFormsOfTheRequest) {
  ExpectDates({
      {"12 JUN 1850", "12 JUN 1850", DateChange::kNone},
      {"12 Jun 1850", "12 JUN 1850", DateChange::kCapitals},
      {"jun 1850", "JUN 1850", DateChange::kCapitals},
      {"1850", "1850", DateChange::kNone},
      {"850", "850", DateChange::kNone},
      {"ca. 1760", "ABT 1760", DateChange::kApproximation},
      {"c. 1760", "ABT 1760", DateChange::kApproximation},
      {"abt 1760", "ABT 1760", DateChange::kCapitals},
      {"about 1760", "ABT 1760", DateChange::kApproximation},
      {"bef. 1800", "BEF 1800", DateChange::kApproximation},
      {"before 1800", "BEF 1800", DateChange::kApproximation},
      {"aft. 1800", "AFT 1800", DateChange::kApproximation},
      {"after 1800", "AFT 1800", DateChange::kApproximation},
      {"1760-1770", "BET 1760 AND 1770", DateChange::kRange},
      {"ca. 1760-1770", "BET 1760 AND 1770", DateChange::kRangeApproximationDropped},
      {"Michaelmas 1850", "(Michaelmas 1850)", DateChange::kPhrase},
  });
}

// Only letter case may change here: the leading zero of "01 JUN 1850" stays, and so does the small
// "text" inside the brackets of INT. A dual year must name the next year, modulo 100, so 1799/00
// passes. 29 FEB 1747/48 is accepted because 1748 is a leap year, though 1747 is not.
TEST(GedcomDate, DatesOfTheGrammarKeepTheirFormInCapitals) {
  ExpectDates({
      {"Bet 1760 and 1770", "BET 1760 AND 1770", DateChange::kCapitals},
      {"FROM 1760 TO 1770", "FROM 1760 TO 1770", DateChange::kNone},
      {"from 1760", "FROM 1760", DateChange::kCapitals},
      {"to jun 1770", "TO JUN 1770", DateChange::kCapitals},
      {"cal 1760", "CAL 1760", DateChange::kCapitals},
      {"est 1760", "EST 1760", DateChange::kCapitals},
      {"Aft 3 Mar 1800", "AFT 3 MAR 1800", DateChange::kCapitals},
      {"int 1850 (text)", "INT 1850 (text)", DateChange::kCapitals},
      {"1747/48", "1747/48", DateChange::kNone},
      {"12 feb 1799/00", "12 FEB 1799/00", DateChange::kCapitals},
      {"500 b.c.", "500 B.C.", DateChange::kCapitals},
      {"01 JUN 1850", "01 JUN 1850", DateChange::kNone},
      {"29 FEB 1904", "29 FEB 1904", DateChange::kNone},
      {"29 FEB 1747/48", "29 FEB 1747/48", DateChange::kNone},
      // A reversed range is written as the data says it, not guessed at.
      {"BET 1770 AND 1760", "BET 1770 AND 1760", DateChange::kNone},
      {"(Michaelmas)", "(Michaelmas)", DateChange::kNone},
      {"()", "()", DateChange::kNone},
  });
}

// Runs of blanks shrink to one, a tab counts as a blank and a line end at the close is dropped.
// Inside a phrase "@" is doubled and inner round brackets become square ones. A text of control
// bytes alone leaves an empty string, still reported as kPhrase, so callers must be ready for a
// phrase without text.
TEST(GedcomDate, BlanksAndControlBytesAreRespelled) {
  ExpectDates({
      {"12  Jun   1850", "12 JUN 1850", DateChange::kRespelled},
      {"12 JUN 1850\r\n", "12 JUN 1850", DateChange::kRespelled},
      {"abt\t1760", "ABT 1760", DateChange::kRespelled},
      {"(a@b)", "(a@@b)", DateChange::kRespelled},
      {"(a (b) c)", "(a [b] c)", DateChange::kRespelled},
      {"\x01\x02", "", DateChange::kPhrase},
  });
}

// Either end of a range may lack a month, and the ends are compared only as far as both are known:
// "Jun 1850-1850" is not reversed. "est." becomes EST and is not merged into ABT. "3 May-4
// May1850" stays a phrase, since its first end has no year.
TEST(GedcomDate, ApproximationsAndRangesOfFullDates) {
  ExpectDates({
      {"abt 12 Jun 1850", "ABT 12 JUN 1850", DateChange::kCapitals},
      {"ca. 12 Jun 1850", "ABT 12 JUN 1850", DateChange::kApproximation},
      {"ca.1760", "ABT 1760", DateChange::kApproximation},
      {"CIRCA 1760", "ABT 1760", DateChange::kApproximation},
      {"ca 1760", "ABT 1760", DateChange::kApproximation},
      {"abt. 1760", "ABT 1760", DateChange::kApproximation},
      {"est. 1760", "EST 1760", DateChange::kApproximation},
      {"Bef. Jun 1800", "BEF JUN 1800", DateChange::kApproximation},
      {"1760 - 1770", "BET 1760 AND 1770", DateChange::kRange},
      {"1760 -1770", "BET 1760 AND 1770", DateChange::kRange},
      {"Jun 1850-1851", "BET JUN 1850 AND 1851", DateChange::kRange},
      {"Jun 1850-1850", "BET JUN 1850 AND 1850", DateChange::kRange},
      {"1760-1760", "BET 1760 AND 1760", DateChange::kRange},
      {"3 May-4 May1850", "(3 May-4 May1850)", DateChange::kPhrase},
      {"abt 1760-1770", "BET 1760 AND 1770", DateChange::kRangeApproximationDropped},
      {"c. 1760 - 1770", "BET 1760 AND 1770", DateChange::kRangeApproximationDropped},
  });
}

// A rejected text keeps its own letter case and spacing within the brackets. Control bytes become
// one blank each, so the CR and LF in "Ostern\r\n1850" leave two blanks, where an accepted date
// would have them reduced to one. "(Michaelmas" has no closing bracket, so it is wrapped as a
// whole and its own bracket turns square.
TEST(GedcomDate, AnythingElseIsAPhrase) {
  ExpectDates({
      // Not a day of the month, in Gregorian leap years.
      {"31 Feb 1850", "(31 Feb 1850)", DateChange::kPhrase},
      {"0 Jun 1850", "(0 Jun 1850)", DateChange::kPhrase},
      {"29 Feb 1900", "(29 Feb 1900)", DateChange::kPhrase},
      {"29 Feb 1800/01", "(29 Feb 1800/01)", DateChange::kPhrase},
      {"123 Jun 1850", "(123 Jun 1850)", DateChange::kPhrase},
      // Years of 1, 2 or 5 digits, year 0, a dual year that is no next year.
      {"5", "(5)", DateChange::kPhrase},
      {"85", "(85)", DateChange::kPhrase},
      {"12345", "(12345)", DateChange::kPhrase},
      {"0000", "(0000)", DateChange::kPhrase},
      {"1747/49", "(1747/49)", DateChange::kPhrase},
      {"1747/8", "(1747/8)", DateChange::kPhrase},
      // Months spelled out or numbered, ISO dates, years cut short.
      {"June 1850", "(June 1850)", DateChange::kPhrase},
      {"12.6.1850", "(12.6.1850)", DateChange::kPhrase},
      {"1850-06-12", "(1850-06-12)", DateChange::kPhrase},
      {"1850-06", "(1850-06)", DateChange::kPhrase},
      {"1760-70", "(1760-70)", DateChange::kPhrase},
      // A range that ends before it starts, an approximation of no date,
      // a range whose first end is not approximate but before or after.
      {"1770-1760", "(1770-1760)", DateChange::kPhrase},
      {"Jul 1850-1849", "(Jul 1850-1849)", DateChange::kPhrase},
      {"ca.", "(ca.)", DateChange::kPhrase},
      {"bef. 1760-1770", "(bef. 1760-1770)", DateChange::kPhrase},
      {"BET 1760", "(BET 1760)", DateChange::kPhrase},
      {"INT 1850", "(INT 1850)", DateChange::kPhrase},
      {"JUN 1850 B.C.", "(JUN 1850 B.C.)", DateChange::kPhrase},
      // The phrase is one well-formed line of a GEDCOM file.
      {"1850 (bapt)", "(1850 [bapt])", DateChange::kPhrase},
      {"(Michaelmas", "([Michaelmas)", DateChange::kPhrase},
      {"@#DJULIAN@ 1750", "(@@#DJULIAN@@ 1750)", DateChange::kPhrase},
      {"Ostern\r\n1850", "(Ostern  1850)", DateChange::kPhrase},
      {"sp\x84ter", "(sp\x84ter)", DateChange::kPhrase},
  });
}

// "@" is the costliest input because each one is written twice.
TEST(GedcomDate, TheLongestFieldGivesADateValueOfTheGrammarsLength) {
  converter::GedcomDate date = ToGedcomDate(std::string(15, '@'));
  // 15 signs give 30, and the two brackets bring the value to 32 characters.
  EXPECT_EQ(date.Text, "(" + std::string(30, '@') + ")");
  EXPECT_LE(date.Text.size(), converter::kMaxGedcomDateLength);
}

// The verdict is about the input, not the result: "12  JUN 1850" comes out as a proper date but
// had to be respelled, so it does not count as one.
TEST(GedcomDate, OnlyTheUnchangedAndTheCapitalsAreGedcomDates) {
  EXPECT_TRUE(converter::IsGedcomDate(ToGedcomDate("12 JUN 1850").Change));
  EXPECT_TRUE(converter::IsGedcomDate(ToGedcomDate("Abt 1760").Change));
  for (const char* text : {"ca. 1760", "1760-1770", "12  JUN 1850", "Michaelmas"}) {
    EXPECT_FALSE(converter::IsGedcomDate(ToGedcomDate(text).Change)) << text;
  }
}

}  // namespace
