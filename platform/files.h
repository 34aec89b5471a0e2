#pragma once
// Files by DOS-style name: record files read forward or by number, text
// files written with CR LF, and the current directory as DOS shows it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Backslashes become '/', a leading drive letter and colon is dropped, CP437
// bytes above 127 become UTF-8.
std::string HostPath(std::string_view dosName);

// The host path under which an existing file is found: the exact path when
// it exists, otherwise each part matched without regard to ASCII letter case;
// the path itself when nothing matches.
std::string FindExisting(const std::string& hostPath);

// "C:" followed by the working directory with '/' turned into '\'.
std::string DosCurrentDirectory();

struct FileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileId&) const = default;
};

// The identity of an existing file, when it has one.
bool IdentityOf(std::string_view dosName, FileId& id);

// A read-only file of fixed-size records; a shorter tail is not a record.
class RecordFile {
 public:
  RecordFile(std::size_t recordSize) : recordSize_(recordSize) {}
  ~RecordFile() { Close(); }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // 0 when the file opened, otherwise the run-time error number. A
  // directory does not open.
  int TryOpen(std::string_view dosName);
  // As TryOpen, but a failure is the run-time error report.
  void Open(std::string_view dosName);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  std::int64_t RecordCount() const { return count_; }
  bool AtEnd() const { return next_ >= count_; }
  FileId Identity() const { return id_; }
  // Back to the first record.
  void Rewind();
  // The next record into buffer (recordSize bytes); past the end, or a
  // failed read, is run-time error 100.
  void ReadNext(char* buffer);
  void ReadAt(std::int64_t number, char* buffer);

 private:
  void Fill(std::int64_t number);

  std::size_t recordSize_;
  std::string name_;
  int fd_ = -1;
  FileId id_;
  std::int64_t count_ = 0;
  std::int64_t next_ = 0;
  // Records are read in blocks: block_ holds the records from blockFirst_.
  std::vector<char> block_;
  std::int64_t blockFirst_ = 0;
  std::int64_t blockCount_ = 0;
};

// A text file written line by line with CR LF, buffered.
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  enum class CreateResult { kCreated, kFailed, kIsProtected };
  // Creates (or empties) the file. A file that is one of the protected
  // files is left untouched and refused. errorCode gets the run-time error
  // number of a failure.
  CreateResult TryCreate(std::string_view dosName, const std::vector<FileId>& protectedFiles,
                         int& errorCode);
  bool IsOpen() const { return fd_ >= 0; }
  FileId Identity() const { return id_; }

  // A failed write is run-time error 101.
  void WriteLine(std::string_view text);
  void Write(std::string_view bytes);
  void Flush();
  void Close();

 private:
  void WriteOut(const char* data, std::size_t size);

  std::string name_;
  int fd_ = -1;
  FileId id_;
  std::string buffer_;
};

// Erases a file by DOS-style name; false when it could not be erased.
bool EraseFile(std::string_view dosName);

}  // namespace platform

namespace platform {

// Whether two DOS-style names name one file: the same file when both exist,
// otherwise the same directory and the same last part.
bool NamesSameFile(std::string_view dosA, std::string_view dosB);

// A text file read line by line. With DOS text rules a line ends at CR LF
// or LF and byte 26 ends the text; otherwise a line ends only at CR LF.
class TextReader {
 public:
  explicit TextReader(bool dosText) : dosText_(dosText) {}
  ~TextReader() { Close(); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  int TryOpen(std::string_view dosName);
  void Open(std::string_view dosName);
  bool AtEnd();
  // The next line without its line end; a failed read is run-time error 100.
  std::string ReadLine();
  void Close();

 private:
  bool FillBuffer();

  bool dosText_;
  std::string name_;
  int fd_ = -1;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool endOfFile_ = false;
};

}  // namespace platform
