#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {
namespace {

// Each new start follows another run's erase or replacement; so many in a
// row can only come from a name that keeps changing.
constexpr int kMaxAttempts = 100;

constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool SameFile(int fd, const std::string& path) {
  struct stat held, named;
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

RunLock::Result RunLock::Acquire(std::string_view dosName) {
  Release();
  if (!IsUsableName(dosName)) return Result::kUnavailable;
  std::string path = CreationHostPath(dosName);
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    bool created = false;
    int fd = ::open(path.c_str(), kOpenFlags);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0666);
      // Another run created it first, or a dangling link stands there.
      if (fd < 0 && errno == EEXIST) continue;
      created = fd >= 0;
    }
    if (fd < 0) return errno == ELOOP ? Result::kHeldElsewhere : Result::kUnavailable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return Result::kUnavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      // A file created here that another run locked first is that run's.
      ::close(fd);
      if (error == EWOULDBLOCK) return Result::kHeldElsewhere;
      if (created) ::unlink(path.c_str());
      return Result::kUnavailable;
    }
    if (!SameFile(fd, path)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    created_ = created;
    return Result::kLocked;
  }
  return Result::kHeldElsewhere;
}

void RunLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  created_ = false;
}

}  // namespace platform
