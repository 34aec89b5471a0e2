#pragma once
// What the file classes share: opening an existing file for reading,
// writing a whole buffer, and the run-time error number of a failure.
#include <string>
#include <string_view>

#include "platform/dos_names.h"
#include "platform/file_descriptor.h"

namespace platform {

// The run-time error number of a failed open or create (errno err).
int ErrorNumber(int err, const std::string& hostPath);

struct ExistingFile {
  // 0, or the run-time error number of the failure.
  int Error = 0;
  FileDescriptor Fd;
  FileStatus Status;
};

// Opens an existing file for reading without ever blocking on a device or
// pipe; a directory does not open.
ExistingFile OpenExisting(const FileName& name);

// Whether the file exists, is no directory and opens for reading.
bool IsReadableFile(const FileName& name);

// The run-time error report of a failed open (code 0: none).
void ThrowIfOpenFailed(int code, const FileName& name);
// The run-time error report of a failed create.
[[noreturn]] void ThrowCreateFailed(int code, const FileName& name);

// A descriptor meant for another program's stream is kept above 0, 1 and
// 2: with one of our standard streams closed it could land there and be
// taken for that stream of the child. Gives fd, or a copy above them (fd
// is then closed), or -1 when none could be had.
int AboveStandardStreams(int fd);

// Writes all bytes; false when the system took no more, or when a stop
// signal came while the write had to wait. Standard output without a
// reader is also recorded as a stop by SIGPIPE (RecordStandardOutputClosed).
bool WriteAll(int fd, std::string_view bytes);
// The same for the console's own standard streams, which are no files of
// the program and so bypass Files().
bool WriteToStream(int fd, std::string_view bytes);
// The identity of the file a standard stream stands for, when it has one.
bool StreamIdentity(int fd, FileId& id);
// The standard output or error (1 or 2) whose file the host path names
// ("/dev/stdout", or the file a shell sent the stream into); -1 for none.
int StandardStreamNamedBy(const std::string& hostPath);

}  // namespace platform
