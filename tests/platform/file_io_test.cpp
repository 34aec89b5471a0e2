#include "platform/file_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::TempDir;

// A missing file is "file not found" when its directory exists, in the
// letter case given or in another, and "path not found" otherwise.
TEST(FileErrorNumbers, AMissingFilesDirectoryIsFoundInAnyLetterCase) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("db").c_str(), 0755), 0);
  struct Case {
    std::string Path;
    int Code;
  };
  const Case cases[] = {
      {dir.File("db/NAME2.DAT"), platform::kFileNotFound},
      {dir.File("DB/NAME2.DAT"), platform::kFileNotFound},
      {dir.File("Db/NAME2.DAT"), platform::kFileNotFound},
      {dir.File("nowhere/NAME2.DAT"), platform::kPathNotFound},
      {dir.File("DB/nowhere/NAME2.DAT"), platform::kPathNotFound},
      {"NAME2.DAT", platform::kFileNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ErrorNumber(ENOENT, c.Path), c.Code) << c.Path;
}

}  // namespace
