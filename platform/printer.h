#pragma once
// The printer LPT1: the report is piped to the system print spooler, lp in
// raw mode, so that it prints the report's own bytes. What lp says on
// standard error is kept as an end note once lp has ended.
#include <sys/types.h>

#include <optional>
#include <string_view>

#include "platform/anonymous_file.h"
#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/write_buffer.h"

namespace platform {

class Printer {
 public:
  Printer() = default;
  // A program stopping early hands over what is buffered; errors are past
  // reporting here, and lp is not waited for.
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Starts lp; an open printer is closed first, each opening being a print
  // job of its own. Run-time error 160 when lp cannot be started.
  void Open();
  bool IsOpen() const { return pipe_.IsOpen(); }

  // Writes are buffered; a failed write, or a write to a closed printer, is
  // run-time error 160. A failed write ends the job.
  void Write(std::string_view bytes) {
    if (!pipe_.IsOpen()) ThrowClosed();
    try {
      buffer_.Append(bytes);
    } catch (const RunError&) {
      // lp takes no more, so it is ending; what it said is worth the wait.
      EndJob();
      throw;
    }
  }
  void EndLine() { Write("\r\n"); }
  void FormFeed() { Write("\f"); }

  // Hands over the rest and waits for lp; run-time error 160 when that
  // fails or lp reports a failure. Does nothing on a closed printer.
  void Close();

 private:
  [[noreturn]] static void ThrowClosed();
  // Closes the pipe, waits for lp and keeps what it said; gives whether lp
  // ended well. A stop signal that comes first throws SignalStop.
  bool EndJob();

  // The write end of the pipe to lp.
  FileDescriptor pipe_;
  pid_t child_ = -1;
  WriteBuffer buffer_;
  std::optional<AnonymousFile> lpErrors_;
};

}  // namespace platform
