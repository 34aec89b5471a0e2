// The date check itself: the values of the grammar pass, each fault is named.
#include "tests/support/gedcom_date_check.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testing_support::DateValueProblem;

// Takes a string rather than a char, so that a character of several bytes can be repeated whole.
std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(GedcomDateCheck, TakesEveryFormOfTheGrammar) {
  // The values at the edge matter most: 33 characters and two parentheses make exactly 35, and the
  // last value is just as long in characters although it takes 68 bytes. The two dual years cover
  // a leap day that only the second year has and the turn of a century.
  const std::vector<std::string> values = {
      "12 JUN 1850", "JUN 1850", "1850", "850", "01 JAN 1000", "29 FEB 1904", "500 B.C.", "1747/48",
      "29 FEB 1747/48", "1799/00", "ABT 1760", "CAL JUN 1760", "EST 1760", "BEF 1800", "AFT 3 MAR 1800",
      "BET 1760 AND 1770", "FROM 1760", "TO 1770", "FROM 1760 TO 12 JUN 1770", "INT 1850 (text)",
      "(Michaelmas 1850)", "()", "(a@@b)", "(" + std::string(33, 'x') + ")",
      // 35 characters, 33 of them of two bytes.
      "(" + Repeated("\xc3\xa4", 33) + ")"};
  for (const std::string& value : values) {
    EXPECT_EQ(DateValueProblem(value), "") << value;
  }
}

TEST(GedcomDateCheck, NamesWhatIsNoDate) {
  // A fault of length or form repeats the whole value, while a calendar fault names the single
  // date first and then the value it stands in, as the BET case shows. The 34 letters with their
  // parentheses are 36 characters, one too many. 1900 has no leap day, being divisible by 100 but
  // not by 400.
  const std::pair<std::string, std::string> cases[] = {
      {"12 Jun 1850", "not of the grammar: 12 Jun 1850"},
      {"12  JUN 1850", "not of the grammar: 12  JUN 1850"},
      {"ca. 1760", "not of the grammar: ca. 1760"},
      {"1760-1770", "not of the grammar: 1760-1770"},
      {"85", "not of the grammar: 85"},
      {"JUN 500 B.C.", "not of the grammar: JUN 500 B.C."},
      {"BET 1760", "not of the grammar: BET 1760"},
      {"INT 1850", "not of the grammar: INT 1850"},
      {"Michaelmas", "not of the grammar: Michaelmas"},
      {"(a (b) c)", "not of the grammar: (a (b) c)"},
      {"(a@b)", "not of the grammar: (a@b)"},
      {"(a\tb)", "not of the grammar: (a\tb)"},
      {"(" + std::string(34, 'x') + ")", "longer than 35 characters: (" + std::string(34, 'x') + ")"},
      {"31 FEB 1850", "no such day: 31 FEB 1850 in 31 FEB 1850"},
      {"29 FEB 1900", "no such day: 29 FEB 1900 in 29 FEB 1900"},
      {"BET 1760 AND 0 JUN 1770", "no such day: 0 JUN 1770 in BET 1760 AND 0 JUN 1770"},
      {"0000", "year 0 in 0000"},
      {"1747/49", "dual year 1747/49 of no next year in 1747/49"},
  };
  for (const auto& [value, problem] : cases) EXPECT_EQ(DateValueProblem(value), problem) << value;
}

TEST(GedcomDateCheck, ChecksTheDateLinesOfAFileByLine) {
  std::string file = "0 HEAD\r\n1 DATE 3 Jan 2027\r\n0 @I1@ INDI\r\n1 BIRT\r\n2 DATE abt 1760\r\n2 DATE 1850\r\n"
                     "2 DATE\r\n0 TRLR\r\n";
  EXPECT_EQ(testing_support::DateLineProblems(file),
            (std::vector<std::string>{"line 5: not of the grammar: abt 1760", "line 7: no date value"}));
}

}  // namespace
