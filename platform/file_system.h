#pragma once
// The one way the platform reaches the system's files: every open, read,
// write, close, erase and lock goes through Files(), so that a test can put
// a file system of its own in place of the real one and fail any call.
// Each call has the POSIX call's meaning: -1 and errno on failure.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* buffer, std::size_t size);
  virtual ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset);
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
  // The descriptor is released even when the close reports a failure.
  virtual int Close(int fd);
  virtual int Status(int fd, struct stat& status);
  virtual int Truncate(int fd, off_t length);
  virtual int Lock(int fd, int operation);
  virtual int Erase(const char* path);
};

// The file system in use: the real one unless a test installed another.
FileSystem& Files();

// Puts another file system in place for its own lifetime.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& files);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace platform
