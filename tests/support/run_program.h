#pragma once
// Runs a built program as a user would in scripted mode: keys on standard
// input, in a directory of its own.
#include <sys/types.h>

#include <string>
#include <utility>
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
  // The most memory the program held at once, in KiB.
  long PeakMemoryKiB = 0;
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
  // Further environment variables of the program, set over the test's own.
  std::vector<std::pair<std::string, std::string>> Environment;
  // The program's arguments after its name.
  std::vector<std::string> Arguments;
  // The address space the program may take (RLIMIT_AS), in bytes; 0 for no
  // limit. Not set in a build with AddressSanitizer, whose shadow memory
  // needs far more.
  unsigned long MemoryLimit = 0;
  // Standard descriptors (0, 1, 2) the program starts without.
  std::vector<int> ClosedStreams;
  // Standard output's pipe is closed by the test once this many bytes have
  // come, as a reader such as head does; -1 reads it to its end.
  long OutputReadLimit = -1;
};

RunResult RunProgram(const std::string& program, const std::string& directory, const std::string& input,
                     const RunOptions& options);

// A scripted run that goes on while the test acts: keys are sent a few at a
// time, and a signal can come before the end. A run still going when the
// object goes is killed.
class ScriptedRun {
 public:
  ScriptedRun(const std::string& program, const std::string& directory, const RunOptions& options = {});
  ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  void Send(const std::string& keys);
  void CloseInput();
  void Signal(int signal);
  // Whether the program has its own handler for the signal by now, as
  // Linux tells in /proc.
  bool Catches(int signal) const;
  // Waits for the end and collects what the program wrote; a run that has
  // not ended in time is killed (Signal is then SIGKILL).
  RunResult Finish(int timeoutSeconds = 10);

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
};

std::string ReadFile(const std::string& path);

}  // namespace testing_support
