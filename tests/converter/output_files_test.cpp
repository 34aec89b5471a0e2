/*
 * Checks the creation of output files: which names are refused, how a failure is reported, and
 * when old content is lost. The fixture puts one input file in a temporary folder and records its
 * identity in a list, which goes along with each creation so that an output cannot replace that
 * input.
 */
#include "converter/output_files.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "platform/errors.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_picture.h"

namespace {

using converter::CreateRules;
using testing_support::TempDir;

class OutputFiles : public ::testing::Test {
 protected:
  // The file has to exist before its identity can be taken, so it is written first.
  OutputFiles() {
    dir_.Write("in.dat", "data");
    platform::FileId id;
    platform::IdentityOf(dir_.File("in.dat"), id);
    protected_.push_back(id);
  }

  TempDir dir_;
  platform::Console console_;
  converter::ConverterState state_{console_};
  std::vector<platform::FileId> protected_;
};

// A refusal is the converter's own message; any other failure is the
// run-time error, unless the rules refuse every failure.
TEST_F(OutputFiles, ProtectedFilesAreRefusedOtherFailuresAreRunErrors) {
  // Refused tells which of two exceptions must come: ProgramStop with the message on the screen,
  // or RunError with a code and a place.
  struct Case {
    std::string Name;
    CreateRules Rules;
    bool Refused;
  };
  const Case cases[] = {
      {"in.dat", {}, true},
      {"in.dat", {.KeepContent = true, .RefuseAnyFailure = true}, true},
      {"no/out.txt", {}, false},
      {"no/out.txt", {.KeepContent = true}, false},
      {"no/out.ged", {.KeepContent = true, .RefuseAnyFailure = true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    console_.ClrScr();
    platform::TextWriter file;
    std::string name = dir_.File(c.Name);
    try {
      converter::CreateOutput(state_, file, name, protected_, c.Rules);
      // Reached only if nothing was thrown, which is wrong for each of these cases.
      ADD_FAILURE() << "created";
    } catch (const platform::ProgramStop& stop) {
      EXPECT_TRUE(c.Refused);
      EXPECT_EQ(stop.ExitCode, 0);
      EXPECT_EQ(testing_support::Picture(console_, 1, 1)[0],
                "Cannot open " + common::UpCaseText(name) + ".  Program halted");
    } catch (const platform::RunError& error) {
      EXPECT_FALSE(c.Refused);
      EXPECT_EQ(error.Code, platform::kPathNotFound);
      EXPECT_EQ(error.Place, "create of " + name);
    }
  }
  // Even a refused creation must neither shorten the input nor leave a new file behind.
  EXPECT_EQ(dir_.Read("in.dat"), "data");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"in.dat"});
}

TEST_F(OutputFiles, AnOutputKeepingItsContentIsEmptiedOnlyWhenAsked) {
  dir_.Write("old.ged", "old");
  dir_.Write("old.txt", "old");
  platform::TextWriter ged;
  platform::TextWriter flat;
  converter::CreateOutput(state_, ged, dir_.File("old.ged"), protected_, {.KeepContent = true});
  converter::CreateOutput(state_, flat, dir_.File("old.txt"), protected_);
  EXPECT_EQ(dir_.Read("old.ged"), "old");
  EXPECT_EQ(dir_.Read("old.txt"), "");
  // With KeepContent the old text outlives the creation and goes only here.
  converter::EmptyOutput(ged, dir_.File("old.ged"));
  EXPECT_EQ(dir_.Read("old.ged"), "");
}

}  // namespace
