// Runs the converter on a pseudo-terminal, as a user at a terminal would.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/run_program.h"
#include "tools/paf_database.h"
#include "tools/research_data.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kBanner = "Varnhold Conversion Utility";
constexpr std::chrono::seconds kTimeout{10};

// The program on a terminal of a given size, started in an empty directory
// of its own. Whatever goes wrong, the child is killed and the directory
// removed when the run goes out of scope.
class PtyRun {
 public:
  explicit PtyRun(const char* program = CORVENNA_PATH) : program_(program) {}
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  ~PtyRun() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  bool Start(unsigned short columns, unsigned short rows) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return false;
    int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave < 0) return false;
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    bool ready = ::ioctl(slave, TIOCSWINSZ, &size) == 0 && ::tcgetattr(slave, &initialModes_) == 0;
    if (ready) child_ = ::fork();
    if (child_ == 0) RunChild(slave);
    // The child holds the slave from the fork on, so the master sees the end
    // of output only when the child has gone.
    ::close(slave);
    return ready && child_ > 0;
  }

  // Reads until text comes in the output after position from.
  bool ReadUntil(std::string_view text, std::size_t from = 0) {
    auto deadline = Clock::now() + kTimeout;
    while (output_.find(text, from) == std::string::npos) {
      if (!ReadSome(deadline)) return false;
    }
    return true;
  }

  bool ReadToEnd() {
    auto deadline = Clock::now() + kTimeout;
    while (ReadSome(deadline)) {
    }
    return ended_;
  }

  void Send(std::string_view keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void Signal(int signal) { ::kill(child_, signal); }
  // A new window size; the terminal tells the program with SIGWINCH.
  void Resize(unsigned short columns, unsigned short rows) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ::ioctl(master_, TIOCSWINSZ, &size);
  }

  // The child's wait status, or -1 when it did not end in time.
  int Wait() {
    auto deadline = Clock::now() + kTimeout;
    int status = 0;
    while (Clock::now() < deadline) {
      if (::waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  termios Modes() const {
    termios modes{};
    ::tcgetattr(master_, &modes);
    return modes;
  }
  const termios& InitialModes() const { return initialModes_; }
  const std::string& Output() const { return output_; }
  bool DirectoryEmpty() const { return directory_.Names().empty(); }
  const testing_support::TempDir& Directory() const { return directory_; }

 private:
  [[noreturn]] void RunChild(int slave) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
    if (slave > 2) ::close(slave);
    ::close(master_);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(directory_.Path().c_str()) == 0) ::execl(program_, program_, static_cast<char*>(nullptr));
    ::_exit(127);
  }

  // False at the end of the output or when the deadline passed.
  bool ReadSome(Clock::time_point deadline) {
    if (ended_) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd master{master_, POLLIN, 0};
    if (left <= 0 || ::poll(&master, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) {  // Linux reports a closed slave as EIO
      ended_ = true;
      return false;
    }
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  const char* program_;
  int master_ = -1;
  pid_t child_ = -1;
  testing_support::TempDir directory_;
  termios initialModes_{};
  std::string output_;
  bool ended_ = false;
};

void ExpectModesRestored(const PtyRun& run) {
  termios now = run.Modes();
  const termios& before = run.InitialModes();
  EXPECT_EQ(now.c_lflag & (ECHO | ICANON), before.c_lflag & (ECHO | ICANON));
  EXPECT_EQ(now.c_iflag & ICRNL, before.c_iflag & ICRNL);
  EXPECT_EQ(now.c_oflag & OPOST, before.c_oflag & OPOST);
}

// Modes back, the last screen left on the normal screen, the prompt below.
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
  EXPECT_TRUE(out.ends_with("\n"));
}

TEST(PtyTest, QuitFromTheMenuLeavesTheTerminalAsItWas) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25));
  ASSERT_TRUE(run.ReadUntil(kBanner)) << run.Output();
  std::size_t endAsked = run.Output().size();
  run.Send("q");
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectTerminalLeftUsable(run, endAsked);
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

// The search program's page prompt on a real terminal: Esc alone, told
// apart from the start of a key's escape sequence by its pause, ends the
// run with the page left on the screen.
TEST(PtyTest, EscAtTheSearchPagePromptEndsTheRun) {
  PtyRun run(NUPTRAX_PATH);
  tools::PafDatabase db;
  int husband = db.AddPerson({"Holtmann", "Karl", "", "", ""});
  int wife = db.AddPerson({"Lindner", "Anna", "", "", ""});
  for (int n = 1; n <= 8; ++n) db.AddMarriage(husband, wife, tools::PackDate(1800 + n, 1, 1));
  db.SetHeaderFromCount();
  ASSERT_TRUE(db.WriteTo(run.Directory().Path()));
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
