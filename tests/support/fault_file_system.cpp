/*
 * Each override asks Fails first, which logs the call and decides by its position in the log
 * whether it is refused. A refused call returns -1 with errno set and, except in Close, does not
 * reach the real file system. Open notes the path under the new descriptor, so that later calls
 * are logged by path until Close forgets it.
 */
#include "tests/support/fault_file_system.h"

#include <cerrno>

namespace testing_support {

bool FaultFileSystem::Fails(const char* operation, std::string name) {
  calls_.push_back({operation, std::move(name)});
  auto number = static_cast<long>(calls_.size());
  // With failAt_ 3, calls 1 and 2 pass; call 4 passes too unless onward_ is set.
  if (failAt_ == 0 || (onward_ ? number < failAt_ : number != failAt_)) return false;
  errno = error_;
  return true;
}

bool FaultFileSystem::Fails(const char* operation, int fd) {
  auto named = names_.find(fd);
  return Fails(operation, named != names_.end() ? named->second : "fd " + std::to_string(fd));
}

int FaultFileSystem::Open(const char* path, int flags, mode_t mode) {
  if (Fails("open", path)) return -1;
  int fd = FileSystem::Open(path, flags, mode);
  if (fd >= 0) names_[fd] = path;
  return fd;
}

ssize_t FaultFileSystem::Read(int fd, void* buffer, std::size_t size) {
  return Fails("read", fd) ? -1 : FileSystem::Read(fd, buffer, size);
}

ssize_t FaultFileSystem::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
  return Fails("read at", fd) ? -1 : FileSystem::ReadAt(fd, buffer, size, offset);
}

ssize_t FaultFileSystem::Write(int fd, const void* bytes, std::size_t size) {
  return Fails("write", fd) ? -1 : FileSystem::Write(fd, bytes, size);
}

int FaultFileSystem::Close(int fd) {
  bool fails = Fails("close", fd);
  // The name goes only after Fails has logged it, since the system may reuse the number.
  names_.erase(fd);
  int closed = FileSystem::Close(fd);
  if (!fails) return closed;
  // The real close may have changed errno since Fails set it.
  errno = error_;
  return -1;
}

int FaultFileSystem::Status(int fd, struct stat& status) {
  return Fails("status", fd) ? -1 : FileSystem::Status(fd, status);
}

int FaultFileSystem::Truncate(int fd, off_t length) {
  return Fails("truncate", fd) ? -1 : FileSystem::Truncate(fd, length);
}

int FaultFileSystem::Lock(int fd, int operation) { return Fails("lock", fd) ? -1 : FileSystem::Lock(fd, operation); }

int FaultFileSystem::Erase(const char* path) { return Fails("erase", path) ? -1 : FileSystem::Erase(path); }

}  // namespace testing_support
