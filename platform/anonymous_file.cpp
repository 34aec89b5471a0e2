/*
 * Opens a nameless file, falling back to a temporary one when memfd_create fails, and reads its
 * start back through the same descriptor.
 */
#include "platform/anonymous_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_io.h"

namespace platform {
namespace {

int CreateInTemporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/anonymous-XXXXXX";
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  // The open descriptor keeps the file alive after its name is gone.
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

}  // namespace

AnonymousFile::AnonymousFile() {
  int fd = ::memfd_create("anonymous", MFD_CLOEXEC);
  if (fd < 0) fd = CreateInTemporaryDirectory();
  fd_ = AboveStandardStreams(fd);
}

AnonymousFile::~AnonymousFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string AnonymousFile::ReadStart(std::size_t limit) const {
  std::string bytes(limit, '\0');
  std::size_t got = 0;
  while (fd_ >= 0 && got < limit) {
    // pread leaves the file offset alone, so a writer sharing it keeps its place.
    ssize_t n = ::pread(fd_, bytes.data() + got, limit - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    // End of file or an error ends the reading; the bytes got so far are kept.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace platform
