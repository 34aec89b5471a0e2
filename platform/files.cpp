/*
 * Reads fixed-size records and lines of text and writes buffered text, straight on POSIX
 * descriptors. Names pass through HostPath, and those of existing files also through FindExisting,
 * before they reach the system. The Try functions return an error number or result, while Open and
 * the reads and writes throw RunError. RecordFile serves reads from a block in memory, TextReader
 * refills a buffer as lines are taken, and TextWriter collects bytes until its buffer is full or
 * it is closed. A writer should be closed explicitly, because its destructor swallows the RunError
 * of a last failed write.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/errors.h"

namespace platform {
namespace {

constexpr std::size_t kWriteBufferSize = 1 << 16;
constexpr std::size_t kReadBlockSize = 1 << 16;

// Only A to Z are folded; other bytes, those of UTF-8 sequences included, must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of directory dir whose name matches part without regard to case;
// the first in byte order when several do.
std::string MatchEntry(const std::string& dir, const std::string& part) {
  // An empty dir stands for the working directory, as FindExisting starts a relative path with
  // nothing.
  DIR* handle = ::opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr) return {};
  std::vector<std::string> matches;
  while (dirent* entry = ::readdir(handle)) {
    if (SameIgnoringCase(entry->d_name, part)) matches.emplace_back(entry->d_name);
  }
  ::closedir(handle);
  if (matches.empty()) return {};
  // Directory order is not fixed, so taking the smallest name gives the same choice each time.
  return *std::min_element(matches.begin(), matches.end());
}

// Run-time error number of a failed open or create.
int ErrorNumber(int err, const std::string& path) {
  switch (err) {
    case ENOENT: {
      auto slash = path.find_last_of('/');
      if (slash == std::string::npos) return kFileNotFound;
      std::string dir = slash == 0 ? "/" : path.substr(0, slash);
      // The system gives ENOENT for a missing file and a missing directory alike; looking at the
      // directory tells them apart.
      return Exists(dir) ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kWriteError;
    default:
      return kAccessDenied;
  }
}

// Names are checked with this before c_str() is used, which would end at the NUL and name a
// different file.
bool HasNul(std::string_view name) { return name.find('\0') != std::string_view::npos; }

}  // namespace

std::string HostPath(std::string_view dosName) {
  if (dosName.size() >= 2 && dosName[1] == ':' &&
      ((dosName[0] >= 'A' && dosName[0] <= 'Z') || (dosName[0] >= 'a' && dosName[0] <= 'z'))) {
    dosName.remove_prefix(2);
  }
  std::string path = Cp437TextToUtf8(dosName);
  // UTF-8 builds characters above ASCII from bytes of 0x80 and up, so no part of one can be taken
  // for a backslash here.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string FindExisting(const std::string& hostPath) {
  // An exact match wins, so directories are searched only when the spelling differs.
  if (hostPath.empty() || Exists(hostPath)) return hostPath;
  std::string resolved = hostPath[0] == '/' ? "/" : "";
  std::size_t pos = 0;
  while (pos <= hostPath.size()) {
    std::size_t slash = hostPath.find('/', pos);
    if (slash == std::string::npos) slash = hostPath.size();
    std::string part = hostPath.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty()) continue;
    std::string candidate = resolved + part;
    // "." and ".." are kept as they stand and not looked up by name.
    if (part != "." && part != ".." && !Exists(candidate)) {
      std::string match = MatchEntry(resolved, part);
      // Without a match the path comes back as given, so the caller's own open or stat reports the
      // failure.
      if (match.empty()) return hostPath;
      candidate = resolved + match;
    }
    resolved = candidate;
    // Adds a slash only where the source had one, so the last part gets none unless the path ended
    // in a slash.
    if (slash < hostPath.size()) resolved += '/';
  }
  return resolved;
}

std::string DosCurrentDirectory() {
  std::string dir;
  std::vector<char> buffer(PATH_MAX + 1);
  if (::getcwd(buffer.data(), buffer.size()) != nullptr) dir = buffer.data();
  std::replace(dir.begin(), dir.end(), '/', '\\');
  // Also covers a failed getcwd, which left dir empty.
  if (dir.empty()) dir = "\\";
  return "C:" + dir;
}

bool IdentityOf(std::string_view dosName, FileId& id) {
  if (HasNul(dosName)) return false;
  struct stat st;
  // stat follows links, so a link and its target have the same identity.
  if (::stat(FindExisting(HostPath(dosName)).c_str(), &st) != 0) return false;
  id = FileId{st.st_dev, st.st_ino};
  return true;
}

int RecordFile::TryOpen(std::string_view dosName) {
  // The earlier file is closed even when the new open then fails.
  Close();
  name_ = std::string(dosName);
  if (HasNul(dosName)) return kFileNotFound;
  std::string path = FindExisting(HostPath(dosName));
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the flag is taken off
  // once the file is accepted.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ErrorNumber(errno, path);
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  id_ = FileId{st.st_dev, st.st_ino};
  // Whole records only: 1000 bytes in records of 300 count as 3. Anything but a regular file
  // counts as 0, so reading a record from it throws.
  count_ = S_ISREG(st.st_mode) ? st.st_size / static_cast<off_t>(recordSize_) : 0;
  next_ = 0;
  blockFirst_ = blockCount_ = 0;
  return 0;
}

void RecordFile::Open(std::string_view dosName) {
  int code = TryOpen(dosName);
  if (code != 0) throw RunError(code, "open of " + std::string(dosName));
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  count_ = next_ = 0;
  blockFirst_ = blockCount_ = 0;
}

// The block stays loaded, so reading again from the start may need no disk access.
void RecordFile::Rewind() { next_ = 0; }

void RecordFile::ReadNext(char* buffer) { ReadAt(next_, buffer); }

void RecordFile::ReadAt(std::int64_t number, char* buffer) {
  // count_ was fixed at open, so records added to the file later are out of range.
  if (fd_ < 0 || number < 0 || number >= count_) throw RunError(kReadError, "read of " + name_);
  // Fill starts the block at the wanted record, which makes the offset below 0 after a refill.
  if (number < blockFirst_ || number >= blockFirst_ + blockCount_) Fill(number);
  const char* record = block_.data() + static_cast<std::size_t>(number - blockFirst_) * recordSize_;
  std::copy(record, record + recordSize_, buffer);
  // A read by number also moves the place where ReadNext goes on.
  next_ = number + 1;
}

void RecordFile::Fill(std::int64_t number) {
  // At least one record, even when a record is larger than the block size. Records of 100 bytes
  // give 655 to a block; starting at record 700 of 1000, only the remaining 300 are asked for,
  // from offset 70000.
  std::int64_t perBlock = std::max<std::int64_t>(1, static_cast<std::int64_t>(kReadBlockSize / recordSize_));
  std::int64_t wanted = std::min(perBlock, count_ - number);
  std::size_t bytes = static_cast<std::size_t>(wanted) * recordSize_;
  block_.resize(bytes);
  std::size_t got = 0;
  off_t offset = static_cast<off_t>(number) * static_cast<off_t>(recordSize_);
  while (got < bytes) {
    ssize_t n = ::pread(fd_, block_.data() + got, bytes - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    // The file may have become shorter since it was opened, or the read failed; whole records
    // already read are still used.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  blockFirst_ = number;
  blockCount_ = static_cast<std::int64_t>(got / recordSize_);
  // Thrown only when not even the wanted record came in full. The block is then empty, so a later
  // read tries the disk again.
  if (blockCount_ == 0) throw RunError(kReadError, "read of " + name_);
}

TextWriter::~TextWriter() {
  try {
    Close();
  } catch (const RunError&) {
    // Already stopping; what the system took stays on disk.
  }
}

TextWriter::CreateResult TextWriter::TryCreate(std::string_view dosName,
                                               const std::vector<FileId>& protectedFiles,
                                               int& errorCode) {
  name_ = std::string(dosName);
  errorCode = 0;
  if (HasNul(dosName)) {
    errorCode = kPathNotFound;
    return CreateResult::kFailed;
  }
  std::string path = HostPath(dosName);
  // Opened without truncating, so that a protected file is never touched.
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
  // Compared by identity, so a protected file is recognised under another spelling or through a
  // link.
  if (std::find(protectedFiles.begin(), protectedFiles.end(), id) != protectedFiles.end()) {
    ::close(fd);
    return CreateResult::kIsProtected;
  }
  // Emptied only now that it is known not to be protected. Pipes and devices cannot be truncated
  // and are skipped.
  if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    errorCode = ErrorNumber(errno, path);
    ::close(fd);
    return CreateResult::kFailed;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  id_ = id;
  buffer_.clear();
  return CreateResult::kCreated;
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Write(std::string_view bytes) {
  buffer_.append(bytes);
  // The buffer may pass the limit by the length of the last piece, and everything in it is then
  // written out together.
  if (buffer_.size() >= kWriteBufferSize) Flush();
}

void TextWriter::Flush() {
  if (fd_ < 0) {
    buffer_.clear();
    return;
  }
  std::string pending;
  // The bytes leave buffer_ before they are written, so after a failure Close or the destructor
  // does not write them a second time.
  pending.swap(buffer_);
  WriteOut(pending.data(), pending.size());
}

void TextWriter::WriteOut(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw RunError(kWriteError, "write to " + name_);
    // write may take only part of the bytes, so the loop goes on with the rest.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  try {
    // If this throws, the descriptor is closed and fd_ reset before the error goes on, so a later
    // Close returns at once.
    Flush();
  } catch (...) {
    ::close(fd);
    fd_ = -1;
    throw;
  }
  fd_ = -1;
  // Some file systems report a failed write only at close, so this too counts as a write error.
  // After EINTR Linux has already released the descriptor, and it is not closed again.
  if (::close(fd) != 0 && errno != EINTR) throw RunError(kWriteError, "write to " + name_);
}

bool EraseFile(std::string_view dosName) {
  if (HasNul(dosName)) return false;
  return ::unlink(FindExisting(HostPath(dosName)).c_str()) == 0;
}

}  // namespace platform

namespace platform {
namespace {

// The absolute directory and last part of a host path.
std::string AbsoluteName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Resolves the directory alone, because realpath fails when the file itself is missing.
  char* real = ::realpath(dir.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string absolute = std::string(real) + "/" + base;
  std::free(real);
  return absolute;
}

}  // namespace

bool NamesSameFile(std::string_view dosA, std::string_view dosB) {
  FileId a, b;
  bool hasA = IdentityOf(dosA, a);
  bool hasB = IdentityOf(dosB, b);
  if (hasA && hasB) return a == b;
  // Only one of them exists, so they cannot be the same file.
  if (hasA || hasB) return false;
  return AbsoluteName(HostPath(dosA)) == AbsoluteName(HostPath(dosB));
}

int TextReader::TryOpen(std::string_view dosName) {
  Close();
  name_ = std::string(dosName);
  if (dosName.find('\0') != std::string_view::npos) return kFileNotFound;
  std::string path = FindExisting(HostPath(dosName));
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ErrorNumber(errno, path);
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  // Bytes left from the file read before must not show up in this one.
  buffer_.clear();
  pos_ = 0;
  endOfFile_ = false;
  return 0;
}

void TextReader::Open(std::string_view dosName) {
  int code = TryOpen(dosName);
  if (code != 0) throw RunError(code, "open of " + std::string(dosName));
}

void TextReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TextReader::FillBuffer() {
  if (endOfFile_ || fd_ < 0) return false;
  // Drops what was read and moves the unread rest to the front. Positions held by a caller shift
  // with it, so it must look again through pos_.
  buffer_.erase(0, pos_);
  pos_ = 0;
  char chunk[1 << 15];
  for (;;) {
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw RunError(kReadError, "read of " + name_);
    if (n == 0) {
      // Remembered, so that a terminal or pipe is not read again after its end.
      endOfFile_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
}

bool TextReader::AtEnd() {
  if (fd_ < 0) return true;
  // May read from the file, and so may wait on a pipe or terminal.
  if (pos_ >= buffer_.size() && !FillBuffer()) return true;
  // With dosText_ set, byte 26 ends the text. pos_ stays on it, so later calls find the end as
  // well.
  return dosText_ && buffer_[pos_] == 26;
}

std::string TextReader::ReadLine() {
  if (fd_ < 0) throw RunError(kReadError, "read of " + name_);
  std::string line;
  for (;;) {
    // A last line without a line end is returned as it is. At the end the result is empty, just as
    // for an empty line, so callers ask AtEnd first.
    if (pos_ >= buffer_.size() && !FillBuffer()) return line;
    char c = buffer_[pos_];
    if (dosText_ && c == 26) return line;
    if (c == '\n' && dosText_) {
      ++pos_;
      // Just one CR goes with the LF: "AB\r\r\n" gives "AB" and a CR.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    // Without dosText_ only CR LF ends a line; a lone CR or LF stays in the text.
    if (c == '\r' && !dosText_) {
      // The CR may be the last byte in the buffer with its LF still unread. The refill moves the
      // CR to the front, and pos_ still points at it.
      if (pos_ + 1 >= buffer_.size()) FillBuffer();
      if (pos_ + 1 < buffer_.size() && buffer_[pos_ + 1] == '\n') {
        pos_ += 2;
        return line;
      }
    }
    line += c;
    ++pos_;
  }
}

}  // namespace platform
