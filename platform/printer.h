#pragma once
// The printer LPT1: the report is piped to the system print spooler, lp in
// raw mode, so that it prints the report's own bytes.
#include <sys/types.h>

#include <string_view>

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
  bool IsOpen() const { return fd_ >= 0; }

  // Writes are buffered; a failed write, or a write to a closed printer, is
  // run-time error 160.
  void Write(std::string_view bytes) {
    if (fd_ < 0) ThrowClosed();
    buffer_.Append(bytes);
  }
  void EndLine() { Write("\r\n"); }
  void FormFeed() { Write("\f"); }

  // Hands over the rest and waits for lp; run-time error 160 when that
  // fails or lp reports a failure. Does nothing on a closed printer.
  void Close();

 private:
  [[noreturn]] static void ThrowClosed();

  int fd_ = -1;
  pid_t child_ = -1;
  WriteBuffer buffer_;
};

}  // namespace platform
