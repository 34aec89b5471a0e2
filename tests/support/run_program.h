#pragma once
// Runs a built program as a user would in scripted mode: keys on standard
// input, in a directory of its own.
#include <string>
#include <vector>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names in the directory, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

struct RunResult {
  int ExitCode = -1;  // -1 when ended by a signal
  int Signal = 0;
  std::string Out;
  std::string Err;
  // The screen lines of standard output.
  std::vector<std::string> Lines() const;
  // Screen row 1 to 25, or "" when there is no such line.
  std::string Row(int row) const;
};

RunResult RunProgram(const std::string& program, const std::string& directory, const std::string& input,
                     int timeoutSeconds = 60);

struct RunOptions {
  int TimeoutSeconds = 60;
  // The size no file the program writes may grow beyond (RLIMIT_FSIZE);
  // 0 for no limit.
  unsigned long FileSizeLimit = 0;
  // The program's PATH; empty to keep the test's own.
  std::string Path;
};

RunResult RunProgram(const std::string& program, const std::string& directory, const std::string& input,
                     const RunOptions& options);

std::string ReadFile(const std::string& path);

}  // namespace testing_support
