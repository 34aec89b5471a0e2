#include "platform/program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/end_notes.h"
#include "platform/error_lines.h"
#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/script_frontend.h"
#include "platform/signals.h"
#include "platform/term_frontend.h"

namespace platform {
namespace {

void ReportRunError(Console& console, const Frontend& frontend, const RunError& error) {
  try {
    if (console.WhereX() != 1) console.Write("\r\n");
    console.WriteLnAlone(error.Text);
  } catch (const SignalStop&) {
    // The report still reaches standard error below.
  }
  if (frontend.IsScripted()) WriteErrorLine(error.Text);
}

// After the program's own last words, and only once the terminal is
// restored.
void WriteEndNotes() {
  std::string notes = TakeEndNotes();
  if (!notes.empty()) WriteToStream(2, notes);
}

// A host that shows nothing and has no keys: a key asked for is the end of
// the keys, as for a script that ran out. A change of the screen is where
// a stop signal is noticed, as in the other front ends.
class BatchFrontend : public Frontend {
 public:
  int ReadKey(const Console&) override { throw RunError(kReadError, "console input"); }
  void Bell() override {}
  void ScreenChanged(const Console&) override { ThrowIfStopSignal(); }
  void Finish(const Console&) override {}
  bool IsScripted() const override { return true; }
};

void WriteProgramLine(const char* programName, std::string_view cp437Text) {
  WriteErrorLine(std::string(programName) + ": " + std::string(cp437Text));
}

int RunOnFrontend(const char* programName, std::unique_ptr<Frontend> frontend, bool batch,
                  const std::function<void(Console&)>& body) {
  Console console;
  console.SetHost(frontend.get());
  int exitCode = 0;
  int signal = 0;
  std::string incompleteOutput;
  try {
    try {
      body(console);
    } catch (const std::bad_alloc&) {
      throw RunError(kOutOfMemory, "memory allocation");
    } catch (const std::length_error&) {
      throw RunError(kOutOfMemory, "memory allocation");
    }
  } catch (const ProgramStop& stop) {
    exitCode = stop.ExitCode;
    if (batch && !stop.Reason.empty()) {
      WriteProgramLine(programName, stop.Reason);
      exitCode = 1;
    }
  } catch (const RunError& error) {
    if (batch) {
      WriteProgramLine(programName, error.Text);
    } else {
      ReportRunError(console, *frontend, error);
    }
    exitCode = error.Code;
  } catch (const SignalStop& stop) {
    signal = stop.Signal;
    // A reader that went away wanted no more, so nothing is cut short for it.
    if (signal != SIGPIPE) incompleteOutput = stop.IncompleteOutput;
  } catch (const std::exception& error) {
    // Not a failure of a file or of the console: a fault of the program
    // itself. The terminal is restored all the same.
    frontend->Finish(console);
    std::fprintf(stderr, "%s: internal error: %s\n", programName, error.what());
    WriteEndNotes();
    return 1;
  }
  frontend->Finish(console);
  // The final screen, too, may find standard output without its reader.
  if (signal == 0 && PendingStopSignal() == SIGPIPE) signal = SIGPIPE;
  if (signal != 0) {
    frontend.reset();
    if (!incompleteOutput.empty()) {
      WriteProgramLine(programName, incompleteOutput + " is incomplete: the run was interrupted.");
    }
    WriteEndNotes();
    DieBySignal(signal);
  }
  WriteEndNotes();
  return exitCode;
}

}  // namespace

bool DialogueOnTerminal() { return ::isatty(0) && ::isatty(1); }

int RunConsoleProgram(const char* programName, const std::function<void(Console&)>& body) {
  bool terminal = DialogueOnTerminal();
  InstallSignalHandlers(terminal);

  std::unique_ptr<Frontend> frontend;
  if (terminal) {
    auto tty = std::make_unique<TerminalFrontend>();
    std::string error;
    if (!tty->Start(error)) {
      std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
      return 1;
    }
    frontend = std::move(tty);
  } else {
    frontend = std::make_unique<ScriptFrontend>();
  }
  return RunOnFrontend(programName, std::move(frontend), false, body);
}

int RunBatchProgram(const char* programName, const std::function<void(Console&)>& body) {
  InstallSignalHandlers(false);
  return RunOnFrontend(programName, std::make_unique<BatchFrontend>(), true, body);
}

}  // namespace platform
