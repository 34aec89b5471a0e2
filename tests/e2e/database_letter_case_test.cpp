// A database directory named in another letter case than its own: a file
// missing from it is reported as with the directory's exact name.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/marriages.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::Marriages;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

// Builds a database in db, removes one of its files and runs the program on it by command line or
// by configuration file. Each run must exit with code 2 and name the missing file, with the
// directory spelled as it was given.
TEST(DatabaseLetterCase, AFileMissingFromTheDirectoryIsFileNotFoundInEveryCase) {
  struct Case {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string PafCfg;
    std::string Keys;
    std::string Err;
  };
  // Batch runs put the program's name before the report and join the path with a slash; the
  // dialogue does neither and keeps the backslash from PAF.CFG.
  const Case cases[] = {
      {"batch, exact name", {"--database", "db"}, "", "", "nuptrax: Runtime error 2 at open of db/NAME2.DAT.\n"},
      {"batch, other case", {"--database", "DB"}, "", "", "nuptrax: Runtime error 2 at open of DB/NAME2.DAT.\n"},
      {"dialogue, other case", {}, "DB\\\r\n", "u", "Runtime error 2 at open of DB\\NAME2.DAT.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("db").c_str(), 0755), 0);
    ASSERT_TRUE(Marriages(1).WriteTo(dir.File("db")));
    ASSERT_EQ(::unlink(dir.File("db/NAME2.DAT").c_str()), 0);
    if (!c.PafCfg.empty()) dir.Write("PAF.CFG", c.PafCfg);
    RunOptions options;
    options.Arguments = c.Arguments;
    RunResult run = RunProgram(NUPTRAX_PATH, dir.Path(), c.Keys, options);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, c.Err);
  }
}

}  // namespace
