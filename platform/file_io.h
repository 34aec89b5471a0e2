#pragma once
// What the file classes share: opening an existing file for reading,
// writing a whole buffer, and the run-time error number of a failure.
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace platform {

// The run-time error number of a failed open or create (errno err).
int ErrorNumber(int err, const std::string& hostPath);

// Opens an existing file for reading without ever blocking on a device or
// pipe; a directory does not open. Gives 0 and sets fd and st, or the
// run-time error number.
int OpenExisting(std::string_view dosName, int& fd, struct stat& st);

// The run-time error report of a failed open (code 0: none).
void ThrowIfOpenFailed(int code, std::string_view dosName);

// A descriptor meant for another program's stream is kept above 0, 1 and
// 2: with one of our standard streams closed it could land there and be
// taken for that stream of the child. Gives fd, or a copy above them (fd
// is then closed), or -1 when none could be had.
int AboveStandardStreams(int fd);

// Writes all bytes; false when the system took no more, or when a stop
// signal came while the write had to wait.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
