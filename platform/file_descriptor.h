#pragma once
// An open file descriptor that closes itself, and what the platform asks of
// an open file's status.
#include <sys/types.h>

#include <utility>

#include "platform/dos_names.h"

namespace platform {

struct FileStatus {
  bool Regular = false;
  bool Directory = false;
  off_t Size = 0;
  FileId Id;
};

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  // A failure to close is past reporting here.
  ~FileDescriptor() { Close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now; false, with errno set, when the system reported a failure.
  // The descriptor is gone either way.
  bool Close();
  // False, with errno set, when the status could not be had.
  bool Status(FileStatus& status) const;

 private:
  int fd_ = -1;
};

}  // namespace platform
