// Where the converter writes: extensions decided by a file's own name,
// devices and pipes named on the command line used as they stand, and
// standard output for "--output -".
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/marriages.h"
#include "tests/support/run_program.h"
#include "tests/support/samples.h"
#include "tools/research_data.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::ScriptedRun;
using testing_support::CopySamples;
using testing_support::TempDir;
using Names = std::vector<std::string>;

const Names kSamples = {"FAMILY.DAT", "FAMILY.DOC"};
const std::string kGedcomTotals = "corvenna: 12 records read, 26 individuals, 11 families, 228 GEDCOM lines\n";
const std::string kFlatTotals = "corvenna: 12 records read, 12 lines written\n";

RunResult Batch(const TempDir& dir, std::vector<std::string> arguments) {
  RunOptions options;
  options.Arguments = std::move(arguments);
  return RunProgram(CORVENNA_PATH, dir.Path(), "", options);
}

// A batch run whose standard output the shell sets up ("> x", ">> x").
RunResult BatchInShell(const TempDir& dir, const std::string& arguments, const std::string& redirection) {
  RunOptions options;
  options.Arguments = {"-c", std::string("exec '") + CORVENNA_PATH + "' " + arguments + " " + redirection};
  return RunProgram("/bin/sh", dir.Path(), "", options);
}

// Every file below the directory, by its path from there, sorted.
Names Tree(const TempDir& dir) {
  Names names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
    if (!entry.is_directory()) names.push_back(std::filesystem::relative(entry.path(), dir.Path()).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file without its "1 DATE" line, which holds the day of the run.
std::string WithoutDate(const std::string& text) {
  std::size_t date = text.find("\r\n1 DATE ");
  if (date == std::string::npos) return text;
  return text.substr(0, date) + text.substr(text.find("\r\n", date + 2));
}

std::string WithoutLine(std::string text, const std::string& line) {
  std::size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.erase(at, line.size());
  return text;
}

// What a run of the arguments with "--output out" writes into out.GED or
// out.txt, in a directory of its own.
std::string NamedRunOutput(std::vector<std::string> arguments) {
  TempDir dir;
  CopySamples(dir);
  arguments.insert(arguments.end(), {"--output", "out"});
  RunResult run = Batch(dir, arguments);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  return WithoutDate(dir.Read(arguments[0] == "--gedcom" ? "out.GED" : "out.txt"));
}

// The three kinds of output, each as a run is given it.
struct Kind {
  std::vector<std::string> Arguments;
  std::string Totals;
};
const Kind kKinds[] = {
    {{"--gedcom", "family", "--notes", "family"}, kGedcomTotals},
    {{"--ascii", "family"}, kFlatTotals},
    {{"--csv", "family"}, kFlatTotals},
};

std::vector<std::string> WithOutput(std::vector<std::string> arguments, const std::string& output) {
  arguments.insert(arguments.end(), {"--output", output});
  return arguments;
}

// Whether ".DAT", ".DOC", ".GED" or ".txt" is added, and whether a flat
// name is refused, is decided by the part after the last "/" or "\" alone,
// typed or given on the command line; the rest of the rules stay.
TEST(OutputNames, ExtensionsAreDecidedByTheFilesOwnName) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Keys;  // for the dialogue, when no arguments
    std::string Written;
    int ExitCode;
    std::string Err;
    std::string FileLine;  // the GEDCOM header's
  };
  const std::string gedcomWithoutNotes = "corvenna: 12 records read, 26 individuals, 11 families, 220 GEDCOM lines\n";
  const Case cases[] = {
      {{"--gedcom", "Gen.Data/family", "--notes", "Gen.Data/family", "--output", "Gen.Data/out"}, "",
       "Gen.Data/out.GED", 0, kGedcomTotals, "1 FILE GEN.DATA/OUT.GED"},
      {{"--ascii", "Gen.Data/family", "--output", "Gen.Data/out"}, "", "Gen.Data/out.txt", 0, kFlatTotals, ""},
      {{"--gedcom", "family", "--output", "my.gedcoms/out"}, "", "my.gedcoms/out.GED", 0, gedcomWithoutNotes,
       "1 FILE MY.GEDCOMS/OUT.GED"},
      {{"--csv", "family", "--output", "my.gedcoms/out"}, "", "my.gedcoms/out.txt", 0, kFlatTotals, ""},
      {{"--gedcom", "family", "--output", "my.gedcoms/Out.ged"}, "", "my.gedcoms/Out.ged", 0, gedcomWithoutNotes,
       "1 FILE MY.GEDCOMS/OUT.GED"},
      {{"--ascii", "family", "--output", "a.dat.dir/out"}, "", "a.dat.dir/out.txt", 0, kFlatTotals, ""},
      {{"--ascii", "family", "--output", "a.b\\out"}, "", "a.b\\out.txt", 0, kFlatTotals, ""},
      {{"--ascii", "family", "--output", "./-"}, "", "-.txt", 0, kFlatTotals, ""},
      {{"--ascii", "family", "--output", "Gen.Data/out.Doc"}, "", "", 1,
       "corvenna: Do not use this file extension: Gen.Data/out.Doc\n", ""},
      {{}, "aGen.Data\\family\nGen.Data\\out\n", "Gen.Data/out.txt", 0, "", ""},
      {{}, "gC:Gen.Data\\family\nGen.Data\\family\nmy.gedcoms\\out\nn\nn\n", "my.gedcoms/out.GED", 0, "",
       "1 FILE MY.GEDCOMS\\OUT.GED"},
      {{}, "gfamily\n\nmy.gedcoms/out\nn\nn\n", "my.gedcoms/out.GED", 0, "", "1 FILE MY.GEDCOMS/OUT.GED"},
      {{}, "cfamily\nC:a.dat.dir\\out\n", "a.dat.dir/out.txt", 0, "", ""},
      {{}, "afamily\nmy.gedcoms\\x.dat\n", "", 0, "", ""},
  };
  for (const Case& c : cases) {
    std::string line = c.Keys;
    for (const std::string& argument : c.Arguments) line += argument + " ";
    SCOPED_TRACE(line);
    TempDir dir;
    CopySamples(dir);
    for (const char* folder : {"Gen.Data", "my.gedcoms", "a.dat.dir"}) {
      ASSERT_EQ(::mkdir(dir.File(folder).c_str(), 0755), 0);
    }
    CopySamples(dir, "Gen.Data/");
    Names before = Tree(dir);
    RunOptions options;
    options.Arguments = c.Arguments;
    RunResult run = RunProgram(CORVENNA_PATH, dir.Path(), c.Keys, options);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Err, c.Err);
    Names expected = before;
    if (!c.Written.empty()) expected.push_back(c.Written);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Tree(dir), expected);
    if (c.Written.empty()) continue;
    char kind = c.Arguments.empty() ? c.Keys[0] : c.Arguments[0][2];
    if (kind == 'g') {
      EXPECT_NE(dir.Read(c.Written).find("\r\n" + c.FileLine + "\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(dir.Read(c.Written), NamedRunOutput({kind == 'a' ? "--ascii" : "--csv", "family"}));
    }
  }
}

// An existing device or pipe named on the command line gets no extension:
// it is written to as it stands, for every kind of output.
TEST(OutputNames, ADeviceIsWrittenToAsItIsNamed) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.Arguments[0]);
    TempDir dir;
    CopySamples(dir);
    RunResult toNull = Batch(dir, WithOutput(kind.Arguments, "/dev/null"));
    EXPECT_EQ(toNull.ExitCode, 0);
    EXPECT_EQ(toNull.Out, "");
    EXPECT_EQ(toNull.Err, kind.Totals);
    EXPECT_EQ(dir.Names(), kSamples);

    // Standard output is a pipe here; "/dev/stdout" is its name.
    RunResult toStdout = Batch(dir, WithOutput(kind.Arguments, "/dev/stdout"));
    EXPECT_EQ(toStdout.ExitCode, 0);
    EXPECT_EQ(toStdout.Err, kind.Totals);
    std::string expected = NamedRunOutput(kind.Arguments);
    if (kind.Arguments[0] == "--gedcom") {
      std::size_t file = expected.find("1 FILE OUT.GED\r\n");
      ASSERT_NE(file, std::string::npos);
      expected.replace(file, 16, "1 FILE /DEV/STDOUT\r\n");
    }
    EXPECT_EQ(WithoutDate(toStdout.Out), expected);
    EXPECT_EQ(dir.Names(), kSamples);
  }
  EXPECT_NE(::access("/dev/null.GED", F_OK), 0);
  EXPECT_NE(::access("/dev/stdout.txt", F_OK), 0);
}

// Standard output that goes into a file is still named as a stream: the
// file gets what the name is given, and no file of the name is made. The
// link stands for "/dev/stdout", which is one to the program's own
// descriptor 1.
TEST(OutputNames, TheNameOfStandardOutputGoingIntoAFileIsUsedAsItStands) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.Arguments[0]);
    TempDir dir;
    CopySamples(dir);
    ASSERT_EQ(::symlink("/proc/self/fd/1", dir.File("stdout").c_str()), 0);
    std::string arguments;
    for (const std::string& argument : WithOutput(kind.Arguments, "stdout")) arguments += argument + " ";
    std::string expected = NamedRunOutput(kind.Arguments);
    if (kind.Arguments[0] == "--gedcom") expected = WithoutLine(expected, "1 FILE OUT.GED\r\n");
    // ">>" keeps what the file held: the output comes after it.
    for (const std::string redirection : {">", ">>"}) {
      SCOPED_TRACE(redirection);
      dir.Write("into", "held before\r\n");
      RunResult run = BatchInShell(dir, arguments, redirection + " into");
      EXPECT_EQ(run.ExitCode, 0);
      EXPECT_EQ(run.Err, kind.Totals);
      std::string written = dir.Read("into");
      if (kind.Arguments[0] == "--gedcom") written = WithoutLine(written, "1 FILE STDOUT\r\n");
      EXPECT_EQ(WithoutDate(written), (redirection == ">>" ? "held before\r\n" : "") + expected);
      EXPECT_EQ(dir.Names(), (Names{"FAMILY.DAT", "FAMILY.DOC", "into", "stdout"}));
    }
  }
}

// A pipe named in the dialogue is not waited for: with nobody reading it,
// it fails at once, as it always has; only the command line waits.
TEST(OutputNames, APipeTypedInTheDialogueWithoutAReaderFailsAtOnce) {
  struct Case {
    const char* Program;
    const char* Pipe;
    std::string Keys;
  };
  const Case cases[] = {
      {CORVENNA_PATH, "out.txt", "afamily\nout\n"},
      {NUPTRAX_PATH, "NUPTRAX.TXT", "u\n\n\n\n\nd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pipe);
    TempDir dir;
    CopySamples(dir);
    testing_support::Marriages(3).WriteTo(dir.Path());
    ASSERT_EQ(::mkfifo(dir.File(c.Pipe).c_str(), 0600), 0);
    RunOptions options;
    options.TimeoutSeconds = 10;
    RunResult run = RunProgram(c.Program, dir.Path(), c.Keys, options);
    EXPECT_EQ(run.ExitCode, 5);
    EXPECT_EQ(run.Err, "Runtime error 5 at create of " + std::string(c.Pipe) + ".\n");
  }
}

// Everything a reader of the pipe gets, once the writer has come and gone.
std::string ReadPipeToEnd(int reader) {
  std::string bytes;
  for (;;) {
    pollfd ready{reader, POLLIN, 0};
    if (::poll(&ready, 1, 10000) <= 0) return bytes + "<no end>";
    char buffer[8192];
    ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// A pipe without a reader yet is waited for, as a shell's redirection
// waits; a stop signal ends the wait.
TEST(OutputNames, APipeIsWaitedForUntilItHasAReader) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.Arguments[0]);
    TempDir dir;
    CopySamples(dir);
    ASSERT_EQ(::mkfifo(dir.File("out").c_str(), 0600), 0);
    RunOptions options;
    options.Arguments = WithOutput(kind.Arguments, "out");
    ScriptedRun run(CORVENNA_PATH, dir.Path(), options);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int reader = ::open(dir.File("out").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string written = ReadPipeToEnd(reader);
    ::close(reader);
    RunResult result = run.Finish();
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, kind.Totals);
    std::string expected = NamedRunOutput(kind.Arguments);
    if (kind.Arguments[0] == "--gedcom") expected = WithoutLine(expected, "1 FILE OUT.GED\r\n");
    EXPECT_EQ(WithoutDate(kind.Arguments[0] == "--gedcom" ? WithoutLine(written, "1 FILE OUT\r\n") : written),
              expected);
    EXPECT_EQ(dir.Names(), (Names{"FAMILY.DAT", "FAMILY.DOC", "out"}));
  }

  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.Arguments[0]);
    TempDir dir;
    CopySamples(dir);
    ASSERT_EQ(::mkfifo(dir.File("out").c_str(), 0600), 0);
    RunOptions options;
    options.Arguments = WithOutput(kind.Arguments, "out");
    ScriptedRun run(CORVENNA_PATH, dir.Path(), options);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!run.Catches(SIGTERM) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run.Signal(SIGTERM);
    RunResult result = run.Finish();
    EXPECT_EQ(result.Signal, SIGTERM);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(dir.Names(), (Names{"FAMILY.DAT", "FAMILY.DOC", "out"}));
  }
}

// "--output -" writes to standard output what the file would hold, but
// the GEDCOM header's "1 FILE" line: there is no file name to give.
TEST(StandardOutput, HoldsWhatTheNamedFileWouldHold) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Err;
  };
  const Case cases[] = {
      {{"--gedcom", "family", "--notes", "family"},
       "corvenna: 12 records read, 26 individuals, 11 families, 227 GEDCOM lines\n"},
      {{"--gedcom", "family", "--names-reversed", "--utf8"},
       "corvenna: 12 records read, 26 individuals, 11 families, 226 GEDCOM lines\n"},
      {{"--ascii", "family"}, kFlatTotals},
      {{"--csv", "family", "--utf8"}, kFlatTotals},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0] + " " + c.Arguments.back());
    TempDir dir;
    CopySamples(dir);
    RunResult run = Batch(dir, WithOutput(c.Arguments, "-"));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, c.Err);
    std::string expected = NamedRunOutput(c.Arguments);
    if (c.Arguments[0] == "--gedcom") expected = WithoutLine(expected, "1 FILE OUT.GED\r\n");
    EXPECT_EQ(WithoutDate(run.Out), expected);
    EXPECT_EQ(dir.Names(), kSamples);
  }
}

// Standard output that is one of the run's files (a shell's ">>" onto it)
// is refused as a name of one of them is, and nothing is written.
TEST(StandardOutput, OntoTheDataNotesOrFamilyFileIsRefused) {
  struct Case {
    std::string Arguments;
    std::string Target;
  };
  const Case cases[] = {
      {"--ascii family --output -", "FAMILY.DAT"},
      {"--gedcom family --notes family --output -", "FAMILY.DOC"},
      {"--gedcom family --notes family --output -", "FAMILY.DAT"},
      {"--gedcom family --output -", "'$$VRH$$.GED'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments + " >> " + c.Target);
    TempDir dir;
    CopySamples(dir);
    dir.Write("$$VRH$$.GED", "left by a run that died\r\n");
    RunResult run = BatchInShell(dir, c.Arguments, ">> " + c.Target);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "corvenna: Cannot open standard output.  Program halted\n");
    EXPECT_EQ(dir.Names(), (Names{"$$VRH$$.GED", "FAMILY.DAT", "FAMILY.DOC"}));
    for (const std::string& name : kSamples) EXPECT_EQ(dir.Read(name), testing_support::SampleFile(name)) << name;
    EXPECT_EQ(dir.Read("$$VRH$$.GED"), "left by a run that died\r\n");
  }
}

// A write to standard output that fails is the plain write error, not a
// full disk, and the family file goes.
TEST(StandardOutput, AFailedWriteIsWriteError101) {
  for (const char* arguments : {"--gedcom family --notes family --output -", "--csv family --output -"}) {
    SCOPED_TRACE(arguments);
    TempDir dir;
    CopySamples(dir);
    RunResult run = BatchInShell(dir, arguments, "> /dev/full");
    EXPECT_EQ(run.ExitCode, 101);
    EXPECT_EQ(run.Err, "corvenna: Runtime error 101 at write to standard output.\n");
    EXPECT_EQ(dir.Names(), kSamples);
  }
}

// A signal while standard output takes no more ends the run by that
// signal and names what was cut short.
TEST(StandardOutput, AnInterruptedRunSaysStandardOutputIsIncomplete) {
  for (const char* kind : {"--gedcom", "--ascii"}) {
    SCOPED_TRACE(kind);
    TempDir dir;
    constexpr int kRecords = 4000;  // well over what a pipe holds
    tools::DatFields person;
    person.PersonName = "Many";
    person.EventWord = "BIRTH";
    dir.Write("IN.DAT", tools::DatFile(std::to_string(kRecords), std::vector<tools::DatFields>(kRecords, person)));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    int reader = ::open(dir.File("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // A pipe of one page: the signal comes while a write of a whole block
    // has put its first page in and waits to put the rest.
    const int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);

    RunOptions options;
    options.Arguments = {"-c", std::string("exec '") + CORVENNA_PATH + "' " + kind + " IN --output - > pipe"};
    ScriptedRun run("/bin/sh", dir.Path(), options);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int held = 0;
    while ((::ioctl(reader, FIONREAD, &held) != 0 || held < capacity) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(held, capacity);
    run.Signal(SIGTERM);
    RunResult result = run.Finish();
    ::close(reader);
    EXPECT_EQ(result.Signal, SIGTERM);
    EXPECT_EQ(result.Err, "corvenna: standard output is incomplete: the run was interrupted.\n");
    EXPECT_EQ(dir.Names(), (Names{"IN.DAT", "pipe"}));
  }
}

}  // namespace
