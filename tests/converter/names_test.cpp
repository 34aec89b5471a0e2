/*
 * Checks how a name field is split into given names, surname and title, and how the result is
 * written as GEDCOM lines. Tables of texts go through the two parsers, one for each name order,
 * and IsTitle is tested directly because it decides which word leaves the name. The last test runs
 * WriteName into a temporary file and compares the bytes, which also covers the choice of parser
 * by NamesReversed and the UTF-8 output.
 */
#include <gtest/gtest.h>

#include "converter/names.h"
#include "tests/support/run_program.h"

namespace {

using converter::ParsedName;

// Value is the whole name with the surname between slashes. Title is kept apart from it, spelled
// as in the text but without the comma before it.
struct NameCase {
  std::string Text;
  std::string Value;
  std::string Title;
};

// Takes the parser as a function pointer so that both name orders are held to the same two checks.
void ExpectParses(ParsedName (*parse)(std::string_view), const std::vector<NameCase>& cases) {
  for (const NameCase& c : cases) {
    ParsedName name = parse(c.Text);
    EXPECT_EQ(name.Value(), c.Value) << "'" << c.Text << "'";
    EXPECT_EQ(name.Title, c.Title) << "'" << c.Text << "'";
  }
}

// The last word is the surname once a title, if there is one, has been cut from the end. Only one
// title is taken, and the rest is then trimmed back to its last letter: "John Smith Jr. III" gives
// III, and "Jr." becomes the surname "Jr". Without a title nothing is trimmed, so "Esq." keeps its
// stop. The blank before the first slash stays even when there are no given names.
TEST(NameParsing, GivenNamesFirst) {
  ExpectParses(converter::ParseNameGivenFirst,
               {
                   {"John Henry Smith", "John Henry /Smith/", ""},
                   {"  John   Smith  ", "John /Smith/", ""},
                   {"Smith", " /Smith/", ""},
                   {std::string(45, ' '), " //", ""},
                   {"John Smith Jr.", "John /Smith/", "Jr."},
                   {"John Smith, Jr.", "John /Smith/", "Jr."},
                   {"John Smith jr", "John /Smith/", "jr"},
                   {"John Smith Jr. III", "John Smith /Jr/", "III"},
                   {"Dr. John Smith", "Dr. John /Smith/", ""},
                   {"Mary Ann Smith-Jones", "Mary Ann /Smith-Jones/", ""},
                   {"John Smith,Jr.", "John /Smith,Jr./", ""},
                   {"X JR", " /X/", "JR"},
                   {"JR.", " //", "JR."},
                   {"John  Paul Smith", "John  Paul /Smith/", ""},
                   {"Smith, John", "Smith, /John/", ""},
                   {"John Smith Esq.", "John Smith /Esq./", ""},
                   {"John Smith IV", "John Smith /IV/", ""},
                   {"John Rev", " /John/", "Rev"},
                   {"1850 ... Mrs", " //", "Mrs"},  // no letter before the title
                   {"Anne [Smith]. Sr", "Anne /[Smith]/", "Sr"},  // brackets are in the letter range
               });
}

// Surnames of every length up to the whole field, next to blanks and to
// bytes above 127 that are no blanks, and padded to the field's width.
TEST(NameParsing, GivenNamesFirstAtAnyLength) {
  // The field is 45 characters wide, so "B " and the 43 characters of substr(2) fill it exactly.
  const std::string field(45, 'a');
  // Byte A0 must stay part of the surname, even at its end. The blanks before the surname are
  // dropped, while the double blank between "Karl" and "Friedrich" is kept.
  ExpectParses(converter::ParseNameGivenFirst,
               {
                   {"Anna Schmidtk", "Anna /Schmidtk/", ""},
                   {"Anna Schmidtke", "Anna /Schmidtke/", ""},
                   {"Anna Schmidtkes", "Anna /Schmidtkes/", ""},
                   {"Anna Maria Oberschlesingerhof", "Anna Maria /Oberschlesingerhof/", ""},
                   {field, " /" + field + "/", ""},
                   {"B" + field.substr(2) + " C", "B" + field.substr(2) + " /C/", ""},
                   {"B " + field.substr(2), "B /" + field.substr(2) + "/", ""},
                   {"Jos\x82 \xA0M\x81llerhausen", "Jos\x82 /\xA0M\x81llerhausen/", ""},
                   {"Marie\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0", " /Marie\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0\xA0/", ""},
                   {"Hans !!!!!!!!Pfeiffer!", "Hans /!!!!!!!!Pfeiffer!/", ""},
                   {"   Karl  Friedrich        Oberhausen" + std::string(9, ' '), "Karl  Friedrich /Oberhausen/", ""},
                   {"Johann Sebastian Bachmann-Schulze Jr.", "Johann Sebastian /Bachmann-Schulze/", "Jr."},
                   {"Johann Sebastian Bachmann-Schulze,  MISS", "Johann Sebastian /Bachmann-Schulze/", "MISS"},
               });
}

// The strings holding a zero byte are built with an explicit length, since a plain literal would
// end at that byte. D2 and D3 are "R" and "S" with the top bit set, so a comparison that ignores
// that bit would wrongly accept them.
TEST(NameParsing, TitlesAreTheWholeWordOnly) {
  for (const std::string& word : {std::string("JR\0", 3), std::string("\0JR", 3), std::string("J\xD2"), std::string("M\xD3"),
                                 std::string("jR "), std::string(" JR"), std::string("MISSS")}) {
    EXPECT_FALSE(converter::IsTitle(word)) << word;
  }
  for (const char* word : {"mIsS", "jUn.", "Iii", "sEn"}) EXPECT_TRUE(converter::IsTitle(word)) << word;
}

// The comma ends the surname, and one blank after it is skipped. Without a comma the text is kept
// whole before an empty surname, "/ /"; with nothing before the comma no slashes are written.
TEST(NameParsing, SurnameFirst) {
  // The first word after the comma is never a title, so "jr" in "Smith, jr" is a given name. A
  // title later on ends the reading, which is why "Henry" is left out after "Jr.". A double blank
  // or a hyphenated word after the first ends the given names too, and a fourth word is not taken.
  ExpectParses(converter::ParseNameSurnameFirst,
               {
                   {"Smith, John Henry", "John Henry /Smith/", ""},
                   {"Smith,John", "John /Smith/", ""},
                   {"Van Buren, Martin", "Martin /Van Buren/", ""},
                   {"Smith, John Jr.", "John /Smith/", "Jr."},
                   {"Smith, John Henry Jr.", "John Henry /Smith/", "Jr."},
                   {"Smith, John Henry rev", "John Henry /Smith/", "rev"},
                   {"Smith, John Henry William", "John Henry William /Smith/", ""},
                   {"Smith, John Henry William Jr.", "John Henry William /Smith/", ""},
                   {"Smith, John Jr. Henry", "John /Smith/", "Jr."},
                   {"Smith, John, Jr.", "John, /Smith/", "Jr."},
                   {"Smith, Dr. John", "Dr. John /Smith/", ""},
                   {"Smith, jr", "jr /Smith/", ""},
                   {"Smith, Mary-Ann Louise", "Mary-Ann Louise /Smith/", ""},
                   {"Smith, Mary Anne-Louise", "Mary /Smith/", ""},
                   {"Smith, John Henry M-Jones, Mary", "John Henry /Smith/", ""},
                   {"Smith,  John", " John /Smith/", ""},
                   {"Smith, John  Henry", "John /Smith/", ""},
                   {"John Smith", "John Smith / /", ""},
                   {"Smith", "Smith / /", ""},
                   {std::string(45, ' '), " / /", ""},
                   {",John", "John", ""},
                   {",", "", ""},
               });
}

// One full stop at the end is allowed but not needed: "JR." and "jr" match, "JR.." does not.
TEST(NameParsing, TitlesMatchWholeWordsInAnyLetterCase) {
  for (const char* word : {"JR.", "jr", "Sr.", "SR", "dr.", "DR", "Mr.", "MR", "MRS.", "mrs", "Miss", "MS",
                           "Rev.", "REV", "III", "ii", "SEN.", "Sen", "JUN.", "jun"}) {
    EXPECT_TRUE(converter::IsTitle(word)) << word;
  }
  // A comma is not part of a title, so a parser has to remove it before asking. "IV" is refused
  // here, which is why "John Smith IV" has IV as its surname.
  for (const char* word : {"Jr,", "Esq.", "IV", "2nd", "JR..", "", "I"}) EXPECT_FALSE(converter::IsTitle(word)) << word;
}

}  // namespace

// The "1 NAME " line as written, whatever the length of the surname: short
// ones are put between their slashes in place, the longest are written in
// pieces; in UTF-8 output too.
TEST(NameWriting, TheLineIsTheParsedNameWhateverItsLength) {
  // Lines holds every byte expected in the file, line ends included, because a title adds a second
  // line.
  struct WriteCase {
    std::string Text;
    bool Reversed;
    bool Utf8;
    std::string Lines;
  };
  // The longer surname ends in a different letter, so a last character that is lost or overwritten
  // shows up in the comparison.
  const std::string surname45(45, 'q');
  const std::string surname46 = std::string(45, 'q') + "r";
  // The 45 blanks give two blanks before "//", one from the tag and one from the empty given
  // names. For "," nothing follows the tag, and its trailing blank is dropped as well.
  std::vector<WriteCase> cases = {
      {"John Henry Smith", false, false, "1 NAME John Henry /Smith/\r\n"},
      {std::string(45, ' '), false, false, "1 NAME  //\r\n"},
      {"John Smith Jr.", false, false, "1 NAME John /Smith/\r\n1 TITL Jr.\r\n"},
      {"Jos\x82 M\x81ller", false, true, "1 NAME Jos\xC3\xA9 /M\xC3\xBCller/\r\n"},
      {surname45, false, false, "1 NAME  /" + surname45 + "/\r\n"},
      {"Al " + surname46, false, false, "1 NAME Al /" + surname46 + "/\r\n"},
      {"Al " + surname46, false, true, "1 NAME Al /" + surname46 + "/\r\n"},
      {"Smith, John Henry", true, false, "1 NAME John Henry /Smith/\r\n"},
      {"John Smith", true, false, "1 NAME John Smith / /\r\n"},
      {",John", true, false, "1 NAME John\r\n"},
      {",", true, false, "1 NAME\r\n"},
      {surname46 + ", Al Bo Jr.", true, false, "1 NAME Al Bo /" + surname46 + "/\r\n1 TITL Jr.\r\n"},
  };
  // The lengths lie just below, at and above 8 and 16, with the shortest names and a long one
  // besides.
  for (std::size_t length : {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 44}) {
    std::string surname;
    // The letters run through the alphabet, so a piece that is shifted or copied twice cannot look
    // right.
    for (std::size_t i = 0; i < length; ++i) surname += static_cast<char>('a' + i % 26);
    cases.push_back({"Al " + surname, false, false, "1 NAME Al /" + surname + "/\r\n"});
  }
  for (const WriteCase& c : cases) {
    SCOPED_TRACE("'" + c.Text + "'");
    // Each case gets its own directory and state, so no setting or output carries over from the
    // case before.
    testing_support::TempDir dir;
    platform::Console console;
    converter::ConverterState state(console);
    int error = 0;
    state.GedFile.TryCreate(dir.File("out.ged"), {}, error);
    // The switch is set on the file before anything is written, since the conversion from CP437
    // takes place on output: byte 82 becomes C3 A9.
    state.GedFile.WriteUtf8(c.Utf8);
    state.NamesReversed = c.Reversed;
    converter::WriteName(state, c.Text, converter::Named::kPerson);
    // Closing comes before reading, so that lines still held in a buffer reach the file.
    state.GedFile.Close();
    EXPECT_EQ(dir.Read("out.ged"), c.Lines);
  }
}
