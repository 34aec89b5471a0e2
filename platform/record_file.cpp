/*
 * Serves fixed-size records from the cheapest source that has them: the whole file in memory, the
 * last block read, or a new read that replaces that block. RecordAt tries the first two and falls
 * back to RecordFromFile, which checks the number and has Fill load what is missing. Both leave
 * next_ one past the record given, and that position decides whether the following read counts as
 * forward.
 */
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/file_system.h"
#include "platform/signals.h"

namespace platform {
namespace {

constexpr std::size_t kReadBlockSize = 1 << 16;

}  // namespace

int RecordFile::TryOpen(const FileName& name) {
  Close();
  name_ = name.Text();
  ExistingFile opened = OpenExisting(name);
  if (opened.Error != 0) return opened.Error;
  file_ = std::move(opened.Fd);
  id_ = opened.Status.Id;
  // Division drops a shorter tail: 1000 bytes of 300-byte records count as 3. Anything but a
  // regular file counts 0, so every read of it fails.
  count_ = opened.Status.Regular ? opened.Status.Size / static_cast<off_t>(recordSize_) : 0;
  return 0;
}

void RecordFile::Open(const FileName& name) { ThrowIfOpenFailed(TryOpen(name), name); }

void RecordFile::Close() {
  file_.Close();
  // With these counts at 0, KeptRecord finds nothing of the closed file, though block_ keeps its
  // storage for the next one.
  count_ = next_ = 0;
  blockFirst_ = blockCount_ = 0;
  whole_.clear();
  whole_.shrink_to_fit();
  wholeCount_ = 0;
}

void RecordFile::ReadAt(std::int64_t number, char* buffer) {
  std::string_view record = RecordAt(number);
  std::copy(record.begin(), record.end(), buffer);
}

std::string_view RecordFile::RecordFromFile(std::int64_t number) {
  if (!file_.IsOpen() || number < 0 || number >= count_) throw RunError(kReadError, "read of " + name_);
  // next_ still holds the position before this read, so it must be compared before the line below
  // moves it.
  if (number < blockFirst_ || number >= blockFirst_ + blockCount_) Fill(number, number == next_);
  next_ = number + 1;
  return std::string_view(block_.data() + static_cast<std::size_t>(number - blockFirst_) * recordSize_, recordSize_);
}

void RecordFile::KeepInMemory(std::size_t limitBytes) {
  // Dividing the limit avoids a product that could overflow.
  if (!file_.IsOpen() || count_ == 0 || static_cast<std::uint64_t>(count_) > limitBytes / recordSize_) return;
  std::size_t bytes = static_cast<std::size_t>(count_) * recordSize_;
  whole_.resize(bytes);
  // A file that shrank since it was opened keeps the records that came;
  // a read past them fails as it would have.
  wholeCount_ = static_cast<std::int64_t>(ReadBytes(0, whole_.data(), bytes) / recordSize_);
}

std::size_t RecordFile::ReadBytes(std::int64_t first, char* buffer, std::size_t bytes) {
  std::size_t got = 0;
  off_t offset = static_cast<off_t>(first) * static_cast<off_t>(recordSize_);
  while (got < bytes) {
    ssize_t n = Files().ReadAt(file_.Get(), buffer + got, bytes - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) {
      ThrowIfStopSignal();
      continue;
    }
    // End of file and a failed read both end here; callers count only the whole records that came.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void RecordFile::Fill(std::int64_t number, bool sequential) {
  // A jump reads its record alone: lookups by number would otherwise read
  // a whole block for each record they want.
  std::int64_t perBlock =
      sequential ? std::max<std::int64_t>(1, static_cast<std::int64_t>(kReadBlockSize / recordSize_)) : 1;
  // Records of 100 bytes come 655 at a time, fewer near the end.
  std::size_t bytes = static_cast<std::size_t>(std::min(perBlock, count_ - number)) * recordSize_;
  if (block_.size() < bytes) block_.resize(bytes);
  std::size_t got = ReadBytes(number, block_.data(), bytes);
  blockFirst_ = number;
  blockCount_ = static_cast<std::int64_t>(got / recordSize_);
  // The file shrank since it was opened.
  if (blockCount_ == 0) throw RunError(kReadError, "read of " + name_);
}

}  // namespace platform
