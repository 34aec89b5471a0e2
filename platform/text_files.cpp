#include "platform/text_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/signals.h"

namespace platform {
namespace {

constexpr std::size_t kReadChunkSize = 1 << 15;

bool IsPipe(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A while, or less when a stop signal comes; false for the signal.
bool PauseUnlessStopSignal() {
  constexpr int kPauseMilliseconds = 50;
  if (StopSignalPending()) return false;
  pollfd wake{SignalWakeFd(), POLLIN, 0};
  if (::poll(&wake, 1, kPauseMilliseconds) > 0) DrainSignalWakes();
  return !StopSignalPending();
}

// Opens without truncating, so that a protected file is never touched. A
// pipe or device stays non-blocking, so that a wait for it to take more
// also watches for a stop signal. A pipe that nobody reads yet is waited
// for when waitForReader, as a shell's redirection waits for its reader.
int OpenWithoutTruncating(const std::string& path, bool waitForReader) {
  for (;;) {
    int fd = Files().Open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != ENXIO || !waitForReader || !IsPipe(path)) return fd;
    if (!PauseUnlessStopSignal()) ThrowIfStopSignal();
  }
}

// Where the first CR LF from pos on starts, or npos.
std::size_t FindCrLf(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    const void* cr = std::memchr(text.data() + pos, '\r', text.size() - pos);
    if (cr == nullptr) break;
    std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    // A CR that is the last byte held is no match, since its LF may still be unread. In "a\rb\r\n"
    // from 0, the CR at 1 is passed over and the result is 3.
    if (at + 1 < text.size() && text[at + 1] == '\n') return at;
    pos = at + 1;
  }
  return std::string_view::npos;
}

}  // namespace

// An exception leaving a destructor would terminate the program, so what Close throws must end
// here. After an explicit Close this call finds no open file and does nothing.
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

TextWriter::CreateResult TextWriter::TryCreate(const FileName& name, const std::vector<FileId>& protectedFiles,
                                               int& errorCode) {
  CreateResult result = TryOpenForWriting(name, protectedFiles, errorCode);
  if (result == CreateResult::kCreated && !TryTruncate(errorCode)) return CreateResult::kFailed;
  return result;
}

void TextWriter::Create(const FileName& name, const std::vector<FileId>& protectedFiles) {
  int error = 0;
  switch (TryCreate(name, protectedFiles, error)) {
    case CreateResult::kCreated:
      return;
    case CreateResult::kIsProtected:
      // TryOpenForWriting leaves the error number at 0 for a protected file, so the report gets
      // its number here.
      error = kAccessDenied;
      break;
    case CreateResult::kFailed:
      break;
  }
  ThrowCreateFailed(error, name);
}

TextWriter::CreateResult TextWriter::TryOpenForWriting(const FileName& name,
                                                       const std::vector<FileId>& protectedFiles, int& errorCode) {
  name_ = name.Text();
  errorCode = 0;
  if (!name.IsUsable()) {
    errorCode = kPathNotFound;
    return CreateResult::kFailed;
  }
  std::string path = CreationHostPath(name);
  // A name given on the command line for a standard stream is written
  // through the stream itself: opened again, the file would be written from
  // its start, whatever a shell's ">>" asked, and a reader that goes away
  // would not be seen as the stream's. Only such a name waits for a pipe's
  // reader; a typed one fails at once, as it always has.
  bool commandLine = name.IsHostPath();
  if (int stream = commandLine ? StandardStreamNamedBy(path) : -1; stream >= 0) {
    return TryOpenStream(stream, protectedFiles);
  }
  FileDescriptor file(OpenWithoutTruncating(path, commandLine));
  if (!file.IsOpen()) {
    errorCode = ErrorNumber(errno, path);
    return CreateResult::kFailed;
  }
  FileStatus status;
  if (!file.Status(status)) {
    errorCode = kAccessDenied;
    return CreateResult::kFailed;
  }
  if (std::find(protectedFiles.begin(), protectedFiles.end(), status.Id) != protectedFiles.end()) {
    return CreateResult::kIsProtected;
  }
  regular_ = status.Regular;
  if (regular_) ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
  id_ = status.Id;
  path_ = path;
  buffer_.Attach(file.Get(), kWriteError, "write to " + name_);
  file_ = std::move(file);
  return CreateResult::kCreated;
}

TextWriter::CreateResult TextWriter::TryOpenStandardOutput(const std::vector<FileId>& protectedFiles) {
  name_ = kStandardOutputName;
  return TryOpenStream(1, protectedFiles);
}

TextWriter::CreateResult TextWriter::TryOpenStandardError(const std::vector<FileId>& protectedFiles) {
  name_ = kStandardErrorName;
  return TryOpenStream(2, protectedFiles);
}

TextWriter::CreateResult TextWriter::TryOpenStream(int stream, const std::vector<FileId>& protectedFiles) {
  path_.clear();
  // A stream without a file of its own cannot be a protected file; its
  // writes report what is wrong with it.
  FileId id;
  if (StreamIdentity(stream, id) &&
      std::find(protectedFiles.begin(), protectedFiles.end(), id) != protectedFiles.end()) {
    return CreateResult::kIsProtected;
  }
  id_ = id;
  regular_ = false;
  onStream_ = true;
  buffer_.Attach(stream, kWriteError, "write to " + name_);
  return CreateResult::kCreated;
}

void TextWriter::CreateOnStandardOutput(const std::vector<FileId>& protectedFiles) {
  if (TryOpenStandardOutput(protectedFiles) == CreateResult::kIsProtected) {
    throw RunError(kAccessDenied, "create of " + std::string(kStandardOutputName));
  }
}

bool TextWriter::TryTruncate(int& errorCode) {
  errorCode = 0;
  // With no open file, or with a pipe or device, there is nothing to empty, and that counts as
  // success.
  if (!file_.IsOpen() || !regular_ || Files().Truncate(file_.Get(), 0) == 0) return true;
  // errno is read before the file is closed, as closing could change it. After a failure the
  // writer is no longer open.
  errorCode = ErrorNumber(errno, path_);
  buffer_.Attach(-1, kWriteError, {});
  file_.Close();
  return false;
}

void TextWriter::Close() {
  if (!IsOpen()) return;
  bool written = buffer_.TryFlush();
  buffer_.Attach(-1, kWriteError, {});
  // The stream stays open for whatever else the program writes there.
  onStream_ = false;
  bool closed = !file_.IsOpen() || file_.Close();
  if (!written) {
    ThrowIfStopSignal();
    throw RunError(kWriteError, "write to " + name_);
  }
  if (!closed && errno != EINTR) throw RunError(kWriteError, "write to " + name_);
}

int TextReader::TryOpen(const FileName& name) {
  Close();
  name_ = name.Text();
  size_ = 0;
  pos_ = 0;
  endOfFile_ = false;
  ExistingFile opened = OpenExisting(name);
  regular_ = opened.Error != 0 || opened.Status.Regular;
  file_ = std::move(opened.Fd);
  return opened.Error;
}

void TextReader::Open(const FileName& name) { ThrowIfOpenFailed(TryOpen(name), name); }

void TextReader::Close() { file_.Close(); }

// Moves the unread bytes to the front of the buffer and reads one chunk behind them; true only
// when bytes were added. Offsets taken before the call no longer hold, because pos_ restarts at 0.
bool TextReader::FillBuffer() {
  if (endOfFile_ || !file_.IsOpen()) return false;
  std::size_t kept = size_ - pos_;
  // A short bound reads no more of the file than a line of it can take.
  std::size_t chunk = std::min(kReadChunkSize, maxLineLength_);
  if (kept + chunk > capacity_) {
    // At least doubling keeps copies few while a long line gathers. With 32768-byte chunks and
    // nothing taken, the capacity goes from 0 to 32768, 65536 and then 131072.
    std::size_t capacity = std::max(kept + chunk, 2 * capacity_);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept > 0) std::memcpy(grown.get(), buffer_.get() + pos_, kept);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  } else if (kept > 0) {
    // Source and target may overlap within the one buffer, which memcpy does not allow.
    std::memmove(buffer_.get(), buffer_.get() + pos_, kept);
  }
  pos_ = 0;
  size_ = kept;
  for (;;) {
    // A pipe or device may keep a read waiting; a stop signal ends the wait.
    if (!regular_ && !WaitReadyOrStopSignal(file_.Get(), POLLIN)) ThrowIfStopSignal();
    ssize_t n = Files().Read(file_.Get(), buffer_.get() + kept, chunk);
    if (n < 0 && errno == EINTR) {
      ThrowIfStopSignal();
      continue;
    }
    // A failed read counts as 0 bytes, so size_ still covers just the bytes kept.
    size_ = kept + static_cast<std::size_t>(std::max<ssize_t>(n, 0));
    if (n < 0) throw RunError(kReadError, "read of " + name_);
    // The end is final until the next TryOpen: later calls return false without another read.
    if (n == 0) endOfFile_ = true;
    return n > 0;
  }
}

bool TextReader::AtEnd() {
  if (!file_.IsOpen()) return true;
  if (pos_ >= size_ && !FillBuffer()) return true;
  // Byte 26 is looked at but not taken, so the answer stays true on further calls.
  return dosText_ && buffer_[pos_] == 26;
}

std::string_view TextReader::ReadBlock(std::size_t size) {
  if (!file_.IsOpen()) throw RunError(kReadError, "read of " + name_);
  while (size_ - pos_ < size && FillBuffer()) {
  }
  std::string_view block(buffer_.get() + pos_, std::min(size, size_ - pos_));
  pos_ += block.size();
  return block;
}

std::string_view TextReader::ReadLine() {
  if (!file_.IsOpen()) throw RunError(kReadError, "read of " + name_);
  if (!dosText_) {
    for (;;) {
      std::string_view buffered(buffer_.get(), size_);
      std::size_t end = FindCrLf(buffered, pos_);
      // Measures the line up to its end, or all unread bytes when no end is in sight. With a limit
      // of 10, a line of 25 characters comes as pieces of 10, 10 and 5.
      bool tooLong = (end == std::string_view::npos ? size_ : end) - pos_ > maxLineLength_;
      if (end == std::string_view::npos && !tooLong && FillBuffer()) continue;
      if (tooLong) {
        std::string_view piece = buffered.substr(pos_, maxLineLength_);
        pos_ += maxLineLength_;
        return piece;
      }
      // Without a line end the rest of the file is the last line.
      if (end == std::string_view::npos) end = size_;
      std::string_view line = buffered.substr(pos_, end - pos_);
      pos_ = std::min(end + 2, size_);
      return line;
    }
  }
  // The line is gathered in line_ because a refill overwrites the buffer in the middle of a line.
  line_.clear();
  for (;;) {
    if (line_.size() >= maxLineLength_) return line_;
    if (pos_ >= size_ && !FillBuffer()) return line_;
    char c = buffer_[pos_];
    if (c == 26) return line_;
    ++pos_;
    if (c == '\n') {
      // Only a CR right before the LF belongs to the line end: "ab\r\n" gives "ab", while "a\rb\n"
      // keeps its CR.
      if (!line_.empty() && line_.back() == '\r') line_.pop_back();
      return line_;
    }
    line_ += c;
  }
}

}  // namespace platform
