// The converter's screens in colour, read back from the console model.
#include "converter/driver.h"

#include <gtest/gtest.h>

#include "converter/missing_sex.h"
#include "converter/run_totals.h"
#include "platform/errors.h"
#include "tests/support/screen_picture.h"

namespace {

using converter::ConverterState;
using platform::Cell;
using testing_support::FakeHost;
using testing_support::Keys;
using testing_support::Picture;

class DriverScreen : public ::testing::Test {
 protected:
  void Type(const std::string& keys) {
    host_ = std::make_unique<FakeHost>(Keys(keys));
    console_.SetHost(host_.get());
  }
  // Colours of the cell as (foreground, background).
  std::pair<int, int> Colours(int column, int row) const {
    const Cell& cell = console_.CellAt(column, row);
    return {cell.Fg, cell.Bg};
  }

  platform::Console console_;
  std::unique_ptr<FakeHost> host_;
  ConverterState state_{console_};
};

TEST_F(DriverScreen, MenuShowsItsKeyLettersBrightAndQuitStops) {
  Type("xq");
  EXPECT_THROW(converter::RunConverter(state_), platform::ProgramStop);
  EXPECT_EQ(Picture(console_, 11, 11)[0],
            "        Would you like a Gedcom, Ascii, Comma delimited file, or Quit -");
  EXPECT_EQ(Colours(26, 1), (std::pair{14, 0}));  // the title
  EXPECT_EQ(Colours(28, 2), (std::pair{7, 0}));   // the version line
  for (int column : {26, 34, 41, 66}) EXPECT_EQ(Colours(column, 11), (std::pair{15, 0})) << column;
  for (int column : {25, 27, 35, 42, 67}) EXPECT_EQ(Colours(column, 11), (std::pair{7, 0})) << column;
}

TEST_F(DriverScreen, StatusBoxShowsTheNamesInCapitalsOnGrey) {
  state_.DatName = "family.DAT";
  state_.FlatName = "out.txt";
  converter::ShowStatusBox(state_);
  EXPECT_EQ(Picture(console_, 7, 8)[0], "║                                 FAMILY.DAT                                   ║");
  EXPECT_EQ(Colours(35, 7), (std::pair{4, 7}));
  EXPECT_EQ(Colours(44, 7), (std::pair{4, 7}));
  EXPECT_EQ(Colours(34, 7), (std::pair{7, 0}));
  EXPECT_EQ(Colours(45, 7), (std::pair{7, 0}));
  EXPECT_EQ(Colours(1, 5), (std::pair{7, 0}));
  EXPECT_EQ(console_.WindowTop(), 1);
  EXPECT_EQ(console_.WindowBottom(), 25);
  EXPECT_EQ(console_.Foreground(), 7);
  EXPECT_EQ(console_.Background(), 0);
}

TEST_F(DriverScreen, RunTotalsDrawLabelsFirstThenNumbers) {
  state_.Output = converter::OutputKind::kGedcom;
  state_.LabelsPending = true;
  state_.IndiCounter = 4;
  state_.FamCounter = 3;
  converter::ShowRunTotals(state_, 9, 1);
  EXPECT_FALSE(state_.LabelsPending);
  EXPECT_EQ(Picture(console_, 15, 19),
            (std::vector<std::string>{"                        VRH Records in file:",
                                      "                        VRH records read:",
                                      "                        RINs created:",
                                      "                        MRINs created:",
                                      "                        GedCom lines written:"}));
  EXPECT_EQ(Colours(25, 17), (std::pair{14, 0}));
  console_.GotoXY(1, 20);
  console_.Write("stale");
  converter::ShowRunTotals(state_, 9, 2);
  EXPECT_EQ(Picture(console_, 15, 20),
            (std::vector<std::string>{"                        VRH Records in file:           9",
                                      "                        VRH records read:              2",
                                      "                        RINs created:                  4",
                                      "                        MRINs created:                 2",
                                      "                        GedCom lines written:", ""}));
  EXPECT_EQ(Colours(56, 15), (std::pair{14, 0}));
  EXPECT_EQ(console_.Foreground(), 7);
}

TEST_F(DriverScreen, FileNotFoundRingsAndAsks) {
  Type("y");
  EXPECT_FALSE(converter::CheckFileFound(state_, 2));
  EXPECT_EQ(host_->Bells, 1);
  EXPECT_EQ(Picture(console_, 22, 22)[0], "");  // cleared after the answer
  Type("Y");
  console_.GotoXY(1, 1);
  EXPECT_TRUE(converter::CheckFileFound(state_, 0));
  Type("\r");
  EXPECT_THROW(converter::CheckFileFound(state_, 5), platform::ProgramStop);
}

TEST_F(DriverScreen, OrientationQuestionsAskAgainUntilYesOrNo) {
  Type(" yes\rx\ryes\rNo thanks\r");
  converter::AskOrientation(state_);
  EXPECT_TRUE(state_.NamesReversed);
  EXPECT_FALSE(state_.PlacesReversed);
  Type("\rq\r");
  EXPECT_THROW(converter::AskOrientation(state_), platform::ProgramStop);
  EXPECT_EQ(Picture(console_, 17, 18),
            (std::vector<std::string>{" ║ Are the names reversed (last name first) in the name and related fields?  ║",
                                      " ║                       Enter (Y)es, (N)o, or (Q)uit - q                    ║"}));
  EXPECT_EQ(Colours(27, 17), (std::pair{14, 0}));  // "(last name first)"
  EXPECT_EQ(Colours(26, 17), (std::pair{7, 0}));
  EXPECT_EQ(Colours(33, 18), (std::pair{15, 0}));  // Y
}

// The sex question is written in the ordinary colour under the banner,
// rings once, and puts an answer of M or F into the record buffer.
TEST_F(DriverScreen, SexQuestionInTheOrdinaryColourRingsAndTakesTheAnswer) {
  state_.Record.Bytes.fill(' ');
  console_.TextColor(14);
  Type("m\r");
  converter::MissingSexDialogue(state_);
  EXPECT_EQ(state_.Record.Sex(), "M");
  EXPECT_EQ(host_->Bells, 1);
  EXPECT_TRUE(state_.LabelsPending);
  // The status screen is back.
  EXPECT_EQ(Picture(console_, 5, 5)[0],
            "╔══════════════════════════════════════════════════════════════════════════════╗");

  Type("\r");
  state_.DocFound = false;
  EXPECT_THROW(converter::MissingSexDialogue(state_), platform::ProgramStop);
  EXPECT_EQ(Colours(26, 1), (std::pair{14, 0}));  // the banner's title
  for (auto [column, row] : {std::pair{20, 5}, {1, 7}, {32, 12}, {15, 13}, {13, 19}}) {
    EXPECT_EQ(Colours(column, row), (std::pair{7, 0})) << column << "," << row;
  }
  EXPECT_EQ(Picture(console_, 12, 12)[0], "                               *** WARNING ***");
}

}  // namespace
