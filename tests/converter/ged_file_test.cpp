// The GEDCOM line writer: what reaches the file, and the line count it
// keeps for the screen, shown whatever else was written there.
#include "converter/ged_file.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "converter/run_totals.h"
#include "tests/support/run_program.h"

namespace {

using converter::ConverterState;
using converter::ShowGedLineCount;
using converter::WriteGedLine;
using testing_support::TempDir;

class GedLines : public ::testing::Test {
 protected:
  GedLines() {
    int error = 0;
    state_.GedFile.TryCreate(dir_.File("out.ged"), {}, error);
  }
  std::string Written() {
    state_.GedFile.Close();
    return dir_.Read("out.ged");
  }
  // Row 19 from column 49 holds the count in yellow on the background of
  // the moment, blanks after it, and the cursor stands behind it.
  void ExpectCountShown(int background) {
    std::string count = common::FormatCount(state_.GedLines.GedLineCount);
    SCOPED_TRACE("count " + count);
    for (int column = 49; column <= 80; ++column) {
      std::size_t at = static_cast<std::size_t>(column - 49);
      const platform::Cell& cell = console_.CellAt(column, 19);
      ASSERT_EQ(cell.Ch, at < count.size() ? count[at] : ' ') << column;
      ASSERT_EQ(cell.Fg, 14) << column;
      ASSERT_EQ(cell.Bg, background) << column;
    }
    EXPECT_EQ(console_.CursorColumn(), 49 + static_cast<int>(count.size()));
    EXPECT_EQ(console_.CursorRow(), 19);
    EXPECT_EQ(console_.Foreground(), 7);
  }

  TempDir dir_;
  platform::Console console_;
  ConverterState state_{console_};
};

TEST_F(GedLines, LinesLoseTrailingBlanksAndAnEmptyTextWritesNothing) {
  WriteGedLine(state_, "1 NOTE " + std::string(12, ' '));
  WriteGedLine(state_, "");
  WriteGedLine(state_, {"1 NAME ", "John", "   "});
  WriteGedLine(state_, {"1 NOTE ", "   "});
  WriteGedLine(state_, {"", ""});
  WriteGedLine(state_, {"2 CONT ", "  indented \x01\xFF"});
  EXPECT_EQ(state_.GedLines.GedLineCount, 4);
  EXPECT_EQ(Written(), "1 NOTE\r\n1 NAME John\r\n1 NOTE\r\n2 CONT   indented \x01\xFF\r\n");
  // Nothing is drawn for a line itself.
  EXPECT_EQ(console_.CellAt(49, 19).Ch, ' ');
  ShowGedLineCount(state_);
  ExpectCountShown(0);
}

TEST_F(GedLines, TheCountStaysRightWhateverElseIsWritten) {
  struct Step {
    std::int64_t Count;  // the count before the line
    int Background;
    bool Overwrite;      // something else writes over row 19 first
  };
  const Step steps[] = {
      {0, 0, false},        {1, 0, false},         {8, 0, false},        {9, 0, false},
      {98, 0, false},       {99, 0, true},         {100, 3, false},      {101, 3, false},
      {999, 3, true},       {9999998, 0, false},   {9999999, 0, false},  {99999998, 0, false},
      {99999999, 0, false}, {100000000, 0, false}, {123456788, 2, true}, {123456789, 2, false},
  };
  for (const Step& step : steps) {
    // A count set from outside is taken up too.
    if (step.Count != state_.GedLines.GedLineCount) state_.GedLines.GedLineCount = step.Count;
    console_.TextBackground(step.Background);
    if (step.Overwrite) {
      console_.GotoXY(1, 19);
      console_.Write(std::string(79, 'X'));
    }
    WriteGedLine(state_, "0 TRLR");
    ShowGedLineCount(state_);
    ExpectCountShown(step.Background);
  }
}

// A count shown is not given again until it changes, so that it keeps its
// place among the counts the screen has yet to draw.
TEST_F(GedLines, ACountAlreadyShownIsNotShownAgain) {
  WriteGedLine(state_, "0 HEAD");
  ShowGedLineCount(state_);
  ExpectCountShown(0);
  console_.GotoXY(1, 19);
  console_.Write(std::string(79, 'X'));
  ShowGedLineCount(state_);
  EXPECT_EQ(console_.CellAt(49, 19).Ch, 'X');
  WriteGedLine(state_, "");
  ShowGedLineCount(state_);
  EXPECT_EQ(console_.CellAt(49, 19).Ch, 'X');
  WriteGedLine(state_, "0 TRLR");
  ShowGedLineCount(state_);
  ExpectCountShown(0);
}

}  // namespace
