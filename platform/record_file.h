#pragma once
// A read-only file of fixed-size records, read forward or by record number.
// A shorter tail is not a record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "platform/file_descriptor.h"
#include "platform/large_memory.h"

namespace platform {

class RecordFile {
 public:
  explicit RecordFile(std::size_t recordSize) : recordSize_(recordSize) {}
  ~RecordFile() { Close(); }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // 0 when the file opened, otherwise the run-time error number.
  int TryOpen(const FileName& name);
  // As TryOpen, but a failure is the run-time error report.
  void Open(const FileName& name);
  bool IsOpen() const { return file_.IsOpen(); }
  void Close();

  std::int64_t RecordCount() const { return count_; }
  bool AtEnd() const { return next_ >= count_; }
  FileId Identity() const { return id_; }
  // Back to the first record.
  void Rewind() { next_ = 0; }
  // A record into buffer (recordSize bytes). A number below 0 or past the
  // end, or a failed read, is run-time error 100.
  void ReadNext(char* buffer) { ReadAt(next_, buffer); }
  void ReadAt(std::int64_t number, char* buffer);
  // The same record as a view of the bytes already read (recordSize of
  // them), without copying them; valid until the next read or close of
  // this file.
  std::string_view RecordAt(std::int64_t number) {
    // A record kept in memory or in the block read last, the common case,
    // takes no call.
    if (const char* kept = KeptRecord(number)) {
      next_ = number + 1;
      return std::string_view(kept, recordSize_);
    }
    return RecordFromFile(number);
  }
  // The record's bytes when they are in memory already, the file kept or
  // the record read with the last block, else null; reads nothing and
  // moves nothing, so that a caller may look ahead.
  const char* KeptRecord(std::int64_t number) const {
    if (number >= 0 && number < wholeCount_) return whole_.data() + static_cast<std::size_t>(number) * recordSize_;
    if (number >= blockFirst_ && number < blockFirst_ + blockCount_) {
      return block_.data() + static_cast<std::size_t>(number - blockFirst_) * recordSize_;
    }
    return nullptr;
  }
  // Reads the whole file at once when it holds at most limitBytes, so that
  // reads by number later make no system call.
  void KeepInMemory(std::size_t limitBytes);

 private:
  std::string_view RecordFromFile(std::int64_t number);
  void Fill(std::int64_t number, bool sequential);
  // Reads from record first on; gives how many bytes came.
  std::size_t ReadBytes(std::int64_t first, char* buffer, std::size_t bytes);

  std::size_t recordSize_;
  std::string name_;
  FileDescriptor file_;
  FileId id_;
  std::int64_t count_ = 0;
  std::int64_t next_ = 0;
  // Records read forward come in blocks: block_ holds the records from
  // blockFirst_.
  std::vector<char> block_;
  std::int64_t blockFirst_ = 0;
  std::int64_t blockCount_ = 0;
  // The records from 0 on, when the whole file is kept in memory.
  std::vector<char, LargeAllocator<char>> whole_;
  std::int64_t wholeCount_ = 0;
};

}  // namespace platform
