// The status screen and the orientation questions in colour, read back
// from the console model.
#include "converter/screens.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/converter/converter_screen.h"

namespace {

using testing_support::Picture;

class ConverterScreens : public testing_support::ConverterScreen {};

TEST_F(ConverterScreens, StatusBoxShowsTheNamesInCapitalsOnGrey) {
  state_.DatName = "family.DAT";
  state_.FlatName = "out.txt";
  converter::ShowStatusBox(state_);
  EXPECT_EQ(Picture(console_, 7, 8)[0], "║                                 FAMILY.DAT                                   ║");
  // The ten letters of FAMILY.DAT cover columns 35 to 44. Only these are red on grey; the cells on
  // both sides keep the ordinary colours, so the highlight is exactly as wide as the name.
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

TEST_F(ConverterScreens, OrientationQuestionsAskAgainUntilYesOrNo) {
  // " yes" and "x" are turned down, "yes" answers the first question and "No thanks" the second by
  // its first letter. If the leading blank were skipped, the later "yes" would go to the second
  // question and PlacesReversed would be true.
  Type(" yes\rx\ryes\rNo thanks\r");
  converter::AskOrientation(state_);
  EXPECT_TRUE(state_.NamesReversed);
  EXPECT_FALSE(state_.PlacesReversed);
  // An empty answer asks again, and q stops the program at the first question, which is therefore
  // still on the screen below.
  Type("\rq\r");
  EXPECT_THROW(converter::AskOrientation(state_), platform::ProgramStop);
  EXPECT_EQ(Picture(console_, 17, 18),
            (std::vector<std::string>{" ║ Are the names reversed (last name first) in the name and related fields?  ║",
                                      " ║                       Enter (Y)es, (N)o, or (Q)uit - q                    ║"}));
  EXPECT_EQ(Colours(27, 17), (std::pair{14, 0}));  // "(last name first)"
  EXPECT_EQ(Colours(26, 17), (std::pair{7, 0}));
  EXPECT_EQ(Colours(33, 18), (std::pair{15, 0}));  // Y
}

}  // namespace
