// The file that takes what lp says: in memory, or, where the system
// refuses a file in memory, a file in TMPDIR that has no name from the
// start.
#include "platform/anonymous_file.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

using testing_support::TempDir;

// From now on memfd_create fails with ENOSYS, as on a system without it.
bool RefuseFilesInMemory() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_memfd_create, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0 && ::memfd_create("probe", 0) < 0;
}

// What the child found, as its exit code.
enum Finding { kAsExpected = 0, kNoRefusal = 10, kNoFile, kLowDescriptor, kNotWritable, kNotRead, kNamed };

Finding UseAnonymousFile(const std::string& temporaryDirectory, bool refused) {
  ::setenv("TMPDIR", temporaryDirectory.c_str(), 1);
  if (refused && !RefuseFilesInMemory()) return kNoRefusal;
  platform::AnonymousFile file;
  if (file.Fd() < 0) return kNoFile;
  if (file.Fd() <= 2) return kLowDescriptor;
  const std::string said = "lp: Error - no default destination available.\n";
  if (::write(file.Fd(), said.data(), said.size()) != static_cast<ssize_t>(said.size())) return kNotWritable;
  if (file.ReadStart(1000) != said || file.ReadStart(4) != "lp: ") return kNotRead;
  // No name is left in the temporary directory.
  return ::rmdir(temporaryDirectory.c_str()) == 0 ? kAsExpected : kNamed;
}

TEST(AnonymousFile, WithoutAFileInMemoryItIsAFileOfTmpdirWithoutAName) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "memfd_create refused" : "in memory");
    TempDir dir;
    std::string temporary = dir.File("tmp");
    ASSERT_EQ(::mkdir(temporary.c_str(), 0700), 0);
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(UseAnonymousFile(temporary, refused));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), kAsExpected);
  }
}

}  // namespace
