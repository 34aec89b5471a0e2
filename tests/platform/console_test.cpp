#include "platform/console.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/script_frontend.h"
#include "tests/support/screen_picture.h"

namespace {

using platform::Console;
using testing_support::FakeHost;
using testing_support::Picture;

TEST(Console, WritingTheWindowsLastColumnWrapsAtOnceAndTheWindowScrolls) {
  Console console;
  console.Window(3, 2, 6, 4);
  console.Write("abcdefghijklm");
  // 'abcd' wrapped, 'efgh' wrapped, 'ijkl' then scrolled: the window holds
  // the last three rows, and the cursor stands after 'm'.
  EXPECT_EQ(Picture(console, 1, 5), (std::vector<std::string>{"", "  efgh", "  ijkl", "  m", ""}));
  EXPECT_EQ(console.WhereX(), 2);
  EXPECT_EQ(console.WhereY(), 3);
  EXPECT_EQ(console.ScrollCount(), 1);
}

TEST(Console, PositionsAreRelativeToTheWindowAndMovesOutsideAreIgnored) {
  Console console;
  console.Window(10, 5, 20, 8);
  EXPECT_EQ(console.CursorColumn(), 10);
  EXPECT_EQ(console.CursorRow(), 5);
  console.GotoXY(2, 3);
  EXPECT_EQ(console.CursorColumn(), 11);
  EXPECT_EQ(console.CursorRow(), 7);
  for (auto [x, y] : {std::pair{0, 1}, {12, 1}, {1, 5}, {-3, 2}, {1, 0}}) {
    console.GotoXY(x, y);
    EXPECT_EQ(console.WhereX(), 2);
    EXPECT_EQ(console.WhereY(), 3);
  }
  console.Window(0, 1, 80, 25);  // impossible: ignored
  EXPECT_EQ(console.WindowLeft(), 10);
  // Writing at a place outside the window writes at the cursor.
  console.WriteAt(3, 1, "ab");
  console.WriteAt(12, 1, "c");
  EXPECT_EQ(Picture(console, 5, 5)[0], std::string(11, ' ') + "abc");
}

// Back from a box to the whole screen: what the box showed stays, and the
// cursor goes to the screen's top-left cell.
TEST(Console, FullScreenWindowCoversTheScreenFromItsTopLeftCell) {
  Console console;
  console.Window(10, 5, 20, 8);
  console.WriteAt(3, 2, "box");
  console.FullScreenWindow();
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowTop(), 1);
  EXPECT_EQ(console.WindowRight(), Console::kColumns);
  EXPECT_EQ(console.WindowBottom(), Console::kRows);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(Picture(console, 6, 6)[0], std::string(11, ' ') + "box");
}

TEST(Console, ControlCodesMoveTheCursorAndTheBellShowsNothing) {
  FakeHost host({});
  Console console;
  console.SetHost(&host);
  console.Write("ab\acd\bX\rY\nZ");
  EXPECT_EQ(host.Bells, 1);
  EXPECT_EQ(Picture(console, 1, 2), (std::vector<std::string>{"YbcX", " Z"}));
}

TEST(Console, ClearingActsWithinTheWindowInTheCurrentColours) {
  Console console;
  console.Write(std::string(160, '#'));
  console.Window(3, 1, 5, 2);
  console.TextBackground(7);
  console.TextColor(4);
  console.ClrScr();
  console.GotoXY(2, 2);
  console.TextBackground(0);
  console.ClrEol();
  EXPECT_EQ(Picture(console, 1, 2)[0].substr(0, 7), "##   ##");
  EXPECT_EQ(console.CellAt(3, 1), (platform::Cell{' ', 4, 7}));
  EXPECT_EQ(console.CellAt(4, 2), (platform::Cell{' ', 4, 0}));
  EXPECT_EQ(console.CellAt(3, 2), (platform::Cell{' ', 4, 7}));
  EXPECT_EQ(console.CellAt(6, 2).Ch, '#');
}

// Over older text in a window from column 3 to 8: the row where the text
// ends keeps the text alone up to the window's edge, the rows around it
// and the cells beside the window stay.
TEST(Console, ALineWrittenAloneClearsTheRestOfItsLastRowOnly) {
  struct Case {
    std::string Text;
    std::vector<std::string> Rows;
    int CursorRow;  // in the window, in column 1 after the line end
  };
  const Case cases[] = {
      {"ab", {"##########", "##ab    ##", "##########"}, 3},
      {"abcdefgh", {"##########", "##abcdef##", "##gh    ##"}, 4},
      // Filling its row to the edge, the text has already left it.
      {"abcdef", {"##########", "##abcdef##", "##########"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    Console console;
    for (int row = 1; row <= 3; ++row) console.WriteAt(1, row, std::string(10, '#'));
    console.Window(3, 1, 8, 5);
    console.GotoXY(1, 2);
    console.WriteLnAlone(c.Text);
    EXPECT_EQ(Picture(console, 1, 3), c.Rows);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), c.CursorRow);
  }
}

TEST(Console, BrightAddsEightAndCellsKeepTheirColours) {
  Console console;
  console.TextColor(7);
  console.HighVideo();
  EXPECT_EQ(console.Foreground(), 15);
  console.Write("A");
  console.LowVideo();
  console.TextBackground(9);  // backgrounds are 0 to 7
  console.Write("B");
  EXPECT_EQ(console.CellAt(1, 1), (platform::Cell{'A', 15, 0}));
  EXPECT_EQ(console.CellAt(2, 1), (platform::Cell{'B', 7, 1}));
}

// Code 0 shows as a blank, and at the end of a row it goes with the blanks.
TEST(ScreenText, RowsInUtf8WithoutTrailingBlanksOrZeros) {
  Console console;
  console.WriteAt(1, 1, std::string("a\x82\xc9") + '\0' + " b" + '\0' + "  " + '\0');
  console.WriteAt(1, 2, "\x01\xff");
  std::string text = platform::ScreenText(console);
  EXPECT_EQ(text, std::string("a\u00e9\u2554  b\n\u263a\u00a0\n") + std::string(23, '\n'));
  EXPECT_EQ(Picture(console, 1, 2), (std::vector<std::string>{"a\u00e9\u2554  b", "\u263a\u00a0"}));
}

TEST(Console, ReadingAKeyWithoutAHostIsAConsoleInputFailure) {
  Console console;
  try {
    console.ReadKey();
    FAIL();
  } catch (const platform::RunError& error) {
    EXPECT_EQ(error.Text, "Runtime error 100 at console input.");
  }
}

// A host that keeps what the screen showed at every key wait and at every
// n-th change, as a terminal painting a frame now and then would.
class SnapshotHost : public platform::ConsoleHost {
 public:
  explicit SnapshotHost(int every) : every_(every) {}
  int ReadKey(const Console& console) override {
    Snapshots.push_back(Snapshot(console));
    return 'x';
  }
  void Bell() override {}
  void ScreenChanged(const Console& console) override {
    if (++changes_ % every_ == 0) Snapshots.push_back(Snapshot(console));
  }
  static std::string Snapshot(const Console& console) {
    std::string cells;
    for (int row = 1; row <= Console::kRows; ++row) {
      for (int column = 1; column <= Console::kColumns; ++column) {
        const platform::Cell& cell = console.CellAt(column, row);
        cells += {static_cast<char>(cell.Ch), static_cast<char>(cell.Fg), static_cast<char>(cell.Bg)};
      }
    }
    return cells + std::to_string(console.CursorColumn()) + "," + std::to_string(console.CursorRow());
  }
  std::vector<std::string> Snapshots;

 private:
  int every_;
  int changes_ = 0;
};

std::string Plain(std::int64_t value) { return std::to_string(value); }
std::string Wide(std::int64_t value) { return std::string(20 - std::to_string(value).size(), '.') + std::to_string(value); }
// Never shorter as the value grows, for values from 0 on.
std::string Found(std::int64_t value) {
  std::string digits = std::to_string(value);
  return std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits + " - found";
}

// A count shown lazily leaves every screen that can be looked at as the
// same count drawn at once would: random steps on two consoles, one with
// ShowCount and ShowGrowingCount, one with WriteAt (and ClrEol), compared
// after each step and at each change their hosts saw.
TEST(Console, ACountShownLaterLooksAsOneDrawnAtOnce) {
  Console lazy, eager;
  SnapshotHost lazyHost(5), eagerHost(1);
  lazy.SetHost(&lazyHost);
  eager.SetHost(&eagerHost);
  std::mt19937 random(7);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  struct Place {
    int X, Y;
  };
  // The last ones do not leave room for the longest count before the
  // window's last column, or lie outside a small window.
  const Place places[] = {{49, 15}, {49, 16}, {49, 19}, {1, 20}, {1, 19}, {60, 19}, {61, 3}, {70, 24}, {5, 30}};
  for (int step = 0; step < 1500; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    int what = pick(0, 22);
    if (what >= 20) {
      // Growing counts, where the row's rest must stay, at places that
      // other counts and writes share; the value sometimes falls.
      int x = what == 20 ? 25 : what == 21 ? 49 : 75;
      std::int64_t value = pick(0, 3) == 0 ? pick(0, 20) : pick(0, 2000) * (pick(0, 5) == 0 ? 1000000 : 1);
      lazy.ShowGrowingCount(x, 19, value, Found, 28);
      eager.WriteAt(x, 19, Found(value));
    } else if (what < 12) {
      const Place& place = places[pick(0, 8)];
      std::int64_t value = std::int64_t{pick(-5, 1000)} * (pick(0, 3) == 0 ? 1000000007 : 1);
      Console::CountFormat format = what < 6 ? Plain : what < 11 ? Wide : nullptr;
      lazy.ShowCount(place.X, place.Y, value, format);
      eager.WriteAt(place.X, place.Y, format != nullptr ? format(value) : "");
      eager.ClrEol();
    } else if (what == 12) {
      int colour = pick(0, 15);
      lazy.TextColor(colour);
      eager.TextColor(colour);
    } else if (what == 13) {
      int colour = pick(0, 7);
      lazy.TextBackground(colour);
      eager.TextBackground(colour);
    } else if (what == 14) {
      std::string text(static_cast<std::size_t>(pick(0, 90)), static_cast<char>(pick('a', 'z')));
      if (pick(0, 3) == 0) text += "\r\n";
      lazy.Write(text);
      eager.Write(text);
    } else if (what == 15) {
      int x = pick(0, 81), y = pick(0, 26);
      lazy.GotoXY(x, y);
      eager.GotoXY(x, y);
    } else if (what == 16) {
      lazy.ClrEol();
      eager.ClrEol();
    } else if (what == 17) {
      bool small = pick(0, 2) == 0;
      lazy.Window(1, 1, small ? 70 : 80, small ? 22 : 25);
      eager.Window(1, 1, small ? 70 : 80, small ? 22 : 25);
    } else if (what == 18) {
      EXPECT_EQ(lazy.ReadKey(), eager.ReadKey());
    } else {
      ASSERT_EQ(lazy.WhereX(), eager.WhereX());
      ASSERT_EQ(lazy.WhereY(), eager.WhereY());
    }
    ASSERT_EQ(lazy.Foreground(), eager.Foreground());
    ASSERT_EQ(lazy.Background(), eager.Background());
    if (step % 7 == 0) {
      ASSERT_EQ(SnapshotHost::Snapshot(lazy), SnapshotHost::Snapshot(eager));
    }
  }
  ASSERT_EQ(SnapshotHost::Snapshot(lazy), SnapshotHost::Snapshot(eager));
  // The lazy console tells its host of fewer changes, never of a screen
  // the eager one did not show at the same point: each of its snapshots is
  // one the eager host saw, in the same order.
  std::size_t seen = 0;
  for (const std::string& snapshot : lazyHost.Snapshots) {
    while (seen < eagerHost.Snapshots.size() && eagerHost.Snapshots[seen] != snapshot) ++seen;
    ASSERT_LT(seen, eagerHost.Snapshots.size());
  }
}

}  // namespace
