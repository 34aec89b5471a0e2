#pragma once
// A file system for tests: every call goes to the real one and is logged,
// and one chosen call, or every call from it on, fails instead with a
// chosen errno.
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace testing_support {

struct FileCall {
  std::string Operation;  // "open", "read", "read at", "write", "close", ...
  std::string Name;       // the path opened or erased, or the one the descriptor was opened as
};

class FaultFileSystem : public platform::FileSystem {
 public:
  // Call number failAt, counted from 1, fails with error, and with onward
  // every later call too; 0 fails none.
  FaultFileSystem(long failAt, int error, bool onward = false) : failAt_(failAt), error_(error), onward_(onward) {}

  const std::vector<FileCall>& Calls() const { return calls_; }

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override;
  // A failed write writes nothing.
  ssize_t Write(int fd, const void* bytes, std::size_t size) override;
  // A failed close releases the descriptor all the same, as the system does.
  int Close(int fd) override;
  int Status(int fd, struct stat& status) override;
  int Truncate(int fd, off_t length) override;
  int Lock(int fd, int operation) override;
  int Erase(const char* path) override;

 private:
  // Logs the call; true when it is the one to fail (errno is then set).
  bool Fails(const char* operation, std::string name);
  bool Fails(const char* operation, int fd);

  long failAt_;
  int error_;
  bool onward_;
  std::vector<FileCall> calls_;
  std::map<int, std::string> names_;
};

}  // namespace testing_support
