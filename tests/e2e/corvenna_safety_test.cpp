// The converter never loses or overwrites a file of the user's: one GEDCOM
// run at a time in a directory, nothing emptied before it is written, and
// an interrupted run that says what it left incomplete.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/pty_run.h"
#include "common/text.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using testing_support::PtyRun;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

using Names = std::vector<std::string>;

constexpr const char* kFamFile = "$$VRH$$.GED";

DatFields Person(const std::string& name) {
  DatFields person;
  person.PersonName = name;
  person.EventWord = "BIRTH";
  return person;
}

// A marriage record without a sex: the run stops at a question in the middle
// of the conversion.
DatFields MarriageWithoutSex() {
  return {"KEY-9", "Ann Wood", "", "77", "MARR", "1850", "Boston", "W-John Smith", "12", "13", "14", ""};
}

std::string HeldData() { return tools::DatFile("3", {Person("First"), MarriageWithoutSex(), Person("Last")}); }

RunResult Convert(const std::string& directory, const std::string& keys) {
  return RunProgram(CORVENNA_PATH, directory, keys);
}

// The GEDCOM file that one run alone makes of the held data.
std::string SingleRunGedcom() {
  TempDir dir;
  dir.Write("IN.DAT", HeldData());
  RunResult run = Convert(dir.Path(), "gIN\n\nOUT\nn\nn\nM\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  return dir.Read("OUT.GED");
}

// A run on a terminal that stops at the question about the missing sex.
void StartHeldRun(PtyRun& run) {
  run.Directory().Write("IN.DAT", HeldData());
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil("uit")) << run.Output();
  run.Send("gIN\r\rOUT\rn\rn\r");
  ASSERT_TRUE(run.ReadUntil("WARNING")) << run.Output();
}

TEST(OneGedcomRunAtATime, ASecondRunStopsWhileTheFirstHoldsTheFamilyFile) {
  const std::string expected = SingleRunGedcom();
  PtyRun first;
  StartHeldRun(first);
  const TempDir& dir = first.Directory();
  std::string heldFamilies = dir.Read(kFamFile);

  RunResult second = Convert(dir.Path(), "gIN\n\nOTHER\nn\nn\nM\n");
  EXPECT_EQ(second.ExitCode, 0);
  EXPECT_EQ(second.Row(15), "Cannot open $$VRH$$.GED.  Program halted");
  EXPECT_EQ(dir.Names(), (Names{kFamFile, "IN.DAT", "OUT.GED"}));
  EXPECT_EQ(dir.Read(kFamFile), heldFamilies);

  first.Send("M\r");
  ASSERT_TRUE(first.ReadToEnd()) << first.Output();
  int status = first.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("OUT.GED"), expected);

  // Once the first run has ended, the second goes through as if alone.
  second = Convert(dir.Path(), "gIN\n\nOTHER\nn\nn\nM\n");
  EXPECT_EQ(second.ExitCode, 0) << second.Err;
  std::string other = dir.Read("OTHER.GED");
  EXPECT_EQ(other.substr(other.find("0 @S1@")), expected.substr(expected.find("0 @S1@")));
  EXPECT_EQ(dir.Names(), (Names{"IN.DAT", "OTHER.GED", "OUT.GED"}));
}

// Stopped at the question on a terminal, the run says what it left
// incomplete once the terminal is restored.
TEST(OneGedcomRunAtATime, AStopAtTheMissingSexQuestionNamesTheIncompleteFile) {
  PtyRun run;
  StartHeldRun(run);
  run.Send("q\r");
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::size_t restored = run.Output().rfind("\x1b[?25h");
  ASSERT_NE(restored, std::string::npos);
  EXPECT_NE(run.Output().find("corvenna: OUT.GED is incomplete: the run was stopped at the missing-sex question.",
                              restored),
            std::string::npos)
      << run.Output();
  EXPECT_EQ(run.Directory().Names(), (Names{"IN.DAT", "OUT.GED"}));
}

TEST(OneGedcomRunAtATime, ALinkOrARefusedNameLeavesTheDirectoryAsItWas) {
  struct Case {
    const char* Name;
    const char* FamLinkTarget;  // $$VRH$$.GED is a symbolic link to this, when set
    const char* GedName;
    std::string Message;
    Names After;
  };
  const Case cases[] = {
      {"family file linked to another file", "keep.txt", "OUT", "Cannot open $$VRH$$.GED.  Program halted",
       {kFamFile, "IN.DAT", "keep.txt"}},
      {"dangling family file link", "gone.txt", "OUT", "Cannot open $$VRH$$.GED.  Program halted",
       {kFamFile, "IN.DAT", "keep.txt"}},
      {"GEDCOM file in a missing directory", nullptr, "NO\\OUT", "Cannot open NO\\OUT.GED.  Program halted",
       {"IN.DAT", "keep.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.Write("IN.DAT", HeldData());
    dir.Write("keep.txt", "precious\r\n");
    if (c.FamLinkTarget != nullptr) {
      ASSERT_EQ(::symlink(c.FamLinkTarget, dir.File(kFamFile).c_str()), 0);
    }
    RunResult run = Convert(dir.Path(), std::string("gIN\n\n") + c.GedName + "\nn\nn\nM\n");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Row(15), c.Message);
    EXPECT_EQ(dir.Names(), c.After);
    EXPECT_EQ(dir.Read("keep.txt"), "precious\r\n");
  }

  // A family file left by a run that died holds no lock: it is taken over.
  TempDir dir;
  dir.Write("IN.DAT", HeldData());
  dir.Write(kFamFile, "0 @F9@ FAM\r\n");
  RunResult run = Convert(dir.Path(), "gIN\n\nOUT\nn\nn\nM\n");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(dir.Read("OUT.GED"), SingleRunGedcom());
  EXPECT_EQ(dir.Names(), (Names{"IN.DAT", "OUT.GED"}));
}

TEST(EarlyEnd, AnExistingGedcomFileKeepsItsContentAtTheQuestions) {
  struct Case {
    const char* Name;
    std::string Answers;
    int ExitCode;
  };
  const Case cases[] = {
      {"Q at the names question", "q\n", 0},
      {"end of input at the names question", "", 100},
      {"Q at the places question", "n\nQuit\n", 0},
      {"end of input at the places question", "y\n", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.Write("IN.DAT", HeldData());
    dir.Write("OUT.GED", "0 HEAD\r\n0 TRLR\r\n");
    RunResult run = Convert(dir.Path(), "gIN\n\nOUT\n" + c.Answers);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err;
    EXPECT_EQ(dir.Read("OUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
  }
}

TEST(Interrupted, ASignalDuringTheConversionErasesTheFamilyFileAndNamesTheOutput) {
  const std::string note = "corvenna: OUT.GED is incomplete: the run was interrupted.";
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    PtyRun run;
    StartHeldRun(run);
    run.Signal(signal);
    ASSERT_TRUE(run.ReadToEnd()) << run.Output();
    int status = run.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    const TempDir& dir = run.Directory();
    EXPECT_EQ(dir.Names(), (Names{"IN.DAT", "OUT.GED"}));
    // What was buffered was written: the header and the first person.
    std::string ged = dir.Read("OUT.GED");
    EXPECT_EQ(ged, SingleRunGedcom().substr(0, ged.size()));
    EXPECT_NE(ged.find("1 NAME  /First/\r\n"), std::string::npos);
    // The note comes once the terminal is restored.
    std::size_t restored = run.Output().rfind("\x1b[?25h");
    ASSERT_NE(restored, std::string::npos);
    EXPECT_NE(run.Output().find(note, restored), std::string::npos) << run.Output();
  }

  // At the orientation questions a signal ends the run as Q does there.
  PtyRun asked;
  asked.Directory().Write("IN.DAT", HeldData());
  asked.Directory().Write("OUT.GED", "0 HEAD\r\n0 TRLR\r\n");
  ASSERT_TRUE(asked.Start(80, 25));
  ASSERT_TRUE(asked.ReadUntil("uit")) << asked.Output();
  asked.Send("gIN\r\rOUT\r");
  ASSERT_TRUE(asked.ReadUntil("first)")) << asked.Output();
  asked.Signal(SIGTERM);
  ASSERT_TRUE(asked.ReadToEnd()) << asked.Output();
  int status = asked.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(asked.Directory().Read("OUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_EQ(asked.Output().find("incomplete"), std::string::npos);
}

// An output that takes no more (a pipe nobody reads) keeps the run
// waiting; a signal still ends it, names the file and erases the family
// file, with the dialogue and without it.
TEST(Interrupted, ARunWaitingForItsOutputEndsByTheSignal) {
  struct Case {
    std::string Keys;
    std::vector<std::string> Arguments;
    std::string Output;
  };
  const Case cases[] = {
      {"aIN\nout.txt\n", {}, "out.txt"},
      {"", {"--ascii", "IN", "--output", "out.txt"}, "out.txt"},
      {"", {"--gedcom", "IN", "--output", "out.GED"}, "out.GED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys + c.Output);
    TempDir dir;
    constexpr int kRecords = 4000;  // well over what a pipe holds
    dir.Write("IN.DAT", tools::DatFile(std::to_string(kRecords), std::vector<DatFields>(kRecords, Person("Many"))));
    ASSERT_EQ(::mkfifo(dir.File(c.Output).c_str(), 0600), 0);
    int reader = ::open(dir.File(c.Output).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    testing_support::RunOptions options;
    options.Arguments = c.Arguments;
    testing_support::ScriptedRun run(CORVENNA_PATH, dir.Path(), options);
    run.Send(c.Keys);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int held = 0;
    while ((::ioctl(reader, FIONREAD, &held) != 0 || held < 65536) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(held, 65536);
    run.Signal(SIGTERM);
    RunResult result = run.Finish();
    ::close(reader);
    EXPECT_EQ(result.Signal, SIGTERM);
    EXPECT_EQ(result.Err, "corvenna: " + common::UpCaseText(c.Output) + " is incomplete: the run was interrupted.\n");
    EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
  }
}

TEST(NewFiles, DirectoriesAreFoundWithoutRegardToLetterCase) {
  struct Case {
    std::string Keys;
    std::string Created;
  };
  const Case cases[] = {
      {"aIN\nSUB\\OUT\n", "sub/OUT.txt"},
      {"gIN\n\nSUB\\Deep\\OUT\nn\nn\nM\n", "sub/deep/OUT.GED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    TempDir dir;
    dir.Write("IN.DAT", HeldData());
    ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.File("sub/deep").c_str(), 0755), 0);
    RunResult run = Convert(dir.Path(), c.Keys);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_FALSE(dir.Read(c.Created).empty());
    // The file's own name is kept as typed.
    EXPECT_FALSE(dir.Exists("sub/out.txt"));
    EXPECT_FALSE(dir.Exists("sub/deep/out.ged"));
  }
}

}  // namespace
