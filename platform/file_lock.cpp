#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"

namespace platform {
namespace {

// Each new start follows another run's erase or replacement; so many in a
// row can only come from a name that keeps changing.
constexpr int kMaxAttempts = 100;

constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool NamesFile(const std::string& path, const FileId& held) {
  struct stat named;
  return ::lstat(path.c_str(), &named) == 0 && held == FileId{named.st_dev, named.st_ino};
}

}  // namespace

RunLock::Result RunLock::Acquire(const FileName& name) {
  Release();
  if (!name.IsUsable()) return Result::kUnavailable;
  std::string path = CreationHostPath(name);
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    bool created = false;
    FileDescriptor file(Files().Open(path.c_str(), kOpenFlags, 0));
    if (!file.IsOpen() && errno == ENOENT) {
      file = FileDescriptor(Files().Open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0666));
      // Another run created it first, or a dangling link stands there.
      if (!file.IsOpen() && errno == EEXIST) continue;
      created = file.IsOpen();
    }
    if (!file.IsOpen()) return errno == ELOOP ? Result::kHeldElsewhere : Result::kUnavailable;
    // A file created here for a lock that cannot be had goes again.
    auto unavailable = [&] {
      file.Close();
      if (created) Files().Erase(path.c_str());
      return Result::kUnavailable;
    };
    FileStatus status;
    if (!file.Status(status) || !status.Regular) return unavailable();
    if (Files().Lock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
      // A file created here that another run locked first is that run's.
      if (errno == EWOULDBLOCK) return Result::kHeldElsewhere;
      return unavailable();
    }
    if (!NamesFile(path, status.Id)) continue;
    held_ = std::move(file);
    created_ = created;
    return Result::kLocked;
  }
  return Result::kHeldElsewhere;
}

void RunLock::Release() {
  held_.Close();
  created_ = false;
}

}  // namespace platform
