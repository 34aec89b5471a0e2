// The one letter-case rule: a to z and A to Z only, the bytes around them
// and the CP437 letters above 127 as they are; and which bytes are letters.
#include "platform/ascii_case.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiCase, OnlyTheLettersAToZChange) {
  struct Case {
    char In, Up, Low;
  };
  const Case cases[] = {
      {'a', 'A', 'a'}, {'m', 'M', 'm'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'Z', 'Z', 'z'},
      // The neighbours of the letters.
      {'@', '@', '@'}, {'[', '[', '['}, {'`', '`', '`'}, {'{', '{', '{'}, {'\0', '\0', '\0'},
      // e acute and E acute of code page 437, and the last byte.
      {'\x82', '\x82', '\x82'}, {'\x90', '\x90', '\x90'}, {'\xff', '\xff', '\xff'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::UpCaseAscii(c.In), c.Up) << static_cast<int>(c.In);
    EXPECT_EQ(platform::LowCaseAscii(c.In), c.Low) << static_cast<int>(c.In);
  }
}

TEST(AsciiCase, LettersAreAToZAndTheLettersOfCodePage437) {
  const int letters[] = {'A', 'Z', 'a', 'z', 128, 154, 160, 165, 224, 238};
  const int others[] = {0, ' ', '-', '0', '9', '@', '[', '`', '{', 127, 155, 159, 166, 223, 239, 255};
  for (int code : letters) EXPECT_TRUE(platform::IsCp437Letter(static_cast<char>(code))) << code;
  for (int code : others) EXPECT_FALSE(platform::IsCp437Letter(static_cast<char>(code))) << code;
}

}  // namespace
