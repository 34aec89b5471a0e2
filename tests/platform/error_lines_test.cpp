/*
 * Checks that text bound for an error line comes out with its control bytes as visible signs.
 * ShownCp437Text also converts the rest from CP437 to UTF-8, while ShownHostText passes every
 * other byte through.
 */
#include "platform/error_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ShownCp437Text;
using platform::ShownHostText;

TEST(ErrorLines, Cp437TextIsShownAsTheScreenShowsIt) {
  struct Case {
    std::string Cp437;
    std::string Shown;
  };
  // Line feed and carriage return become signs as well (0x0a is ◙, 0x0d is ♪), so the text cannot
  // break or overwrite its line.
  const Case cases[] = {
      {"plain text.", "plain text."},
      {"\x1b[2J", "\xe2\x86\x90[2J"},                         // ESC as the left arrow
      {std::string("a\0b", 3), "a b"},                        // NUL as a blank
      {"\x01\x07\x0a\x0d\x1f", "\xe2\x98\xba\xe2\x80\xa2\xe2\x97\x99\xe2\x99\xaa\xe2\x96\xbc"},
      {"\x7f", "\xe2\x8c\x82"},                               // the house
      {"J\x94rg \xc9\xcd\xbb \xff.", "J\xc3\xb6rg \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xc2\xa0."},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownCp437Text(c.Cp437), c.Shown) << c.Shown;
}

// Arguments are the host's UTF-8 already: only their control bytes change.
TEST(ErrorLines, HostTextKeepsAllButItsControlBytes) {
  struct Case {
    std::string Text;
    std::string Shown;
  };
  // The lone 0xff is not valid UTF-8 and still passes unchanged. The explicit length 3 below keeps
  // the leading NUL in the string.
  const Case cases[] = {
      {"J\xc3\xb6rg \xff", "J\xc3\xb6rg \xff"},
      {"\x1b]0;t\x07", "\xe2\x86\x90]0;t\xe2\x80\xa2"},
      {std::string("\0\t\x7f", 3), " \xe2\x97\x8b\xe2\x8c\x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownHostText(c.Text), c.Shown) << c.Shown;
}

}  // namespace
