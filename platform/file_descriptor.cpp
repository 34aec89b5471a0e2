/*
 * Closes and queries a descriptor through Files(); the number is dropped before the close, so a
 * second Close() does nothing and returns true.
 */
#include "platform/file_descriptor.h"

#include <sys/stat.h>

#include "platform/file_system.h"

namespace platform {

bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  return Files().Close(std::exchange(fd_, -1)) == 0;
}

bool FileDescriptor::Status(FileStatus& status) const {
  struct stat st;
  if (Files().Status(fd_, st) != 0) return false;
  status = FileStatus{S_ISREG(st.st_mode), S_ISDIR(st.st_mode), st.st_size, FileId{st.st_dev, st.st_ino}};
  return true;
}

}  // namespace platform
