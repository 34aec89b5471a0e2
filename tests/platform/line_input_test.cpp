/*
 * Types scripted keys into ReadLine and checks both the line it returns and what is left on the
 * screen. A FakeHost supplies the keys and counts the bells, the Console holds the cells, and
 * Picture reads rows back as text without the blanks at their end. The host must be set before
 * ReadLine asks for a key, and each script ends in Enter, which ends the line. LineRules adds a
 * length limit, a bell, the look of uncovered cells and the rows to echo into.
 */
#include "platform/line_input.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/support/screen_picture.h"

namespace {

using platform::Console;
using testing_support::FakeHost;
using testing_support::Keys;
using testing_support::Picture;

TEST(ReadLine, EchoesEditsAndEndsOnTheNextRow) {
  struct Case {
    const char* Name;
    std::vector<int> Keys;
    std::string Line;
    std::string Echo;
  };
  // Backspace on an empty line must leave the prompt "> " alone, and Escape erases just what was
  // typed after it.
  const Case cases[] = {
      {"plain", Keys("abc\r"), "abc", "> abc"},
      {"backspace deletes", Keys("abx\bc\r"), "abc", "> abc"},
      {"backspace on an empty line", Keys("\b\ba\r"), "a", "> a"},
      {"escape clears", Keys("wrong\x1bok\r"), "ok", "> ok"},
      {"special keys and control codes are ignored", {'a', platform::kKeySpecial, 9, 'b', 13}, "ab", "> ab"},
      {"empty", Keys("\r"), "", ">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeHost host(c.Keys);
    Console console;
    console.SetHost(&host);
    console.Write("> ");
    EXPECT_EQ(platform::ReadLine(console), c.Line);
    EXPECT_EQ(Picture(console, 1, 1)[0], c.Echo);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 2);
  }
}

TEST(ReadLine, TakesAtMost126CharactersAndFollowsAWrappedEcho) {
  // Of the 130 characters 126 are taken and four dropped, and Backspace then leaves 125. Typing
  // starts on the bottom row, so the wrap scrolls once and Enter once more, which leaves 80 and 45
  // characters on rows 23 and 24.
  FakeHost host(Keys(std::string(130, 'x') + "\b\r"));
  Console console;
  console.SetHost(&host);
  console.GotoXY(1, 25);
  std::string line = platform::ReadLine(console);
  EXPECT_EQ(line, std::string(125, 'x'));
  // The echo scrolled the screen; Backspace erased the 126th character on
  // the row it moved to.
  EXPECT_EQ(Picture(console, 23, 24), (std::vector<std::string>{std::string(80, 'x'), std::string(45, 'x')}));
}

TEST(ReadLine, KeepsToItsFieldAndRestoresWhatEditingUncovers) {
  platform::LineRules field;
  field.MaxLength = 5;
  field.BellWhenFull = true;
  field.Uncovered = '_';
  field.UncoveredColour = 7;
  platform::LineRules quiet;
  quiet.MaxLength = 3;
  struct Case {
    const char* Name;
    const platform::LineRules& Rules;
    std::string Keys;
    std::string Line;
    std::string Echo;
    int Bells;
  };
  // In the first case f and g find the field of five full and ring twice; three of the eight
  // underscores lie beyond the field and stay. Two Backspaces in the second case put back the
  // underscores under e and d.
  const Case cases[] = {
      {"a full field rings for each further key", field, "abcdefg\r", "abcde", "> abcde___", 2},
      {"backspace restores an underscore", field, "abcdefg\b\b\r", "abc", "> abc_____", 2},
      {"escape restores them all", field, "abc\x1bx\r", "x", "> x_______", 0},
      {"without a bell a full line just takes nothing", quiet, "abcd\r", "abc", "> abc_____", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeHost host(Keys(c.Keys));
    Console console;
    console.SetHost(&host);
    console.Write("> ________");
    console.GotoXY(3, 1);
    // Set after the underscores are drawn, so typed characters in colour 15 can be told from
    // restored cells in colour 7.
    console.TextColor(15);
    EXPECT_EQ(platform::ReadLine(console, c.Rules), c.Line);
    EXPECT_EQ(Picture(console, 1, 1)[0], c.Echo);
    EXPECT_EQ(host.Bells, c.Bells);
    // What editing uncovers looks as it did before anything was typed.
    EXPECT_EQ(console.CellAt(10, 1), (platform::Cell{'_', 7, 0}));
    EXPECT_EQ(console.CellAt(3, 1).Fg, c.Line.empty() ? 7 : 15);
  }
}

TEST(ReadLine, EchoesIntoItsRowsOnly) {
  platform::LineRules rules;
  // Each entry is a column, a row and a width: three cells from column 6 of row 2, then four from
  // column 2 of row 4.
  rules.Rows = {{6, 2, 3}, {2, 4, 4}};
  FakeHost host(Keys("abcdefghij\b\bxy\r"));
  Console console;
  console.SetHost(&host);
  // A row more than the picture, so that filling the last one scrolls nothing.
  console.Window(11, 11, 20, 16);
  for (int row = 1; row <= 5; ++row) console.WriteAt(1, row, "|........|");
  // a to g fill the seven cells, and h, i and j are dropped. Two Backspaces remove g and f, so x
  // and y take their places after "de" on the second row.
  std::string line = platform::ReadLine(console, rules);
  // Seven cells: the rest is not taken, and Backspace finds each character
  // where it went.
  EXPECT_EQ(line, "abcdexy");
  EXPECT_EQ(Picture(console, 11, 15), (std::vector<std::string>{
                                          "          |........|",
                                          "          |....abc.|",
                                          "          |........|",
                                          "          |dexy....|",
                                          "          |........|",
                                      }));
}

// The bell rings here although no rules ask for one; BellWhenFull concerns a full line, not a
// refused character.
TEST(ReadLine, ACharacterWithoutACp437FormRingsAndIsNotTaken) {
  FakeHost host({'a', platform::kKeyRefused, 'b', platform::kKeyEnter});
  Console console;
  console.SetHost(&host);
  EXPECT_EQ(platform::ReadLine(console), "ab");
  EXPECT_EQ(host.Bells, 1);
  EXPECT_EQ(Picture(console, 1, 1)[0], "ab");
}

}  // namespace
