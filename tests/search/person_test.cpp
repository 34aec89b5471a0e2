// Names and places, from the bytes of the records.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "search/person.h"
#include "tests/support/run_program.h"
#include "tools/paf_database.h"

namespace search {
namespace {

// The database's files opened as the search opens them.
class OpenedDatabase {
 public:
  // The header is set in the database before WriteTo, so the files opened below already carry it.
  // A write that fails is only recorded here, because gtest's ASSERT macros cannot be used in a
  // constructor.
  explicit OpenedDatabase(tools::PafDatabase& db) : state_(console_) {
    db.SetHeaderFromCount();
    EXPECT_TRUE(db.WriteTo(dir_.Path()));
    state_.IndivFile.Open(dir_.File("INDIV2.DAT"));
    state_.NameFile.Open(dir_.File("NAME2.DAT"));
    state_.MarrFile.Open(dir_.File("MARR2.DAT"));
  }
  SearchState& State() { return state_; }

 private:
  // The order of the members matters, as they are destroyed from the last to the first: the state
  // with its open files goes before the console it was built on, and the directory that holds the
  // files goes last.
  testing_support::TempDir dir_;
  platform::Console console_;
  SearchState state_;
};

TEST(AssembleName, TakesTheLongestFormThatFits) {
  struct Case {
    const char *G1, *G2, *G3, *S, *T, *Name;
  };
  // The limit is 39 characters, and the forms are tried from the longest down. With pieces of 17,
  // 3 and 17 letters the full form counts 37 + 4 = 41 and the one without T 37 + 3 = 40, so G1, G2
  // and S are joined, 37 + 2 = 39. One more letter in G2 makes that 40 and leaves G1 and S, 35.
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
  tools::PafDatabase db;
  // The record takes S first, while a case lists the pieces in the order in which the name joins
  // them.
  for (const Case& c : cases) db.AddPerson({c.S, c.G1, c.G2, c.G3, c.T});
  OpenedDatabase opened(db);
  int rin = 0;
  for (const Case& c : cases) {
    // Persons are numbered from 1 in the order added, so the raised rin keeps step with the cases.
    // Marriage 0 asks for the name alone.
    EXPECT_EQ(LoadPerson(opened.State(), ++rin, 0).FullName.View(), c.Name);
  }
}

TEST(AssemblePlace, JoinsThePiecesThatAreThere) {
  // An empty first piece still leaves its separator, as in ', Q, S', while an empty later piece
  // leaves nothing.
  const std::array<std::string_view, 4> places[] = {
      {"P", "Q", "", ""}, {"", "Q", "", "S"}, {"P", "", "", ""}, {"", "", "", ""}, {"A", "B", "C", "D"}};
  tools::PafDatabase db;
  int husband = db.AddPerson({"Holtmann", "Johann", "", "", ""});
  for (const auto& place : places) {
    db.AddMarriage(husband, 0, tools::NoDate(),
                   {std::string(place[0]), std::string(place[1]), std::string(place[2]), std::string(place[3])});
  }
  OpenedDatabase opened(db);
  const char* expected[] = {"P, Q", ", Q, S", "P", "", "A, B, C, D"};
  for (std::int64_t mrin = 1; mrin <= 5; ++mrin) {
    // A failure has to end the test here, since PlaceText would otherwise still hold the place of
    // the marriage before.
    ASSERT_TRUE(LoadPerson(opened.State(), husband, mrin).HasMarriage);
    EXPECT_EQ(opened.State().DecodedTexts.PlaceText.View(), expected[mrin - 1]);
  }
}

// Bytes from 128 up and blanks, leading or trailing, belong to the text; just a byte below 32 ends
// it. A control byte in front gives an empty piece, whatever follows.
TEST(ReadNamePiece, EndsAtAControlByteAndKeeps17Characters) {
  auto piece = [](const std::string& bytes) { return std::string(PieceText(bytes)); };
  EXPECT_EQ(piece("Holtmann" + std::string(11, '\0')), "Holtmann");
  EXPECT_EQ(piece("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(piece("Van der Berghe\x1f" "xyzz"), "Van der Berghe");
  EXPECT_EQ(piece(std::string("\x01" "Holtmann") + std::string(10, ' ')), "");
  EXPECT_EQ(piece("  \xe9l\xe8ve  \xff"), "  \xe9l\xe8ve  \xff");
}

TEST(ReadNamePiece, FindsTheFirstControlByteWhereverItStands) {
  // Every place in the 19 bytes, with the bytes around 32 and 128 before
  // it, so that a test of eight bytes at a time misses none.
  for (char control : {'\0', '\x01', '\x1f'}) {
    for (char letter : {' ', 'a', '\x7f', '\x80', '\xe0', '\xff'}) {
      // At 19 no control byte is written, so a piece without one is covered too. For 5 the
      // expected text is 5 letters long; for 17, 18 and 19 it is 17, because the cut comes before
      // the control byte.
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
  int husband = db.AddPerson({"Holtmann", "Johann", "Peter", "", ""});
  int wife = db.AddPerson({"Kessler", "Anna", "", "", ""});
  int unlinked = db.AddPerson({"Brandt", "Otto", "", "", ""});
  int mrin = db.AddMarriage(husband, wife, tools::PackDate(1850, 6, 12), {"Springfield", "Greene", "", ""});
  // The longest name, date and place there can be.
  const std::string piece(17, 'P');
  int groom = db.AddPerson({std::string(17, 'S'), std::string(17, 'G'), "", "", ""});
  int longest =
      db.AddMarriage(groom, 0, tools::PackDate(4095, 12, 31, tools::kBefore, 255), {piece, piece, piece, piece});
  OpenedDatabase opened(db);
  SearchState& state = opened.State();

  struct Case {
    int Rin;
    std::int64_t Marriage;
    const char* Name;
    std::optional<std::array<const char*, 3>> Texts;  // date, key, place
  };
  // Asking for a marriage is not enough: Otto Brandt is neither spouse in mrin and gets his name
  // without it, and RIN 0 gives 'Unknown' without one. In the last case the second year is 4095 +
  // 255 = 4350, and the place is 4 x 17 + 3 x 2 = 74 characters long.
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
    // What an earlier case decoded stays unless this one reads the marriage.
    state.DecodedTexts = MarriageTexts{};
    // The wife's case asks for the same marriage as the husband's, so the number is cleared along
    // with the texts.
    state.DecodedMarriage = 0;
    LoadedPerson person = LoadPerson(state, c.Rin, c.Marriage);
    EXPECT_EQ(person.FullName.View(), c.Name);
    // The texts are compared after this check alone, as they mean nothing for a person without the
    // marriage.
    ASSERT_EQ(person.HasMarriage, c.Texts.has_value());
    if (!c.Texts) continue;
    EXPECT_EQ(state.DecodedTexts.DateText.View(), (*c.Texts)[0]);
    EXPECT_EQ(state.DecodedTexts.DateKey.View(), (*c.Texts)[1]);
    EXPECT_EQ(state.DecodedTexts.PlaceText.View(), (*c.Texts)[2]);
  }
}

}  // namespace
}  // namespace search
