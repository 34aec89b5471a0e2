#include "converter/missing_sex.h"

#include <gtest/gtest.h>

#include "common/colours.h"
#include "platform/end_notes.h"
#include "platform/errors.h"
#include "tests/converter/converter_screen.h"

namespace {

using testing_support::Picture;

class MissingSex : public testing_support::ConverterScreen {};

// The sex question is written in the ordinary colour under the banner,
// rings once, and puts an answer of M or F into the record buffer.
TEST_F(MissingSex, SexQuestionInTheOrdinaryColourRingsAndTakesTheAnswer) {
  state_.Record.Bytes.fill(' ');
  console_.TextColor(common::kTitle);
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
  state_.GedName = "c:\\gen\\f\x94hr.ged";
  EXPECT_THROW(converter::MissingSexDialogue(state_), platform::ProgramStop);
  // Said once the terminal is restored, the name as the status box has it.
  EXPECT_EQ(platform::TakeEndNotes(),
            "corvenna: C:\\GEN\\F\xc3\xb6HR.GED is incomplete: the run was stopped at the missing-sex question.\n");
  EXPECT_EQ(Colours(26, 1), (std::pair{14, 0}));  // the banner's title
  for (auto [column, row] : {std::pair{20, 5}, {1, 7}, {32, 12}, {15, 13}, {13, 19}}) {
    EXPECT_EQ(Colours(column, row), (std::pair{7, 0})) << column << "," << row;
  }
  EXPECT_EQ(Picture(console_, 12, 12)[0], "                               *** WARNING ***");
}

}  // namespace
