// The report's rows as data: the fields' quoting, the dates without their
// alignment, and an entry's row in both forms.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/marriage_date.h"
#include "search/report_data.h"
#include "tools/paf_database.h"

namespace search {
namespace {

// Csv encloses a field that holds a comma, a quote, a CR or an LF, and doubles the quotes inside:
// a lone quote becomes four. Tsv has no quoting, so each tab, CR or LF turns into one blank, and
// CR LF into two.
TEST(DataRows, QuoteCsvFieldsWhereNeededAndBlankTsvSeparators) {
  struct Case {
    std::string Field, Csv, Tsv;
  };
  const Case cases[] = {
      {"Ozark", "Ozark", "Ozark"},
      {"", "", ""},
      {" 8500000", " 8500000", " 8500000"},
      {"Greene, Missouri", "\"Greene, Missouri\"", "Greene, Missouri"},
      {"Wilhelm \"Willi\"", "\"Wilhelm \"\"Willi\"\"\"", "Wilhelm \"Willi\""},
      {"\"", "\"\"\"\"", "\""},
      {"a\rb", "\"a\rb\"", "a b"},
      {"a\nb", "\"a\nb\"", "a b"},
      {"a\r\n", "\"a\r\n\"", "a  "},
      // A tab separates only tsv's fields.
      {"a\tb", "a\tb", "a b"},
      {"K\xC3\xB6ln", "K\xC3\xB6ln", "K\xC3\xB6ln"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    // Each row starts with a field and its separator, to show that AppendField leaves what is
    // there and adds no separator of its own.
    std::string csv = "x,", tsv = "x\t";
    DataRows::AppendField(csv, ReportFormat::kCsv, c.Field);
    DataRows::AppendField(tsv, ReportFormat::kTsv, c.Field);
    EXPECT_EQ(csv, "x," + c.Csv);
    EXPECT_EQ(tsv, "x\t" + c.Tsv);
  }
}

// DecodeDate pads a day to two places and a year to four, so day 4 starts with a blank and 'Jun/
// 1' has three after the slash. The blanks between parts stay, but none is left at the front or
// after the slash.
TEST(DateWithoutAlignment, KeepsOnlyTheBlanksBetweenParts) {
  struct Case {
    std::string Bytes, Date;
  };
  const Case cases[] = {
      {tools::PackDate(1850, 6, 12), "12 Jun 1850"},
      {tools::PackDate(1877, 10, 4), "4 Oct 1877"},
      {tools::PackDate(1850, 6, 5, tools::kAbout), "Abt 5 Jun 1850"},
      {tools::PackDate(850, 0, 0, tools::kBefore, 1), "Bef 850/851"},
      {tools::PackDate(999, 12, 31), "31 Dec 999"},
      {tools::PackDate(12), "12"},
      {tools::PackDate(0, 6, 0, tools::kExact, 1), "Jun/1"},
      {tools::PackDate(1850, 13, 2), "2 13 1850"},
      {tools::PackDate(1750, 2, 3, tools::kAfter, 1), "Aft 3 Feb 1750/1751"},
      {tools::NoDate(), ""},
  };
  for (const Case& c : cases) {
    BoundedText<kMaxDateWidth> text;
    BoundedText<kDateKeyWidth> key;
    // The text comes from the decoder, not from a literal, so the test follows the alignment that
    // DecodeDate really gives.
    DecodeDate(c.Bytes, text, key);
    SCOPED_TRACE(std::string(text.View()));
    EXPECT_EQ(DateWithoutAlignment(text.View()), c.Date);
  }
}

TEST(DataRows, GiveTheHeaderAndAnEntrysFieldsInUtf8) {
  MatchList list;
  MarriageTexts texts;
  // The year 850 has three digits, so the row shows both treatments: the date loses its padding,
  // while the key keeps its leading blank, ' 8501004'.
  DecodeDate(tools::PackDate(850, 10, 4, tools::kAbout, 1), texts.DateText, texts.DateKey);
  // The bytes 94 and E1 are o-umlaut and sharp s in code page 437, and the rows must give them as
  // C3 B6 and C3 9F. The literal is split before 'en' because e is a hex digit and would be read
  // into the escape.
  texts.PlaceText = JoinedPlace(std::string_view("K\x94ln, Preu\xE1" "en"));
  // A name may hold what looks like a RIN; the last one is the RIN.
  const JoinedName husband("Wilhelm \"Willi\" (2)"), unknown("Unknown");
  InsertMatch(list, FoundMarriage{65535, texts, husband, 32767, unknown, 0});
  MatchNode node = *OrderedMatches(list).begin();

  DataRows csv(ReportFormat::kCsv);
  EXPECT_EQ(csv.Header(), "mrin,date,date_key,place,husband,husband_rin,wife,wife_rin");
  EXPECT_EQ(csv.Row(node),
            "65535,Abt 4 Oct 850/851, 8501004,\"K\xC3\xB6ln, Preu\xC3\x9F" "en\",\"Wilhelm \"\"Willi\"\" (2)\","
            "32767,Unknown,0");
  DataRows tsv(ReportFormat::kTsv);
  EXPECT_EQ(tsv.Header(), "mrin\tdate\tdate_key\tplace\thusband\thusband_rin\twife\twife_rin");
  EXPECT_EQ(tsv.Row(node),
            "65535\tAbt 4 Oct 850/851\t 8501004\tK\xC3\xB6ln, Preu\xC3\x9F" "en\tWilhelm \"Willi\" (2)\t32767\t"
            "Unknown\t0");
}

TEST(DataRows, TakeThePlaceAsTheReportsHeadingHoldsIt) {
  MatchList list;
  const MarriageTexts undated{};
  MarriageTexts placed;
  placed.PlaceText = JoinedPlace(std::string(kMaxPlaceWidth, 'P'));
  const JoinedName nobody("");
  // Both marriages have the all-zero key, so they stay in the order inserted and nodes[0] is
  // number 7. An empty name leaves an empty field, but its RIN is still given.
  InsertMatch(list, FoundMarriage{7, undated, nobody, 1, nobody, 2});
  InsertMatch(list, FoundMarriage{12345, placed, nobody, 3, nobody, 4});
  std::vector<MatchNode> nodes(OrderedMatches(list).begin(), OrderedMatches(list).end());
  DataRows tsv(ReportFormat::kTsv);
  EXPECT_EQ(tsv.Row(nodes[0]), "7\t\t00000000\t\t\t1\t\t2");
  // Cut with the heading at 80 characters.
  EXPECT_EQ(tsv.Row(nodes[1]), "12345\t\t00000000\t" + std::string(72, 'P') + "\t\t3\t\t4");
}

}  // namespace
}  // namespace search
