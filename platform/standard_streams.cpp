#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

namespace platform {
namespace {

bool IsClosed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// Takes the lowest free descriptor with something that reads nothing and
// takes no writes. Without /dev/null, the read end of a pipe whose write
// end is closed does the same.
void TakeLowestFreeDescriptor() {
  if (Files().Open("/dev/null", O_RDONLY, 0) >= 0) return;
  int ends[2];
  if (::pipe(ends) == 0) ::close(ends[1]);
}

}  // namespace

void OpenClosedStandardStreams() {
  // The lower ones are open by the time each is looked at, so the lowest
  // free descriptor is the one looked at.
  for (int fd = 0; fd <= 2; ++fd) {
    if (IsClosed(fd)) TakeLowestFreeDescriptor();
  }
}

}  // namespace platform
