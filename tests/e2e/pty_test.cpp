// Runs the converter on a pseudo-terminal, as a user at a terminal would.
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/date.h"
#include "tests/support/marriages.h"
#include "tests/support/pty_run.h"
#include "tests/support/run_program.h"
#include "tests/support/vt_screen.h"
#include "tools/research_data.h"

namespace {

using testing_support::PtyRun;
using testing_support::TempDir;
using testing_support::VtScreen;

constexpr std::string_view kBanner = "Varnhold Conversion Utility";

void ExpectModesRestored(const PtyRun& run) {
  termios now = run.Modes();
  const termios& before = run.InitialModes();
  EXPECT_EQ(now.c_lflag & (ECHO | ICANON), before.c_lflag & (ECHO | ICANON));
  EXPECT_EQ(now.c_iflag & ICRNL, before.c_iflag & ICRNL);
  EXPECT_EQ(now.c_oflag & OPOST, before.c_oflag & OPOST);
}

// Modes back, the last screen left on the normal screen, the cursor in
// column 1 below the menu's question on row 11, nothing scrolled.
// endAsked is how much output had come when the run was told to end: no
// clear may follow it, nor the last paint of the banner.
void ExpectTerminalLeftUsable(const PtyRun& run, std::size_t endAsked) {
  ExpectModesRestored(run);
  const std::string& out = run.Output();
  EXPECT_EQ(out.find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[?47h"), std::string::npos);
  std::size_t lastScreen = out.rfind(kBanner);
  ASSERT_NE(lastScreen, std::string::npos);
  EXPECT_EQ(out.find("\x1b[2J", std::min(lastScreen, endAsked)), std::string::npos);
  EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[?25h\x1b[12;1H"))
      << out.substr(out.size() - std::min(out.size(), std::size_t{40}));
}

// Q at the menu: the run ends with 0 and the terminal as it was.
void QuitFromTheMenu(PtyRun& run) {
  std::size_t endAsked = run.Output().size();
  run.Send("q");
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectTerminalLeftUsable(run, endAsked);
}

TEST(PtyTest, QuitFromTheMenuLeavesTheTerminalAsItWas) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil(kBanner)) << run.Output();
  QuitFromTheMenu(run);
}

TEST(PtyTest, TerminationSignalsEndByTheSignalWithTheTerminalRestored) {
  struct Case {
    const char* Name;
    int Signal;
    const char* Key;  // typed instead of sending the signal, when set
  };
  const Case cases[] = {
      {"SIGTERM", SIGTERM, nullptr},
      {"SIGHUP", SIGHUP, nullptr},
      {"Ctrl-C", SIGINT, "\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PtyRun run;
    ASSERT_TRUE(run.Start(80, 25));
    ASSERT_TRUE(run.ReadUntil(kBanner)) << run.Output();
    std::size_t endAsked = run.Output().size();
    if (c.Key != nullptr) {
      run.Send(c.Key);
    } else {
      run.Signal(c.Signal);
    }
    ASSERT_TRUE(run.ReadToEnd()) << run.Output();
    int status = run.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.Signal);
    ExpectTerminalLeftUsable(run, endAsked);
  }
}

TEST(PtyTest, AResizedTerminalIsRedrawnWhole) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil("uit")) << run.Output();
  std::size_t before = run.Output().size();
  run.Resize(100, 30);
  // The whole screen comes again: a clear, then the banner and the menu
  // ("uit" of Quit, whose Q has a colour of its own).
  ASSERT_TRUE(run.ReadUntil("uit", before)) << run.Output();
  EXPECT_NE(run.Output().find("\x1b[2J", before), std::string::npos);
  EXPECT_NE(run.Output().find(kBanner, before), std::string::npos);
  run.Send("q");
  ASSERT_TRUE(run.ReadToEnd());
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PtyTest, ALongConversionIsNotDrawnRecordByRecord) {
  constexpr int kRecords = 20000;
  PtyRun run;
  tools::DatFields record{"K", "John Smith", "M", "1", "BIRTH", "1850", "Boston", "", "", "", "", ""};
  run.Directory().Write("big.dat",
                        tools::DatFile(std::to_string(kRecords), std::vector<tools::DatFields>(kRecords, record)));
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil(kBanner)) << run.Output();
  run.Send("abig\rout\r");
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(run.Output().find("discovered."), std::string::npos);
  EXPECT_EQ(testing_support::ReadFile(run.Directory().File("out.txt")).size(), kRecords * 258u);
  // Every record changes the totals: a frame per record would send
  // megabytes, at most thirty frames a second send a few kilobytes.
  EXPECT_LT(run.Output().size(), 100000u);
}

// One couple married count times; seven marriages fill a screen page.
bool WriteMarriages(const TempDir& dir, int count) { return testing_support::Marriages(count).WriteTo(dir.Path()); }

// After the end, the terminal of exactly 25 rows still shows the last
// screen from row 1, with the cursor in column 1 below it; only a screen
// that uses row 25 scrolls, by the one row the shell's prompt needs.
TEST(PtyTest, TheLastScreenStaysOnATerminalOf25Rows) {
  struct Step {
    const char* WaitFor;
    const char* Keys;
  };
  struct Case {
    const char* Name;
    const char* Program;
    std::function<void(const TempDir&)> Files;
    std::vector<Step> Steps;
    int ExitCode;
    std::vector<std::pair<int, std::string>> Rows;
    int CursorRow;
  };
  const std::string header = common::TodayDate(2) + "             NUPTRAX - Version 1.3                Page - ";
  const Case cases[] = {
      {"own message",
       NUPTRAX_PATH,
       [](const TempDir& dir) {
         ASSERT_TRUE(WriteMarriages(dir, 1));
         ASSERT_EQ(::unlink(dir.File("INDIV2.DAT").c_str()), 0);
       },
       {{"path", "u"}},
       0,
       {{1, "Cannot open INDIV2.DAT file"},
        {2, "                          Version - 1.3, 15 Apr 1991"},
        {3, ""}},
       3},
      {"run-time error report",
       CORVENNA_PATH,
       [](const TempDir& dir) {
         tools::DatFields record{"K", "John Smith", "M", "1", "BIRTH", "1850", "Boston", "", "", "", "", ""};
         // More than one record, so that the counters are shown before the end.
         dir.Write("f.dat", tools::DatFile("3", {record, record, record}));
         ASSERT_EQ(::symlink("/dev/full", dir.File("full.txt").c_str()), 0);
       },
       {{"Varnhold", "af\rfull.txt\r"}},
       101,
       {{1, "                         Varnhold Conversion Utility"},
        {19, "                        GedCom lines written:          0"},
        {20, "Runtime error 101 at write to full.txt."},
        {21, ""}},
       21},
      // Over the banner, where the cursor stands at the end of the data.
      {"run-time error report over older text",
       CORVENNA_PATH,
       [](const TempDir& dir) { dir.Write("hdr.DAT", tools::HeaderBytes("0")); },
       {{"Varnhold", "ahdr\rout\r"}},
       100,
       {{1, "Runtime error 100 at read of hdr.DAT."}, {2, "                           Version 1.3, 3 Sep 1991"}},
       13},
      {"last page of a report",
       NUPTRAX_PATH,
       [](const TempDir& dir) { ASSERT_TRUE(WriteMarriages(dir, 8)); },
       {{"path", "u\r\r\r\r\rs"}, {"Continue", " "}},
       0,
       {{1, header + "2"},
        {2, ""},
        {3, "| Karl Holtmann (1)"},
        {4, "| Anna Lindner (2)"},
        {5, "=========================>(8) Ozark -  1 Jan 1808"},
        {6, ""}},
       6},
      {"page with its prompt on row 25",
       NUPTRAX_PATH,
       [](const TempDir& dir) { ASSERT_TRUE(WriteMarriages(dir, 8)); },
       {{"path", "u\r\r\r\r\rs"}, {"Continue", "\x1b"}},
       0,
       {{1, ""},
        {2, "| Karl Holtmann (1)"},
        {22, "=========================>(7) Ozark -  1 Jan 1807"},
        {24, "Press Enter to Continue or Esc to Quit"},
        {25, ""}},
       25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PtyRun run(c.Program);
    c.Files(run.Directory());
    ASSERT_TRUE(run.Start(80, 25));
    std::size_t from = 0;
    for (const Step& step : c.Steps) {
      ASSERT_TRUE(run.ReadUntil(step.WaitFor, from)) << run.Output();
      from = run.Output().size();
      run.Send(step.Keys);
    }
    ASSERT_TRUE(run.ReadToEnd()) << run.Output();
    int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.ExitCode);
    ExpectModesRestored(run);
    VtScreen screen;
    screen.Apply(run.Output());
    EXPECT_TRUE(screen.Unknown().empty());
    for (const auto& [row, text] : c.Rows) EXPECT_EQ(screen.Row(row), text) << "row " << row;
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.CursorRow(), c.CursorRow);
  }
}

TEST(PtyTest, TooSmallTerminalIsRefusedBeforeAnythingElse) {
  PtyRun run;
  ASSERT_TRUE(run.Start(70, 20));
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(run.Output().find("at least 80 x 25; this one is 70 x 20"), std::string::npos) << run.Output();
  EXPECT_EQ(run.Output().find('\x1b'), std::string::npos) << "drew on the terminal";
  EXPECT_TRUE(run.DirectoryEmpty());
  ExpectModesRestored(run);
}

TEST(PtyTest, ATerminalThatCannotDrawIsRefusedBeforeAnythingElse) {
  struct Case {
    const char* Name;
    std::optional<std::string> Term;
    const char* Program;
    std::string Line;
  };
  const std::string needs = "the terminal must be able to move the cursor and show colours; ";
  const Case cases[] = {
      {"unset", std::nullopt, CORVENNA_PATH, "corvenna: " + needs + "TERM is not set\r\n"},
      {"empty", "", NUPTRAX_PATH, "nuptrax: " + needs + "TERM is empty\r\n"},
      {"dumb", "dumb", CORVENNA_PATH, "corvenna: " + needs + "TERM is \"dumb\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PtyRun run(c.Program);
    run.SetTerm(c.Term);
    ASSERT_TRUE(run.Start(80, 25));
    ASSERT_TRUE(run.ReadToEnd()) << run.Output();
    int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(run.Output(), c.Line);
    EXPECT_TRUE(run.DirectoryEmpty());
    ExpectModesRestored(run);
  }
}

// Only the dialogue needs a terminal that can draw it: the help, the
// version and a run without the dialogue work on any terminal.
TEST(PtyTest, CommandLineRunsNeedNoTerminalThatCanDraw) {
  struct Case {
    const char* Program;
    std::vector<std::string> Arguments;
    std::string Output;
  };
  const Case cases[] = {
      {CORVENNA_PATH, {"--version"}, "corvenna 1.3\r\n"},
      {CORVENNA_PATH, {"--ascii", "in", "--output", "out"}, "corvenna: 1 records read, 1 lines written\r\n"},
      {CORVENNA_PATH, {"--bogus"}, "corvenna: unrecognized option '--bogus'\r\nTry 'corvenna --help'.\r\n"},
      {NUPTRAX_PATH, {"--version"}, "nuptrax 1.3\r\n"},
      {NUPTRAX_PATH, {"--database", "none"}, "nuptrax: Cannot find the PAF data files on none/\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Output);
    PtyRun run(c.Program);
    run.SetTerm("dumb");
    run.SetArguments(c.Arguments);
    run.Directory().Write("in.DAT", tools::DatFile("1", {{"K", "John Smith", "M", "", "", "", "", "", "", "", "", ""}}));
    ASSERT_TRUE(run.Start(40, 10));
    ASSERT_TRUE(run.ReadToEnd()) << run.Output();
    int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    int expected = c.Output.find("Try") != std::string::npos ? 64 : c.Output.find("Cannot") != std::string::npos ? 1 : 0;
    EXPECT_EQ(WEXITSTATUS(status), expected);
    EXPECT_EQ(run.Output(), c.Output);
    ExpectModesRestored(run);
  }
}

// The search program's page prompt on a real terminal: Esc alone, told
// apart from the start of a key's escape sequence by its pause, ends the
// run with the page left on the screen.
TEST(PtyTest, EscAtTheSearchPagePromptEndsTheRun) {
  PtyRun run(NUPTRAX_PATH);
  ASSERT_TRUE(WriteMarriages(run.Directory(), 8));
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil("path")) << run.Output();
  run.Send("u\r\r\r\r\rs");
  ASSERT_TRUE(run.ReadUntil("Continue")) << run.Output();
  run.Send("\x1b");
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectModesRestored(run);
  EXPECT_EQ(run.Output().find("(8)"), std::string::npos);
  EXPECT_TRUE(run.Output().ends_with("\n"));
}

}  // namespace

namespace {

// PATH for the programs the test starts, the test's own again at the end.
class PathFirst {
 public:
  explicit PathFirst(const std::string& dir) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", (dir + ":" + saved_).c_str(), 1);
  }
  ~PathFirst() { ::setenv("PATH", saved_.c_str(), 1); }
  PathFirst(const PathFirst&) = delete;
  PathFirst& operator=(const PathFirst&) = delete;

 private:
  std::string saved_;
};

// What lp says comes once the terminal is back in its own modes: the
// line end it is given is the terminal's CR LF, after the leaving of the
// screen.
TEST(PtyTest, WhatLpSaysFollowsTheRestoredTerminal) {
  PtyRun run(NUPTRAX_PATH);
  const testing_support::TempDir& dir = run.Directory();
  ASSERT_TRUE(WriteMarriages(dir, 1));
  ASSERT_EQ(::mkdir(dir.File("bin").c_str(), 0755), 0);
  dir.Write("bin/lp", "#!/bin/sh\ncat > /dev/null\nprintf 'lp: warning - printer paused' >&2\n");
  ASSERT_EQ(::chmod(dir.File("bin/lp").c_str(), 0755), 0);
  PathFirst path(dir.File("bin"));
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil("path")) << run.Output();
  run.Send("u\r\r\r\r\rp");
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectModesRestored(run);
  const std::string& out = run.Output();
  // The last row drawn is 24, so the cursor goes to row 25 and nothing scrolls.
  EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[?25h\x1b[25;1Hlp: warning - printer paused\r\n")) << out;
  // The word of the report sent is on the last screen, drawn before it is left.
  EXPECT_LT(out.rfind("Report sent to the printer"), out.rfind("\x1b[25;1H"));
}

// One row or one column short is too small.
TEST(PtyTest, ATerminalOneRowOrColumnShortIsRefused) {
  struct Case {
    unsigned short Columns, Rows;
  };
  for (const Case& c : {Case{80, 24}, Case{79, 25}}) {
    std::string size = std::to_string(c.Columns) + " x " + std::to_string(c.Rows);
    SCOPED_TRACE(size);
    PtyRun run;
    ASSERT_TRUE(run.Start(c.Columns, c.Rows));
    ASSERT_TRUE(run.ReadToEnd()) << run.Output();
    int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(run.Output(), "corvenna: the terminal must be at least 80 x 25; this one is " + size + "\r\n");
    EXPECT_TRUE(run.DirectoryEmpty());
  }
}

// Ctrl-Z hands the terminal back as the end of a run does (the cursor
// below the screen, the modes restored) before the program stops; going on,
// it takes the terminal again and draws the whole screen. The run leads a
// session of its own that no shell controls, so the system does not
// actually stop it, and it goes on at once.
TEST(PtyTest, CtrlZLeavesTheScreenAndGoingOnDrawsItWhole) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil("uit")) << run.Output();
  std::size_t before = run.Output().size();
  run.Send("\x1a");
  ASSERT_TRUE(run.ReadUntil("uit", before)) << run.Output();
  const std::string leaveThenRedraw = "\x1b[0m\x1b[?25h\x1b[12;1H\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
  EXPECT_EQ(run.Output().substr(before, leaveThenRedraw.size()), leaveThenRedraw);
  EXPECT_NE(run.Output().find(kBanner, before), std::string::npos);
  EXPECT_EQ(run.Modes().c_lflag & (ECHO | ICANON), 0u);
  QuitFromTheMenu(run);
}

}  // namespace
