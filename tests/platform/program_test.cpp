// How a program body that runs out of memory ends: the run-time error
// report of error 203, on the screen and standard error, as its exit code.
#include "platform/program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

using testing_support::TempDir;

struct Ended {
  int ExitCode = -1;
  std::string Out, Err;
};

// Runs the body in a child process, as a program's main would, without a
// terminal: standard input is empty, standard output and error are files.
Ended RunInChild(bool batch, const std::function<void(platform::Console&)>& body) {
  TempDir dir;
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(dir.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    ::_exit(batch ? platform::RunBatchProgram("prog", body) : platform::RunConsoleProgram("prog", body));
  }
  Ended ended;
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return ended;
  ended.ExitCode = WEXITSTATUS(status);
  ended.Out = dir.Read("out");
  ended.Err = dir.Read("err");
  return ended;
}

TEST(ProgramEnd, RunningOutOfMemoryIsRunTimeError203) {
  const std::function<void(platform::Console&)> bodies[] = {
      [](platform::Console& console) {
        console.Write("Converting");
        throw std::bad_alloc();
      },
      [](platform::Console& console) {
        console.Write("Converting");
        std::string().reserve(std::string().max_size() + 1);
      },
  };
  const std::string report = "Runtime error 203 at memory allocation.";
  for (const auto& body : bodies) {
    Ended dialogue = RunInChild(false, body);
    EXPECT_EQ(dialogue.ExitCode, 203);
    EXPECT_EQ(dialogue.Err, report + "\n");
    EXPECT_EQ(dialogue.Out, "Converting\n" + report + "\n" + std::string(23, '\n'));
    Ended batch = RunInChild(true, body);
    EXPECT_EQ(batch.ExitCode, 203);
    EXPECT_EQ(batch.Err, "prog: " + report + "\n");
    EXPECT_EQ(batch.Out, "");
  }
}

}  // namespace
