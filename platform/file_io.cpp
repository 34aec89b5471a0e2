#include "platform/file_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/dos_names.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/signals.h"

namespace platform {
namespace {

// A write of at most this many bytes to a pipe that has room is taken
// whole, never in part with a wait for the rest.
constexpr std::size_t kWholeWrite = PIPE_BUF;

bool TakesBytesAtOnce(int fd) {
  pollfd ready = {fd, POLLOUT, 0};
  return ::poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0;
}

template <typename WriteFunction>
bool WriteAllWith(WriteFunction write, int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    // Once a stop signal has come, no signal is left to end a wait: a pipe
    // or terminal that takes no more would hold the program for ever. So
    // only what it takes at once is written, in pieces it takes whole.
    std::size_t piece = size;
    if (StopSignalPending()) {
      if (!TakesBytesAtOnce(fd)) return false;
      piece = std::min(size, kWholeWrite);
    }
    ssize_t n = write(fd, data, piece);
    if (n < 0 && errno == EINTR && !StopSignalPending()) continue;
    // A pipe or device that takes no more for now is waited for, and so is
    // a stop signal, which ends the wait.
    if (n < 0 && errno == EAGAIN && WaitReadyOrStopSignal(fd, POLLOUT)) continue;
    // Standard output without its reader ends the program, whoever writes.
    if (n < 0 && errno == EPIPE && fd == 1) RecordStandardOutputClosed();
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int ErrorNumber(int err, const std::string& hostPath) {
  switch (err) {
    case ENOENT: {
      auto slash = hostPath.find_last_of('/');
      if (slash == std::string::npos) return kFileNotFound;
      struct stat st;
      std::string dir = slash == 0 ? "/" : hostPath.substr(0, slash);
      // The directory counts as found as the file would have been: in any
      // letter case.
      return ::stat(FindExisting(dir).c_str(), &st) == 0 ? kFileNotFound : kPathNotFound;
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

ExistingFile OpenExisting(const FileName& name) {
  ExistingFile file;
  if (!name.IsUsable()) {
    file.Error = kFileNotFound;
    return file;
  }
  std::string path = ExistingHostPath(name);
  // O_NONBLOCK keeps the open of a pipe without a writer from hanging. It is cleared again below,
  // so later reads wait as usual.
  FileDescriptor opened(Files().Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
  if (!opened.IsOpen()) {
    file.Error = ErrorNumber(errno, path);
    return file;
  }
  if (!opened.Status(file.Status) || file.Status.Directory) {
    file.Error = kAccessDenied;
    return file;
  }
  ::fcntl(opened.Get(), F_SETFL, ::fcntl(opened.Get(), F_GETFL) & ~O_NONBLOCK);
  // Reached only on success, so on failure Fd stays closed and opened closes the descriptor
  // itself.
  file.Fd = std::move(opened);
  return file;
}

bool IsReadableFile(const FileName& name) { return OpenExisting(name).Error == 0; }

void ThrowIfOpenFailed(int code, const FileName& name) {
  if (code != 0) throw RunError(code, "open of " + name.Text());
}

void ThrowCreateFailed(int code, const FileName& name) { throw RunError(code, "create of " + name.Text()); }

int AboveStandardStreams(int fd) {
  if (fd < 0 || fd > 2) return fd;
  // Takes the lowest free number from 3 up, close-on-exec set.
  int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

bool WriteAll(int fd, std::string_view bytes) {
  return WriteAllWith([](int to, const char* data, std::size_t size) { return Files().Write(to, data, size); }, fd,
                      bytes);
}

bool WriteToStream(int fd, std::string_view bytes) {
  return WriteAllWith([](int to, const char* data, std::size_t size) { return ::write(to, data, size); }, fd, bytes);
}

bool StreamIdentity(int fd, FileId& id) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  id = FileId{st.st_dev, st.st_ino};
  return true;
}

int StandardStreamNamedBy(const std::string& hostPath) {
  struct stat named;
  if (::stat(hostPath.c_str(), &named) != 0) return -1;
  for (int stream : {1, 2}) {
    FileId id;
    if (StreamIdentity(stream, id) && id == FileId{named.st_dev, named.st_ino}) return stream;
  }
  return -1;
}

}  // namespace platform
