// The manual pages as the formatter and the man reader see them: no
// warning, and no line wider than an 80-column terminal.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

const std::vector<std::string> kPages = {"corvenna.1", "nuptrax.1"};

std::string PagePath(const std::string& page) { return std::string(SOURCE_DIR) + "/man/" + page; }

// The program's path as the shell would find it, or "" when it is not on
// PATH.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "";
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::string directory = directories.substr(start, end - start);
    std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

std::string NotOnPath(const std::string& program, const std::string& package) {
  return program + " is not on PATH; install the Debian package " + package + " (tools/install-build-deps does)";
}

// Columns of a line of UTF-8: its characters, as continuation bytes take no
// column of their own.
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (unsigned char c : line) {
    if ((c & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

TEST(ManPages, GroffReportsNothing) {
  std::string groff = FindOnPath("groff");
  ASSERT_FALSE(groff.empty()) << NotOnPath("groff", "groff-base");
  TempDir dir;
  for (const std::string& page : kPages) {
    RunOptions options;
    options.Arguments = {"-man", "-ww", "-z", PagePath(page)};
    RunResult run = RunProgram(groff, dir.Path(), "", options);
    EXPECT_EQ(run.ExitCode, 0) << page;
    EXPECT_EQ(run.Out + run.Err, "") << page;
  }
}

TEST(ManPages, RenderWithinEightyColumns) {
  std::string man = FindOnPath("man");
  ASSERT_FALSE(man.empty()) << NotOnPath("man", "man-db");
  TempDir dir;
  for (const std::string& page : kPages) {
    RunOptions options;
    options.Arguments = {"-l", PagePath(page)};
    options.Environment = {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}};
    RunResult run = RunProgram(man, dir.Path(), "", options);
    EXPECT_EQ(run.ExitCode, 0) << page;
    EXPECT_EQ(run.Err, "") << page;
    EXPECT_NE(run.Out.find("EXIT STATUS"), std::string::npos) << page << ":\n" << run.Out;
    for (const std::string& line : run.Lines()) {
      EXPECT_LE(Columns(line), 80u) << page << ": " << line;
    }
  }
}

}  // namespace
