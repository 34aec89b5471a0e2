#pragma once
// Runs a built program on a pseudo-terminal, as a user at a terminal would.
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

namespace testing_support {

// The program on a terminal of a given size, started in an empty directory
// of its own. Whatever goes wrong, the child is killed and the directory
// removed when the run goes out of scope.
class PtyRun {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kTimeout{10};

  explicit PtyRun(const char* program = CORVENNA_PATH) : program_(program) {}
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;
  ~PtyRun();

  // The program's TERM, or none at all; "xterm-256color" unless set, so
  // that a run does not depend on the environment the tests run in.
  void SetTerm(std::optional<std::string> term) { term_ = std::move(term); }
  // The program's arguments after its name.
  void SetArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

  bool Start(unsigned short columns, unsigned short rows);
  // Reads until text comes in the output after position from.
  bool ReadUntil(std::string_view text, std::size_t from = 0);
  bool ReadToEnd();

  void Send(std::string_view keys);
  void Signal(int signal);
  // A new window size; the terminal tells the program with SIGWINCH.
  void Resize(unsigned short columns, unsigned short rows);

  // The child's wait status, or -1 when it did not end in time.
  int Wait();

  termios Modes() const;
  const termios& InitialModes() const { return initialModes_; }
  const std::string& Output() const { return output_; }
  bool DirectoryEmpty() const { return directory_.Names().empty(); }
  const TempDir& Directory() const { return directory_; }

 private:
  [[noreturn]] void RunChild(int slave, char* const* arguments, char* const* environment);
  // False at the end of the output or when the deadline passed.
  bool ReadSome(Clock::time_point deadline);

  const char* program_;
  std::optional<std::string> term_ = "xterm-256color";
  std::vector<std::string> arguments_;
  int master_ = -1;
  pid_t child_ = -1;
  TempDir directory_;
  termios initialModes_{};
  std::string output_;
  bool ended_ = false;
};

}  // namespace testing_support
