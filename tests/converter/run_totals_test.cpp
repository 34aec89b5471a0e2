/*
 * Checks that the totals on the status screen are drawn in two stages steered by the LabelsPending
 * flag. A call with the flag set writes the labels and clears it; the next call fills in the
 * numbers beside them.
 */
#include "converter/run_totals.h"

#include <gtest/gtest.h>

#include "tests/converter/converter_screen.h"

namespace {

using testing_support::Picture;

class RunTotals : public testing_support::ConverterScreen {};

TEST_F(RunTotals, LabelsFirstThenNumbers) {
  state_.Output = converter::OutputKind::kGedcom;
  state_.LabelsPending = true;
  state_.IndiCounter = 4;
  state_.FamCounter = 3;
  // The numbers 9 and 1 do not appear yet, as this call writes labels only.
  converter::ShowRunTotals(state_, 9, 1);
  EXPECT_FALSE(state_.LabelsPending);
  EXPECT_EQ(Picture(console_, 15, 19),
            (std::vector<std::string>{"                        VRH Records in file:",
                                      "                        VRH records read:",
                                      "                        RINs created:",
                                      "                        MRINs created:",
                                      "                        GedCom lines written:"}));
  EXPECT_EQ(Colours(25, 17), (std::pair{14, 0}));
  // Text left on the row below the totals, which the next call has to clear.
  console_.GotoXY(1, 20);
  console_.Write("stale");
  // The family counter stands at 3 but 2 is shown, one less, while the individual counter is shown
  // as it is. The row for GEDCOM lines gets no number from this call.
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

}  // namespace
