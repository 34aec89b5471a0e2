#pragma once
// A file without a name, gone with its descriptor: where another program
// can write without ever waiting for us to read, as it would on a pipe.
#include <cstddef>
#include <string>

namespace platform {

class AnonymousFile {
 public:
  // In memory where the system offers it, else in TMPDIR or /tmp; Fd() is
  // -1 when neither could be had. The descriptor closes on exec and is
  // above the standard streams.
  AnonymousFile();
  ~AnonymousFile();
  AnonymousFile(const AnonymousFile&) = delete;
  AnonymousFile& operator=(const AnonymousFile&) = delete;

  int Fd() const { return fd_; }
  // At most limit bytes from the start of what was written.
  std::string ReadStart(std::size_t limit) const;

 private:
  int fd_ = -1;
};

}  // namespace platform
