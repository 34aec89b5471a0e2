// The marriage query never writes over a database file, reads its
// configuration within bounds, and hears a stop signal in every wait.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/marriages.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::Marriages;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::ScriptedRun;
using testing_support::TempDir;

constexpr const char* kUseAndAll = "u\n\n\n\n\n";
const std::string kIncomplete = "nuptrax: NUPTRAX.TXT is incomplete: the run was interrupted.\n";

RunResult Nuptrax(const TempDir& dir, const std::string& keys, const RunOptions& options = {}) {
  return RunProgram(NUPTRAX_PATH, dir.Path(), keys, options);
}

// Over twice the 64 KiB of a pipe buffer and of the program's own buffer,
// so that a reader that takes nothing keeps the program waiting.
constexpr int kBigReport = 2000;

struct Fd {
  int Value;
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
};

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Polls until the condition holds, at most ten seconds; gives whether it did.
template <typename Condition>
bool WaitFor(Condition condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Pause(10);
  }
  return true;
}

const char* const kDatabaseFiles[] = {"INDIV2.DAT", "NAME2.DAT", "MARR2.DAT", "NAMADD2.DAT"};

// The database lives in "sub", so that only the database path, not the
// current directory, tells which files are protected.
TEST(NuptraxSafety, NeverCreatesAnOutputOverADatabaseFile) {
  struct Case {
    const char* Output;
    std::string Keys;
    std::string Message;
  };
  // A PAF.CFG linked to a database file names no directory, so the path is
  // asked for before it is saved.
  const Case outputs[] = {
      {"PAF.CFG", "ysub\ns", "Runtime error 5 at create of PAF.CFG.\n"},
      {"NUPTRAX.TXT", std::string(kUseAndAll) + "d", "Runtime error 5 at create of NUPTRAX.TXT.\n"},
  };
  for (const Case& output : outputs) {
    for (const char* target : kDatabaseFiles) {
      for (bool symbolic : {true, false}) {
        SCOPED_TRACE(std::string(output.Output) + (symbolic ? " symbolic link to " : " hard link to ") + target);
        TempDir dir;
        ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
        Marriages(3).WriteTo(dir.File("sub"));
        // Not empty, so that a truncation shows.
        dir.Write("sub/NAMADD2.DAT", "kept\r\n");
        if (std::string(output.Output) != "PAF.CFG") dir.Write("PAF.CFG", "sub\r\n");
        std::string linked = dir.File(std::string("sub/") + target);
        std::string before = testing_support::ReadFile(linked);
        std::string link = dir.File(output.Output);
        ASSERT_EQ(symbolic ? ::symlink((std::string("sub/") + target).c_str(), link.c_str())
                           : ::link(linked.c_str(), link.c_str()),
                  0);
        RunResult run = Nuptrax(dir, output.Keys);
        EXPECT_EQ(run.ExitCode, 5);
        EXPECT_EQ(run.Err, output.Message);
        EXPECT_TRUE(testing_support::ReadFile(linked) == before) << target << " was written over";
      }
    }
  }
}

TEST(NuptraxSafety, ReadsNoMoreThanABoundedFirstLineOfPafCfg) {
  // An endless PAF.CFG: the path is garbage, and the question comes promptly.
  TempDir endless;
  ASSERT_EQ(::symlink("/dev/zero", endless.File("PAF.CFG").c_str()), 0);
  RunOptions options;
  options.TimeoutSeconds = 20;
  options.MemoryLimit = std::size_t{512} << 20;
  RunResult run = Nuptrax(endless, "n", options);
  EXPECT_EQ(run.Signal, 0);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_LT(run.PeakMemoryKiB, 200000);
  EXPECT_NE(run.Row(9).find("Would you like to enter a path to the PAF files (Y/N)"), std::string::npos) << run.Out;

  // A line without an end, longer than the bound: its first 4096 bytes are
  // the path, and the rest is not taken. The box shows the path's end.
  TempDir longLine;
  std::string config;
  while (config.size() < 4080) config += "./";
  config += "abcdefghijklmnop";
  longLine.Write("PAF.CFG", config + std::string(5000, 'x'));
  run = Nuptrax(longLine, "n", options);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Row(6), "    ║             Cannot find the PAF data files on ..../abcdefghijklmnop\\║");
}

TEST(NuptraxSafety, AStopSignalEndsTheWaitForPafCfg) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("PAF.CFG").c_str(), 0644), 0);
  // Held open for writing and never written: the program's read waits.
  Fd writer{::open(dir.File("PAF.CFG").c_str(), O_RDWR | O_NONBLOCK)};
  ASSERT_GE(writer.Value, 0);
  ScriptedRun run(NUPTRAX_PATH, dir.Path());
  Pause(300);
  run.Signal(SIGTERM);
  RunResult result = run.Finish(10);
  EXPECT_EQ(result.Signal, SIGTERM);
  EXPECT_EQ(result.Err, "");
}

TEST(NuptraxSafety, AStopSignalEndsTheWaitForTheDiskFileAndSaysItIsIncomplete) {
  TempDir dir;
  Marriages(kBigReport).WriteTo(dir.Path());
  ASSERT_EQ(::mkfifo(dir.File("NUPTRAX.TXT").c_str(), 0644), 0);
  // Opened for reading and never read, so that the program's open succeeds
  // and its writes fill the pipe.
  Fd reader{::open(dir.File("NUPTRAX.TXT").c_str(), O_RDONLY | O_NONBLOCK)};
  ASSERT_GE(reader.Value, 0);
  ScriptedRun run(NUPTRAX_PATH, dir.Path());
  run.Send(std::string(kUseAndAll) + "d");
  bool full = WaitFor([&] {
    int held = 0;
    return ::ioctl(reader.Value, FIONREAD, &held) == 0 && held >= 65536;
  });
  run.Signal(SIGTERM);
  RunResult result = run.Finish(10);
  ASSERT_TRUE(full) << result.Err;
  EXPECT_EQ(result.Signal, SIGTERM);
  EXPECT_EQ(result.Err, kIncomplete);
}

TEST(NuptraxSafety, AStopSignalEndsTheWaitForThePrinter) {
  struct Case {
    const char* What;
    std::string Script;  // after lp has left its process id
    const char* Ready;   // the file that tells lp got that far
  };
  const Case cases[] = {
      {"lp takes nothing", "exec sleep 20\n", "lp-pid"},
      {"lp takes all, then lingers", "cat >/dev/null\ntouch drained\nexec sleep 20\n", "drained"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    Marriages(kBigReport).WriteTo(dir.Path());
    ASSERT_EQ(::mkdir(dir.File("bin").c_str(), 0755), 0);
    std::string pidFile = dir.File("lp-pid");
    dir.Write("bin/lp", "#!/bin/sh\necho $$ > '" + pidFile + ".new'\nmv '" + pidFile + ".new' '" + pidFile + "'\n" +
                            c.Script);
    ::chmod(dir.File("bin/lp").c_str(), 0755);
    RunOptions options;
    options.Path = dir.File("bin") + ":/usr/bin:/bin";
    ScriptedRun run(NUPTRAX_PATH, dir.Path(), options);
    run.Send(std::string(kUseAndAll) + "p");
    bool started = WaitFor([&] { return dir.Exists(c.Ready); });
    // Time for the program to fill the pipe, or to start waiting for lp.
    Pause(300);
    run.Signal(SIGTERM);
    RunResult result = run.Finish(10);
    if (dir.Exists("lp-pid")) {
      pid_t lp = std::stoi(dir.Read("lp-pid"));
      if (lp > 0) ::kill(lp, SIGKILL);
    }
    ASSERT_TRUE(started) << result.Err;
    EXPECT_EQ(result.Signal, SIGTERM);
    EXPECT_EQ(result.Err, "");
  }
}

}  // namespace
