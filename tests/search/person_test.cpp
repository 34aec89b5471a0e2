// Names and places, from the bytes of the records.
#include <gtest/gtest.h>

#include "search/person.h"
#include "tests/support/run_program.h"
#include "tools/paf_database.h"

namespace search {
namespace {

// The forms are tried from longest to shortest: all five pieces, then without T, then G1 G2 S,
// then G1 S. The first whose length is at most 39 wins.
TEST(AssembleName, TakesTheLongestFormThatFits) {
  struct Case {
    const char *G1, *G2, *G3, *S, *T, *Name;
  };
  const std::string ten = "ABCDEFGHIJ";
  // The length test counts a separator for each piece after the first, empty or not, but the
  // joined text writes none for an empty one. So 17 + 3 + 17 letters with two empty pieces measure
  // 41, then 40 without T, and only G1 G2 S at 39 fits. An empty G1 still leaves the blank that
  // follows it, as in ' B S'.
  const Case cases[] = {
      {"A", "B", "C", "S", "T", "A B C S T"},
      {"", "B", "", "S", "", " B S"},
      {"", "", "", "S", "", " S"},
      {"", "", "", "", "", ""},
      {"Anna", "", "Maria", "Holt", "", "Anna Maria Holt"},
      // 4 x 10 + 3 + 4 = 47 and 43 are too long; 32 fits.
      {"Aaaaaaaaaa", "Bbbbbbbbbb", "Cccccccccc", "Dddddddddd", "Jr.", "Aaaaaaaaaa Bbbbbbbbbb Dddddddddd"},
      // Exactly 39 with all five pieces; one more and the title goes.
      {"Aaaaaaaa", "Bbbbbbbbb", "Ccccccc", "Ssssssss", "Ttt", "Aaaaaaaa Bbbbbbbbb Ccccccc Ssssssss Ttt"},
      {"Aaaaaaaa", "Bbbbbbbbb", "Ccccccc", "Ssssssss", "Tttt", "Aaaaaaaa Bbbbbbbbb Ccccccc Ssssssss"},
      {"Aaaaaaaaaaaaaaaaa", "Bbb", "", "Sssssssssssssssss", "", "Aaaaaaaaaaaaaaaaa Bbb Sssssssssssssssss"},
      {"Aaaaaaaaaaaaaaaaa", "Bbbb", "Cccc", "Sssssssssssssssss", "Tttt", "Aaaaaaaaaaaaaaaaa Sssssssssssssssss"},
      // Empty pieces still count a separator: the title goes, though
      // 'A S Jr' would have fitted in 38.
      {"Aaaaaaaaaaaaaaaaa", "", "", "Sssssssssssssssss", "Jr", "Aaaaaaaaaaaaaaaaa Sssssssssssssssss"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinNamePieces(c.G1, c.G2, c.G3, c.S, c.T).View(), c.Name);
  }
}

TEST(AssemblePlace, JoinsThePiecesThatAreThere) {
  // The text is copied into a string within this statement, because the object that
  // JoinPlacePieces returns ends with it.
  auto place = [](std::array<std::string_view, 4> pieces) { return std::string(JoinPlacePieces(pieces).View()); };
  EXPECT_EQ(place({"P", "Q", "", ""}), "P, Q");
  // A piece after the first brings its own comma whenever it is not empty, even if nothing stands
  // before it, so an empty first piece leaves a leading comma.
  EXPECT_EQ(place({"", "Q", "", "S"}), ", Q, S");
  EXPECT_EQ(place({"P", "", "", ""}), "P");
  EXPECT_EQ(place({"", "", "", ""}), "");
  EXPECT_EQ(place({"A", "B", "C", "D"}), "A, B, C, D");
}

TEST(ReadNamePiece, EndsAtAControlByteAndKeeps17Characters) {
  auto piece = [](const std::string& bytes) { return std::string(PieceText(bytes)); };
  EXPECT_EQ(piece("Holtmann" + std::string(11, '\0')), "Holtmann");
  // The field has 19 bytes but a piece keeps 17, so the R and S are dropped even though no control
  // byte ends the text.
  EXPECT_EQ(piece("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(piece("Van der Berghe\x1f" "xyzz"), "Van der Berghe");
  EXPECT_EQ(piece(std::string("\x01" "Holtmann") + std::string(10, ' ')), "");
  // Blanks at either end and bytes from 0x80 up belong to the piece; nothing is trimmed.
  EXPECT_EQ(piece("  \xe9l\xe8ve  \xff"), "  \xe9l\xe8ve  \xff");
}

TEST(ReadNamePiece, FindsTheFirstControlByteWhereverItStands) {
  // Every place in the 19 bytes, with the bytes around 32 and 128 before
  // it, so that a test of eight bytes at a time misses none.
  for (char control : {'\0', '\x01', '\x1f'}) {
    // Where char is signed, the letters from 0x80 up are negative, so a plain comparison with 32
    // would take them for control bytes and end the piece too early.
    for (char letter : {' ', 'a', '\x7f', '\x80', '\xe0', '\xff'}) {
      // The last value, 19, lies past the field and stands for no control byte at all. For 17, 18
      // and 19 the limit of 17 characters decides the length, not the control byte.
      for (std::size_t at = 0; at <= 19; ++at) {
        std::string bytes(19, letter);
        if (at < bytes.size()) bytes[at] = control;
        SCOPED_TRACE(at);
        EXPECT_EQ(PieceText(bytes), bytes.substr(0, std::min<std::size_t>(at, 17)));
      }
    }
  }
}

TEST(LoadPerson, GivesTheNameAndTheMarriageOfASpouseLinkedToOne) {
  tools::PafDatabase db;
  // The surname goes in first but comes out last: these pieces are expected back as 'Johann Peter
  // Holtmann'.
  int husband = db.AddPerson({"Holtmann", "Johann", "Peter", "", ""});
  int wife = db.AddPerson({"Kessler", "Anna", "", "", ""});
  int unlinked = db.AddPerson({"Brandt", "Otto", "", "", ""});
  int mrin = db.AddMarriage(husband, wife, tools::PackDate(1850, 6, 12), {"Springfield", "Greene", "", ""});
  // The longest name, date and place there can be.
  const std::string piece(17, 'P');
  int groom = db.AddPerson({std::string(17, 'S'), std::string(17, 'G'), "", "", ""});
  // The second year is stored as an offset from the first, so 4095 with 255 reads as 4350. Four
  // pieces of 17 letters and three separators of two make a place of 74 characters. The wife is
  // number 0, so the marriage has one known spouse.
  int longest =
      db.AddMarriage(groom, 0, tools::PackDate(4095, 12, 31, tools::kBefore, 255), {piece, piece, piece, piece});
  // The header has to be set after the last person is added and before the files are written,
  // since it is taken from the count.
  db.SetHeaderFromCount();
  testing_support::TempDir dir;
  ASSERT_TRUE(db.WriteTo(dir.Path()));
  platform::Console console;
  SearchState state(console);
  state.IndivFile.Open(dir.File("INDIV2.DAT"));
  state.NameFile.Open(dir.File("NAME2.DAT"));
  state.MarrFile.Open(dir.File("MARR2.DAT"));

  struct Case {
    int Rin;
    std::int64_t Marriage;
    const char* Name;
    std::optional<std::array<const char*, 3>> Texts;  // date, key, place
  };
  // Both spouses get the same marriage texts. Marriage 0 asks for none, a person who is not linked
  // to the given marriage gets a name alone, and person 0 is 'Unknown' whatever marriage is
  // passed.
  const Case cases[] = {
      {husband, mrin, "Johann Peter Holtmann", {{"12 Jun 1850", "18500612", "Springfield, Greene"}}},
      {wife, mrin, "Anna Kessler", {{"12 Jun 1850", "18500612", "Springfield, Greene"}}},
      {husband, 0, "Johann Peter Holtmann", std::nullopt},
      {unlinked, mrin, "Otto Brandt", std::nullopt},
      {0, mrin, "Unknown", std::nullopt},
      {groom, longest, "GGGGGGGGGGGGGGGGG SSSSSSSSSSSSSSSSS",
       {{"Bef 31 Dec 4095/4350", "40951231",
         "PPPPPPPPPPPPPPPPP, PPPPPPPPPPPPPPPPP, PPPPPPPPPPPPPPPPP, PPPPPPPPPPPPPPPPP"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LoadedPerson person = LoadPerson(state, c.Rin, c.Marriage);
    EXPECT_EQ(person.FullName.View(), c.Name);
    // This must be an ASSERT: the lines below dereference both optionals, and a mismatch has to
    // end the test before they do.
    ASSERT_EQ(person.Marriage.has_value(), c.Texts.has_value());
    if (!c.Texts) continue;
    EXPECT_EQ(person.Marriage->DateText.View(), (*c.Texts)[0]);
    EXPECT_EQ(person.Marriage->DateKey.View(), (*c.Texts)[1]);
    EXPECT_EQ(person.Marriage->PlaceText.View(), (*c.Texts)[2]);
  }
}

}  // namespace
}  // namespace search
