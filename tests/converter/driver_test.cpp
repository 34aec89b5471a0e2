// The converter's dialogue: the output menu and the question after a
// file that is not found.
#include "converter/driver.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/converter/converter_screen.h"

namespace {

using testing_support::Picture;

class DriverDialogue : public testing_support::ConverterScreen {};

TEST_F(DriverDialogue, MenuShowsItsKeyLettersBrightAndQuitStops) {
  Type("xq");
  EXPECT_THROW(converter::RunConverter(state_), platform::ProgramStop);
  EXPECT_EQ(Picture(console_, 11, 11)[0],
            "        Would you like a Gedcom, Ascii, Comma delimited file, or Quit -");
  EXPECT_EQ(Colours(26, 1), (std::pair{14, 0}));  // the title
  EXPECT_EQ(Colours(28, 2), (std::pair{7, 0}));   // the version line
  for (int column : {26, 34, 41, 66}) EXPECT_EQ(Colours(column, 11), (std::pair{15, 0})) << column;
  for (int column : {25, 27, 35, 42, 67}) EXPECT_EQ(Colours(column, 11), (std::pair{7, 0})) << column;
}

TEST_F(DriverDialogue, FileNotFoundRingsAndAsks) {
  Type("y");
  EXPECT_FALSE(converter::CheckFileFound(state_, 2, "x.DAT"));
  EXPECT_EQ(host_->Bells, 1);
  EXPECT_EQ(Picture(console_, 22, 22)[0], "");  // cleared after the answer
  Type("Y");
  console_.GotoXY(1, 1);
  EXPECT_TRUE(converter::CheckFileFound(state_, 0, "x.DAT"));
  Type("\r");
  EXPECT_THROW(converter::CheckFileFound(state_, 5, "x.DAT"), platform::ProgramStop);
}

}  // namespace
