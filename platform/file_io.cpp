#include "platform/file_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_names.h"
#include "platform/errors.h"
#include "platform/signals.h"

namespace platform {

int ErrorNumber(int err, const std::string& hostPath) {
  switch (err) {
    case ENOENT: {
      auto slash = hostPath.find_last_of('/');
      if (slash == std::string::npos) return kFileNotFound;
      struct stat st;
      std::string dir = slash == 0 ? "/" : hostPath.substr(0, slash);
      return ::stat(dir.c_str(), &st) == 0 ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kWriteError;
    default:
      return kAccessDenied;
  }
}

int OpenExisting(std::string_view dosName, int& fd, struct stat& st) {
  if (!IsUsableName(dosName)) return kFileNotFound;
  std::string path = ExistingHostPath(dosName);
  int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0) return ErrorNumber(errno, path);
  if (::fstat(opened, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(opened);
    return kAccessDenied;
  }
  ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
  fd = opened;
  return 0;
}

void ThrowIfOpenFailed(int code, std::string_view dosName) {
  if (code != 0) throw RunError(code, "open of " + std::string(dosName));
}

int AboveStandardStreams(int fd) {
  if (fd < 0 || fd > 2) return fd;
  int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR && !StopSignalPending()) continue;
    // A pipe or device that takes no more for now is waited for, and so is
    // a stop signal, which ends the wait.
    if (n < 0 && errno == EAGAIN && WaitReadyOrStopSignal(fd, POLLOUT)) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
