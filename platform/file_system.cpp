#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileSystem& RealFiles() {
  static FileSystem real;
  return real;
}

FileSystem*& Installed() {
  static FileSystem* installed = &RealFiles();
  return installed;
}

}  // namespace

int FileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileSystem::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t FileSystem::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
  return ::pread(fd, buffer, size, offset);
}

ssize_t FileSystem::Write(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }

int FileSystem::Close(int fd) { return ::close(fd); }

int FileSystem::Status(int fd, struct stat& status) { return ::fstat(fd, &status); }

int FileSystem::Truncate(int fd, off_t length) {
  // A file of that length already is left alone. Truncating it would change
  // nothing, but some file systems then write all that follows out to the
  // disk when the file is closed, which makes the close of a new output wait.
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size == length) return 0;
  return ::ftruncate(fd, length);
}

int FileSystem::Lock(int fd, int operation) { return ::flock(fd, operation); }

int FileSystem::Erase(const char* path) { return ::unlink(path); }

FileSystem& Files() { return *Installed(); }

ScopedFileSystem::ScopedFileSystem(FileSystem& files) : previous_(Installed()) { Installed() = &files; }

ScopedFileSystem::~ScopedFileSystem() { Installed() = previous_; }

}  // namespace platform
