// Both programs started with standard streams closed, or writing into a
// pipe whose reader has gone: nothing hangs, nothing of the program's own
// lands on a standard stream, and the end is the one a user expects.
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/marriages.h"
#include "tests/support/run_program.h"
#include "tests/support/samples.h"
#include "tools/research_data.h"

namespace {

using testing_support::Marriages;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

// Each program's samples in a fresh directory: the research data for the
// converter, a database of marriages for the query.
void WriteSamples(const TempDir& dir) {
  testing_support::CopySamples(dir);
  Marriages(3).WriteTo(dir.Path());
}

RunResult Run(const char* program, const TempDir& dir, const std::string& keys,
              const std::vector<std::string>& arguments, const std::vector<int>& closed) {
  RunOptions options;
  options.TimeoutSeconds = 10;
  options.Arguments = arguments;
  options.ClosedStreams = closed;
  return RunProgram(program, dir.Path(), keys, options);
}

// The text with the directory's own name (shown on some screens) put as
// one name for every directory.
std::string Unplaced(std::string text, const TempDir& dir) {
  std::string name = dir.Path().substr(dir.Path().find_last_of('/') + 1);
  for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), "DIR");
  return text;
}

bool Has(const std::vector<int>& closed, int fd) {
  for (int each : closed) {
    if (each == fd) return true;
  }
  return false;
}

struct StreamsCase {
  const char* Program;
  std::vector<std::string> Arguments;  // none: the dialogue
  std::string Keys;
  std::vector<int> Closed;
  int ExitCode;
  std::string Err;  // with standard error open
};

// A run with the streams closed does what a run with them open does, with
// what would have gone to a closed stream gone: the same exit, the same
// files, the same words on the streams that stay.
void ExpectLikeOpenRun(const StreamsCase& c) {
  TempDir openDir, closedDir;
  WriteSamples(openDir);
  WriteSamples(closedDir);
  RunResult open = Run(c.Program, openDir, c.Keys, c.Arguments, {});
  RunResult closed = Run(c.Program, closedDir, c.Keys, c.Arguments, c.Closed);
  EXPECT_EQ(closed.Signal, 0);
  EXPECT_EQ(closed.ExitCode, c.ExitCode);
  EXPECT_EQ(Unplaced(closed.Out, closedDir), Has(c.Closed, 1) ? "" : Unplaced(open.Out, openDir));
  EXPECT_EQ(closed.Err, Has(c.Closed, 2) ? "" : c.Err);
  ASSERT_EQ(closedDir.Names(), openDir.Names());
  for (const std::string& name : openDir.Names()) EXPECT_EQ(closedDir.Read(name), openDir.Read(name)) << name;
}

std::string Trace(const StreamsCase& c) {
  std::string text = c.Program;
  for (const std::string& argument : c.Arguments) text += " " + argument;
  for (int fd : c.Closed) text.append(" ").append(std::to_string(fd)).append("<&-");
  return text;
}

TEST(ClosedStandardStreams, TheDialogueRunsAsWithTheStreamsOpen) {
  const std::string noKeys = "Runtime error 100 at console input.\n";
  const StreamsCase cases[] = {
      // Standard input closed is input at its end: the first key wanted is
      // the console input failure.
      {NUPTRAX_PATH, {}, "", {0}, 100, noKeys},
      {CORVENNA_PATH, {}, "", {0}, 100, noKeys},
      {NUPTRAX_PATH, {}, "u\n\n\n\n\nd", {1}, 0, ""},
      {CORVENNA_PATH, {}, "afamily\nout\n", {1}, 0, ""},
      {NUPTRAX_PATH, {}, "u\n\n\n\n\nd", {2}, 0, ""},
      {CORVENNA_PATH, {}, "afamily\n", {2}, 100, noKeys},
      {NUPTRAX_PATH, {}, "", {0, 1, 2}, 100, noKeys},
      {CORVENNA_PATH, {}, "", {0, 1, 2}, 100, noKeys},
  };
  for (const StreamsCase& c : cases) {
    SCOPED_TRACE(Trace(c));
    ExpectLikeOpenRun(c);
  }
}

TEST(ClosedStandardStreams, BatchRunsRunAsWithTheStreamsOpen) {
  const std::string found = "nuptrax: 3 marriages found\n";
  const std::string noOutput = "nuptrax: Runtime error 101 at write to standard output.\n";
  const std::string totals = "corvenna: 12 records read, 12 lines written\n";
  const std::vector<std::string> report = {"--database", "."};
  const std::vector<std::string> ascii = {"--ascii", "FAMILY.DAT", "--output", "out"};
  const StreamsCase cases[] = {
      {NUPTRAX_PATH, report, "", {0}, 0, found},
      // A report meant for a standard output that is closed is a failed
      // write, never a report into a file of the program's own.
      {NUPTRAX_PATH, report, "", {1}, 101, noOutput},
      {NUPTRAX_PATH, report, "", {2}, 0, found},
      {NUPTRAX_PATH, report, "", {0, 1, 2}, 101, noOutput},
      {NUPTRAX_PATH, {"--database", ".", "--output", "r.txt"}, "", {0, 1, 2}, 0, found},
      {CORVENNA_PATH, ascii, "", {0}, 0, totals},
      {CORVENNA_PATH, ascii, "", {1}, 0, totals},
      {CORVENNA_PATH, ascii, "", {2}, 0, totals},
      {CORVENNA_PATH, ascii, "", {0, 1, 2}, 0, totals},
  };
  for (const StreamsCase& c : cases) {
    SCOPED_TRACE(Trace(c));
    ExpectLikeOpenRun(c);
  }
}

// Standard output into a pipe whose reader has gone, as with "| head -3":
// the program ends as other writers into a closed pipe end, by SIGPIPE,
// once it has cleaned up as for any stop. What it says on standard error
// is only what it said before it found the pipe closed.
TEST(ClosedStandardOutput, AReaderThatGoesEndsTheProgramBySigpipeQuietly) {
  struct Case {
    const char* Name;
    const char* Program;
    std::vector<std::string> Arguments;
    std::string Keys;
    long ReadLimit;
    std::string Err;
  };
  const Case cases[] = {
      // Far more than a pipe holds, so that writes go on after the reader
      // has left.
      {"batch report", NUPTRAX_PATH, {"--database", "big"}, "", 100, ""},
      {"batch report named /dev/stdout", NUPTRAX_PATH, {"--database", "big", "-o", "/dev/stdout"}, "", 100, ""},
      {"scripted final screen", NUPTRAX_PATH, {}, "u\n\n\n\n\nd", 0, ""},
      {"scripted final screen after a run-time error", CORVENNA_PATH, {}, "", 0,
       "Runtime error 100 at console input.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    WriteSamples(dir);
    ASSERT_EQ(::mkdir(dir.File("big").c_str(), 0755), 0);
    ASSERT_TRUE(Marriages(3000).WriteTo(dir.File("big")));
    RunOptions options;
    options.TimeoutSeconds = 20;
    options.Arguments = c.Arguments;
    options.OutputReadLimit = c.ReadLimit;
    RunResult run = RunProgram(c.Program, dir.Path(), c.Keys, options);
    EXPECT_EQ(run.Signal, SIGPIPE);
    EXPECT_EQ(run.Err, c.Err);
  }
}

// A GEDCOM run whose final screen found the pipe closed has written its
// files as a run read to its end, and erased its temporary family file.
TEST(ClosedStandardOutput, TheFilesOfARunEndedBySigpipeAreComplete) {
  const std::string keys = "gfamily\nfamily\nout\nn\nn\n";
  TempDir read, closed;
  WriteSamples(read);
  WriteSamples(closed);
  RunResult whole = RunProgram(CORVENNA_PATH, read.Path(), keys, RunOptions{});
  RunOptions options;
  options.OutputReadLimit = 0;
  RunResult cut = RunProgram(CORVENNA_PATH, closed.Path(), keys, options);
  EXPECT_EQ(whole.ExitCode, 0);
  EXPECT_EQ(cut.Signal, SIGPIPE);
  EXPECT_EQ(cut.Err, "");
  ASSERT_EQ(closed.Names(), read.Names());
  for (const std::string& name : read.Names()) EXPECT_EQ(closed.Read(name), read.Read(name)) << name;
}

// A control byte quoted from a record, a file name, PAF.CFG or the command
// line reaches standard error as the screen's picture of it, so that an
// ESC "[2J" in the data never clears the user's terminal.
TEST(StandardErrorLines, QuotedDataShowsItsControlBytesAsTheScreenDoes) {
  const std::string clear = "\xe2\x86\x90[2J";  // ESC "[2J" as shown
  const std::string escDir = "\x1b[2Jdb";
  struct Case {
    const char* Name;
    const char* Program;
    std::vector<std::string> Arguments;
    std::string Keys;
    std::string PafCfg;  // its first line, none when empty
    int ExitCode;
    std::string Err;
  };
  const Case cases[] = {
      {"record key and name", CORVENNA_PATH, {"--gedcom", "sexless", "--output", "o\x1bt"}, "", "", 1,
       "corvenna: record 1 (" + clear + "\xe2\x8c\x82 Mary J\xc3\xb6rg) is a marriage without a sex; give "
       "--missing-sex M or F\n"
       "corvenna: O\xe2\x86\x90T.GED is incomplete: the run was stopped at a marriage record without a sex.\n"},
      {"file name of a message", CORVENNA_PATH, {"--ascii", "x\x1b[1m", "--output", "o"}, "", "", 1,
       "corvenna: File not found: x\xe2\x86\x90[1m.DAT\n"},
      {"file name of a run-time error", CORVENNA_PATH, {"--ascii", "h\x01.dat", "--output", "o"}, "", "", 100,
       "corvenna: Runtime error 100 at read of h\xe2\x98\xba.dat.\n"},
      {"command-line argument", NUPTRAX_PATH, {"\x1b]0;t\x07"}, "", "", 64,
       "nuptrax: unexpected argument '\xe2\x86\x90]0;t\xe2\x80\xa2'\nTry 'nuptrax --help'.\n"},
      {"PAF.CFG path in a batch run", NUPTRAX_PATH, {"--place", "x"}, "", "\x1b[2Jnowhere", 1,
       "nuptrax: Cannot find the PAF data files on " + clear + "nowhere\\\n"},
      {"PAF.CFG path in the dialogue's run-time error", NUPTRAX_PATH, {}, "u", escDir, 2,
       "Runtime error 2 at open of " + clear + "db\\NAME2.DAT.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.Write("sexless.DAT", tools::DatFile("1", {{"\x1b[2J\x7f", "Mary J\x94rg", "", "1", "MARR", "1872", "Boston",
                                                   "H-John Smith", "1", "", "", ""}}));
    dir.Write("h\x01.dat", tools::HeaderBytes("0"));
    ASSERT_EQ(::mkdir(dir.File(escDir).c_str(), 0755), 0);
    ASSERT_TRUE(Marriages(1).WriteTo(dir.File(escDir)));
    ASSERT_EQ(::unlink(dir.File(escDir + "/NAME2.DAT").c_str()), 0);
    if (!c.PafCfg.empty()) dir.Write("PAF.CFG", c.PafCfg + "\r\n");
    RunOptions options;
    options.Arguments = c.Arguments;
    RunResult run = RunProgram(c.Program, dir.Path(), c.Keys, options);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Err, c.Err);
  }
}

// A conversion to standard output read only in part ("| head -1") stops
// there as for a stop signal: its temporary family file is erased, its lock
// released, and nothing is said.
TEST(ClosedStandardOutput, AConversionToStandardOutputEndsBySigpipeAndErasesItsFamilyFile) {
  std::vector<tools::DatFields> records(2000, tools::DatFields{"K1", "Johann Peter Holtmann", "M", "101", "BIRTH",
                                                               "1850", "Springfield", "F-Heinrich Holtmann "
                                                               "M-Anna Kessler W-Maria Lindner",
                                                               "", "", "", "Remarks"});
  // "/dev/stdout" names the same stream.
  for (const auto& [kind, output] : {std::pair{"--gedcom", "-"}, std::pair{"--ascii", "-"},
                                     std::pair{"--gedcom", "/dev/stdout"}, std::pair{"--csv", "/dev/stdout"}}) {
    SCOPED_TRACE(std::string(kind) + " " + output);
    TempDir dir;
    dir.Write("big.dat", tools::DatFile("2000", records));
    RunOptions options;
    options.TimeoutSeconds = 20;
    options.Arguments = {kind, "big.dat", "--output", output};
    options.OutputReadLimit = 100;
    RunResult run = RunProgram(CORVENNA_PATH, dir.Path(), "", options);
    EXPECT_EQ(run.Signal, SIGPIPE);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"big.dat"});
  }
}

}  // namespace
