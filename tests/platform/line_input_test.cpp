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

}  // namespace
