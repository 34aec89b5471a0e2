#pragma once
// Runs a test's body inside a directory, as the programs run in theirs.
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace testing_support {

class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) {
    char buffer[4096];
    saved_ = ::getcwd(buffer, sizeof buffer);
    EXPECT_EQ(::chdir(dir.c_str()), 0);
  }
  ~InDirectory() { EXPECT_EQ(::chdir(saved_.c_str()), 0); }

 private:
  std::string saved_;
};

}  // namespace testing_support
