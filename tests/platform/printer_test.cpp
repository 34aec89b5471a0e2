#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/end_notes.h"
#include "platform/errors.h"
#include "tests/support/run_program.h"

namespace {

using platform::Printer;
using platform::RunError;
using testing_support::TempDir;

// A stand-in lp in a directory put first on PATH; it keeps its arguments
// in "args" and what it was given in "printed", the latter only once all
// of it has arrived. SIGPIPE is ignored, as the programs ignore it.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    savedPipe_ = std::signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    std::signal(SIGPIPE, savedPipe_);
  }

  void InstallLp(const std::string& body) {
    dir_.Write("lp", "#!/bin/sh\n" + body);
    ASSERT_EQ(::chmod(dir_.File("lp").c_str(), 0755), 0);
    ::setenv("PATH", (dir_.Path() + ":" + savedPath_).c_str(), 1);
  }
  void InstallRecordingLp(const std::string& before = "") {
    const std::string& d = dir_.Path();
    InstallLp(before + "printf '%s\\n' \"$@\" > " + d + "/args\ncat > " + d + "/printing\nmv " + d + "/printing " + d +
              "/printed\n");
  }
  // What lp printed, once it has finished; "" after ten seconds without.
  std::string AwaitPrinted() {
    for (int i = 0; i < 1000 && !dir_.Exists("printed"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return dir_.Read("printed");
  }

  TempDir dir_;
  std::string savedPath_;
  void (*savedPipe_)(int) = SIG_DFL;
};

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST_F(PrinterTest, LpGetsExactlyTheBytesWrittenInRawMode) {
  struct Case {
    std::string Name;
    std::function<void(Printer&)> Print;
    std::string Expected;
  };
  const std::string big = Pattern(300000);
  const Case cases[] = {
      {"nothing", [](Printer&) {}, ""},
      {"lines and pages",
       [](Printer& p) {
         p.Write("FAMILY GROUP");
         p.EndLine();
         p.EndLine();
         p.FormFeed();
         p.Write("Page 2");
         p.FormFeed();
       },
       "FAMILY GROUP\r\n\r\n\fPage 2\f"},
      {"high bytes and NUL", [](Printer& p) { p.Write(std::string("caf\x82 \xff\x00\x80\x1a", 9)); },
       std::string("caf\x82 \xff\x00\x80\x1a", 9)},
      {"past the buffer, in small and large pieces",
       [&big](Printer& p) {
         std::string_view rest = big;
         for (std::size_t piece : {std::size_t{1000}, std::size_t{65535}, std::size_t{3}, std::size_t{150000}}) {
           p.Write(rest.substr(0, piece));
           rest.remove_prefix(piece);
         }
         p.Write(rest);
       },
       big},
  };
  InstallRecordingLp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ::unlink(dir_.File("printed").c_str());
    Printer printer;
    printer.Open();
    ASSERT_TRUE(printer.IsOpen());
    c.Print(printer);
    printer.Close();
    EXPECT_FALSE(printer.IsOpen());
    EXPECT_EQ(dir_.Read("printed"), c.Expected);
    EXPECT_EQ(dir_.Read("args"), "-o\nraw\n");
  }
}

TEST_F(PrinterTest, FailuresAreRunTimeError160) {
  struct Case {
    std::string Name;
    std::string Lp;  // "" for no lp on PATH
    std::size_t Bytes;
    std::string Place;
  };
  const Case cases[] = {
      {"no lp", "", 10, "open of LPT1"},
      {"lp fails", "cat > /dev/null\nexit 1\n", 100000, "close of LPT1"},
      {"lp killed", "cat > /dev/null\nkill -9 $$\n", 10, "close of LPT1"},
      // More than a pipe holds, so that a write meets the closed pipe.
      {"lp reads nothing", "exit 0\n", std::size_t{4} << 20, "write to LPT1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Lp.empty()) {
      TempDir empty;
      ::setenv("PATH", empty.Path().c_str(), 1);
    } else {
      InstallLp(c.Lp);
    }
    Printer printer;
    try {
      printer.Open();
      printer.Write(std::string(c.Bytes, 'x'));
      printer.Close();
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Code, 160);
      EXPECT_EQ(e.Place, c.Place);
      EXPECT_STREQ(e.what(), ("Runtime error 160 at " + c.Place + ".").c_str());
    }
    // What is left after a failure closes quietly.
    EXPECT_NO_THROW(printer.Close());
    EXPECT_FALSE(printer.IsOpen());
  }
}

TEST_F(PrinterTest, WhatLpSaysOnStandardErrorIsKeptForTheEnd) {
  struct Case {
    std::string Name;
    std::string Lp;
    std::size_t Bytes;
    std::string Place;  // of the run-time error, "" for none
    std::string Notes;
  };
  const std::string noDestination = "lp: Error - no default destination available.";
  const Case cases[] = {
      {"silent", "cat > /dev/null\n", 10, "", ""},
      // Bytes as lp wrote them, given the line end they lack; its standard
      // output is not kept.
      {"a warning", "echo 'request id is LPT1-7'\nprintf 'lp: file d\\351j\\340 vu' >&2\ncat > /dev/null\n", 10, "",
       "lp: file d\351j\340 vu\n"},
      {"a failure", "cat > /dev/null\necho '" + noDestination + "' >&2\nexit 1\n", 10, "close of LPT1",
       noDestination + "\n"},
      // lp reads nothing: the failed write waits for it to say why.
      {"a failure before reading", "echo '" + noDestination + "' >&2\nexit 1\n", std::size_t{4} << 20, "write to LPT1",
       noDestination + "\n"},
      // Far more than a pipe holds, said before reading a byte: lp must
      // not wait for anyone to take it.
      {"a flood", "head -c 300000 /dev/zero | tr '\\0' e >&2\ncat > /dev/null\n", std::size_t{1} << 20, "",
       std::string(4096, 'e') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    InstallLp(c.Lp);
    platform::TakeEndNotes();
    std::string place;
    try {
      Printer printer;
      printer.Open();
      printer.Write(std::string(c.Bytes, 'x'));
      printer.Close();
    } catch (const RunError& e) {
      place = e.Place;
    }
    EXPECT_EQ(place, c.Place);
    EXPECT_EQ(platform::TakeEndNotes(), c.Notes);
  }
}

TEST_F(PrinterTest, LpStartsWithDefaultSignalsAndNoneBlocked) {
  void (*savedFileSize)(int) = std::signal(SIGXFSZ, SIG_IGN);
  sigset_t blocked, saved;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  ASSERT_EQ(::sigprocmask(SIG_BLOCK, &blocked, &saved), 0);
  // Read by the shell itself: around starting a command it blocks all
  // signals for a moment.
  InstallRecordingLp(
      "while read -r key value; do case $key in Sig*) echo \"$key $value\";; esac; done < /proc/$$/status > " +
      dir_.Path() + "/signals\n");
  {
    Printer printer;
    printer.Open();
    printer.Close();
  }
  ::sigprocmask(SIG_SETMASK, &saved, nullptr);
  std::signal(SIGXFSZ, savedFileSize);

  std::string signals = dir_.Read("signals");
  auto mask = [&signals](const std::string& name) {
    std::size_t at = signals.find(name + ":");
    return at == std::string::npos ? ~0ull : std::stoull(signals.substr(at + name.size() + 1), nullptr, 16);
  };
  EXPECT_EQ(mask("SigBlk"), 0u) << signals;
  EXPECT_EQ(mask("SigIgn") & (1ull << (SIGPIPE - 1)), 0u) << signals;
  EXPECT_EQ(mask("SigIgn") & (1ull << (SIGXFSZ - 1)), 0u) << signals;
}

TEST_F(PrinterTest, DestroyingAnOpenPrinterHandsOverTheBufferWithoutWaitingForLp) {
  // lp holds off reading until released, at most ten seconds.
  const std::string release = dir_.File("release");
  InstallRecordingLp("i=0\nwhile [ ! -e " + release + " ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n");
  auto start = std::chrono::steady_clock::now();
  {
    Printer printer;
    printer.Open();
    printer.Write("LAST PAGE\r\n\f");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  dir_.Write("release", "");
  EXPECT_EQ(AwaitPrinted(), "LAST PAGE\r\n\f");
}

}  // namespace
