#include "platform/file_lock.h"

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/in_directory.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::InDirectory;
using testing_support::TempDir;

TEST(RunLock, OneHolderAtATimeAndNeverThroughALink) {
  using Result = platform::RunLock::Result;
  TempDir dir;
  InDirectory in(dir.Path());
  platform::RunLock first, second;
  EXPECT_EQ(first.Acquire("LOCK.TMP"), Result::kLocked);
  EXPECT_TRUE(first.CreatedHere());
  EXPECT_EQ(second.Acquire("LOCK.TMP"), Result::kHeldElsewhere);
  EXPECT_FALSE(second.IsHeld());

  // The holder erases the file before it lets go: the next run makes its own.
  ASSERT_TRUE(platform::EraseFile("LOCK.TMP"));
  first.Release();
  EXPECT_EQ(second.Acquire("LOCK.TMP"), Result::kLocked);
  EXPECT_TRUE(second.CreatedHere());
  // A file left behind holds no lock, and was not made by the run that takes it.
  second.Release();
  EXPECT_EQ(first.Acquire("LOCK.TMP"), Result::kLocked);
  EXPECT_FALSE(first.CreatedHere());
  first.Release();

  ASSERT_EQ(::symlink("LOCK.TMP", "LINK.TMP"), 0);
  EXPECT_EQ(first.Acquire("LINK.TMP"), Result::kHeldElsewhere);
  ASSERT_EQ(::symlink("nowhere", "DANGLING.TMP"), 0);
  EXPECT_EQ(first.Acquire("DANGLING.TMP"), Result::kHeldElsewhere);
  // What is no file cannot be locked; the run goes on without.
  ASSERT_EQ(::mkdir("DIR.TMP", 0755), 0);
  EXPECT_EQ(first.Acquire("DIR.TMP"), Result::kUnavailable);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"DANGLING.TMP", "DIR.TMP", "LINK.TMP", "LOCK.TMP"}));
}

}  // namespace
