#include "platform/text_files.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/signals.h"

namespace platform {
namespace {

constexpr std::size_t kReadChunkSize = 1 << 15;

}  // namespace

TextWriter::~TextWriter() {
  try {
    Close();
  } catch (const RunError&) {
    // Already stopping; what the system took stays on disk.
  } catch (const SignalStop&) {
    // The stop that is unwinding the program is this same signal; its flag
    // stays set for whoever checks next.
  }
}

TextWriter::CreateResult TextWriter::TryCreate(std::string_view dosName, const std::vector<FileId>& protectedFiles,
                                               int& errorCode) {
  CreateResult result = TryOpenForWriting(dosName, protectedFiles, errorCode);
  if (result == CreateResult::kCreated && !TryTruncate(errorCode)) return CreateResult::kFailed;
  return result;
}

void TextWriter::Create(std::string_view dosName, const std::vector<FileId>& protectedFiles) {
  int error = 0;
  switch (TryCreate(dosName, protectedFiles, error)) {
    case CreateResult::kCreated:
      return;
    case CreateResult::kIsProtected:
      error = kAccessDenied;
      break;
    case CreateResult::kFailed:
      break;
  }
  throw RunError(error, "create of " + std::string(dosName));
}

TextWriter::CreateResult TextWriter::TryOpenForWriting(std::string_view dosName,
                                                       const std::vector<FileId>& protectedFiles, int& errorCode) {
  name_ = std::string(dosName);
  errorCode = 0;
  if (!IsUsableName(dosName)) {
    errorCode = kPathNotFound;
    return CreateResult::kFailed;
  }
  std::string path = CreationHostPath(dosName);
  // Opened without truncating, so that a protected file is never touched.
  // A pipe or device stays non-blocking, so that a wait for it to take
  // more also watches for a stop signal.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    errorCode = ErrorNumber(errno, path);
    return CreateResult::kFailed;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    errorCode = kAccessDenied;
    ::close(fd);
    return CreateResult::kFailed;
  }
  FileId id{st.st_dev, st.st_ino};
  if (std::find(protectedFiles.begin(), protectedFiles.end(), id) != protectedFiles.end()) {
    ::close(fd);
    return CreateResult::kIsProtected;
  }
  regular_ = S_ISREG(st.st_mode);
  if (regular_) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  id_ = id;
  path_ = path;
  buffer_.Attach(fd, kWriteError, "write to " + name_);
  return CreateResult::kCreated;
}

bool TextWriter::TryTruncate(int& errorCode) {
  errorCode = 0;
  if (fd_ < 0 || !regular_ || ::ftruncate(fd_, 0) == 0) return true;
  errorCode = ErrorNumber(errno, path_);
  int fd = fd_;
  fd_ = -1;
  buffer_.Attach(-1, kWriteError, {});
  ::close(fd);
  return false;
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  bool written = buffer_.TryFlush();
  buffer_.Attach(-1, kWriteError, {});
  if (!written) {
    ::close(fd);
    ThrowIfStopSignal();
    throw RunError(kWriteError, "write to " + name_);
  }
  if (::close(fd) != 0 && errno != EINTR) throw RunError(kWriteError, "write to " + name_);
}

int TextReader::TryOpen(std::string_view dosName) {
  Close();
  name_ = std::string(dosName);
  buffer_.clear();
  pos_ = 0;
  endOfFile_ = false;
  struct stat st;
  int code = OpenExisting(dosName, fd_, st);
  regular_ = code != 0 || S_ISREG(st.st_mode);
  return code;
}

void TextReader::Open(std::string_view dosName) { ThrowIfOpenFailed(TryOpen(dosName), dosName); }

void TextReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TextReader::FillBuffer() {
  if (endOfFile_ || fd_ < 0) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  std::size_t kept = buffer_.size();
  // A short bound reads no more of the file than a line of it can take.
  std::size_t chunk = std::min(kReadChunkSize, maxLineLength_);
  buffer_.resize(kept + chunk);
  for (;;) {
    // A pipe or device may keep a read waiting; a stop signal ends the wait.
    if (!regular_ && !WaitReadyOrStopSignal(fd_, POLLIN)) ThrowIfStopSignal();
    ssize_t n = ::read(fd_, buffer_.data() + kept, chunk);
    if (n < 0 && errno == EINTR) {
      ThrowIfStopSignal();
      continue;
    }
    buffer_.resize(kept + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0) throw RunError(kReadError, "read of " + name_);
    if (n == 0) endOfFile_ = true;
    return n > 0;
  }
}

bool TextReader::AtEnd() {
  if (fd_ < 0) return true;
  if (pos_ >= buffer_.size() && !FillBuffer()) return true;
  return dosText_ && buffer_[pos_] == 26;
}

std::string_view TextReader::ReadLine() {
  if (fd_ < 0) throw RunError(kReadError, "read of " + name_);
  if (!dosText_) {
    for (;;) {
      std::size_t end = buffer_.find("\r\n", pos_);
      bool tooLong = (end == std::string::npos ? buffer_.size() : end) - pos_ > maxLineLength_;
      if (end == std::string::npos && !tooLong && FillBuffer()) continue;
      if (tooLong) {
        std::string_view piece = std::string_view(buffer_).substr(pos_, maxLineLength_);
        pos_ += maxLineLength_;
        return piece;
      }
      // Without a line end the rest of the file is the last line.
      if (end == std::string::npos) end = buffer_.size();
      std::string_view line = std::string_view(buffer_).substr(pos_, end - pos_);
      pos_ = std::min(end + 2, buffer_.size());
      return line;
    }
  }
  line_.clear();
  for (;;) {
    if (line_.size() >= maxLineLength_) return line_;
    if (pos_ >= buffer_.size() && !FillBuffer()) return line_;
    char c = buffer_[pos_];
    if (c == 26) return line_;
    ++pos_;
    if (c == '\n') {
      if (!line_.empty() && line_.back() == '\r') line_.pop_back();
      return line_;
    }
    line_ += c;
  }
}

}  // namespace platform
