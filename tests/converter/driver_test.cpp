// The converter's dialogue: the output menu and the question after a
// file that is not found.
#include "converter/driver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/signals.h"
#include "tests/converter/converter_screen.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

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

// A terminal's front end: it looks at the screen on every change, and
// notices a stop signal there.
class LookingHost : public testing_support::FakeHost {
 public:
  using FakeHost::FakeHost;
  void ScreenChanged(const platform::Console& console) override {
    console.CellAt(1, 1);
    platform::ThrowIfStopSignal();
  }
};

// A stop signal that comes while the GEDCOM file is written, in the middle
// of a record.
class SignalAtFirstWrite : public platform::FileSystem {
 public:
  ssize_t Write(int fd, const void* bytes, std::size_t size) override {
    if (raised_) return FileSystem::Write(fd, bytes, size);
    raised_ = true;
    std::raise(SIGTERM);
    errno = EINTR;
    return -1;
  }

 private:
  bool raised_ = false;
};

// What the conversion left, run in a process of its own, since a stop
// signal once come stays for the process's life: 0 when the family file is
// gone and the output is named incomplete.
int InterruptedConversion(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) return 2;
  platform::InstallSignalHandlers(false);
  SignalAtFirstWrite files;
  platform::ScopedFileSystem scoped(files);
  platform::Console console;
  LookingHost host(testing_support::Keys("gIN\r\rOUT\rn\rn\r"));
  console.SetHost(&host);
  converter::ConverterState state(console);
  try {
    converter::RunConverter(state);
  } catch (const platform::SignalStop& stop) {
    return stop.IncompleteOutput == "OUT.GED" && !std::filesystem::exists("$$VRH$$.GED") ? 0 : 1;
  } catch (...) {
  }
  return 3;
}

TEST(DriverStop, ASignalInTheMiddleOfARecordStillErasesTheFamilyFile) {
  testing_support::TempDir dir;
  tools::DatFields person;
  person.PersonName = "John Smith";
  person.EventWord = "BIRTH";
  person.Relations = "F-Henry Smith M-Mary Smith";
  constexpr int kRecords = 2000;  // well over a block of the GEDCOM file
  dir.Write("IN.DAT", tools::DatFile(std::to_string(kRecords), std::vector<tools::DatFields>(kRecords, person)));
  pid_t child = ::fork();
  if (child == 0) ::_exit(InterruptedConversion(dir.Path()));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
