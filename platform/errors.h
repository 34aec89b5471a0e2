#pragma once
// The two ways a program stops early: a plain stop (the program's own end,
// exit code 0 unless said otherwise) and the run-time error report.
#include <exception>
#include <string>

namespace platform {

// Classic run-time error numbers.
enum RunErrorCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kReadError = 100,
  kWriteError = 101,
  kPrinterFailure = 160,
  kOutOfMemory = 203,
};

struct ProgramStop {
  int ExitCode = 0;
  // The words on the screen that end the run, empty for an end without
  // words; a run without the dialogue writes them to standard error and
  // ends with exit code 1.
  std::string Reason;
};

class RunError : public std::exception {
 public:
  RunError(int code, std::string place) : Code(code), Place(std::move(place)) {
    Text = "Runtime error " + std::to_string(Code) + " at " + Place + ".";
  }
  const char* what() const noexcept override { return Text.c_str(); }

  int Code;
  std::string Place;
  std::string Text;
};

// A termination signal (SIGINT, SIGTERM, SIGHUP) arrived, or standard
// output lost its reader (SIGPIPE); main restores the terminal, names an
// output left incomplete (as the screen shows its name, empty for none; never
// for SIGPIPE) and ends the process by that signal.
struct SignalStop {
  int Signal;
  std::string IncompleteOutput;
};

}  // namespace platform
