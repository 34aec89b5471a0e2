#pragma once
// Text files: written line by line with CR LF, read line by line.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/blanks.h"
#include "platform/dos_names.h"
#include "platform/file_descriptor.h"
#include "platform/write_buffer.h"

namespace platform {

// How standard output is named where a file's name would stand.
inline constexpr std::string_view kStandardOutputName = "standard output";
inline constexpr std::string_view kStandardErrorName = "standard error";

class TextWriter {
 public:
  TextWriter() = default;
  // Hands what is buffered to the system; errors are past reporting here.
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  enum class CreateResult { kCreated, kFailed, kIsProtected };
  // Creates the file, or empties an existing one. One of the protected
  // files is left untouched and refused. errorCode gets the run-time error
  // number of a failure.
  CreateResult TryCreate(const FileName& name, const std::vector<FileId>& protectedFiles, int& errorCode);
  // The same, a failure being the run-time error report "create of NAME"
  // (a protected file: access denied).
  void Create(const FileName& name, const std::vector<FileId>& protectedFiles);
  // TryCreate without emptying an existing file, which keeps its content
  // until TryTruncate.
  CreateResult TryOpenForWriting(const FileName& name, const std::vector<FileId>& protectedFiles,
                                 int& errorCode);
  // Standard output as the file, which is never emptied and stays open at
  // Close. It is refused like a protected file when it is one (a shell's
  // ">>" onto one).
  CreateResult TryOpenStandardOutput(const std::vector<FileId>& protectedFiles);
  // The same for standard error.
  CreateResult TryOpenStandardError(const std::vector<FileId>& protectedFiles);
  // The same, a refusal being the run-time error "create of standard
  // output" (access denied).
  void CreateOnStandardOutput(const std::vector<FileId>& protectedFiles);
  // Empties the file opened for writing; false, with the run-time error
  // number, when that failed.
  bool TryTruncate(int& errorCode);
  bool IsOpen() const { return file_.IsOpen() || onStream_; }
  FileId Identity() const { return id_; }

  // Writes are buffered; a failed write is run-time error 101.
  void WriteLine(std::string_view text) {
    Append(text);
    EndLine();
  }
  // The parts as one line without the line's trailing blanks.
  void WriteTrimmedLine(std::span<const std::string_view> parts) {
    if (!utf8_) return buffer_.AppendTrimmedLine(parts, "\r\n");
    WriteLine(JoinedWithoutTrailingBlanks(parts));
  }
  // A line in pieces: its texts one after the other, then its end.
  void Append(std::string_view text) {
    if (utf8_) {
      buffer_.AppendCp437AsUtf8(text);
    } else {
      buffer_.Append(text);
    }
  }
  // From now on each byte 128-255 is written as its CP437 character in
  // UTF-8; the bytes below stay as they are.
  void WriteUtf8(bool on) { utf8_ = on; }
  void EndLine() { Append("\r\n"); }
  // Bytes already in the file's own encoding, as another file of the same
  // kind holds them; taken grows by each one buffered, so that after a
  // failed write it tells how many came before it.
  void AppendAsWritten(std::string_view bytes, std::size_t& taken) { buffer_.Append(bytes, taken); }
  // The bytes written so far, in the file's encoding.
  std::uint64_t BytesWritten() const { return buffer_.Written(); }
  void Flush() { buffer_.Flush(); }
  void Close();

 private:
  CreateResult TryOpenStream(int stream, const std::vector<FileId>& protectedFiles);

  bool utf8_ = false;
  std::string name_;
  std::string path_;
  FileDescriptor file_;
  // Written through standard output or error, which is never closed here.
  bool onStream_ = false;
  bool regular_ = false;
  FileId id_;
  WriteBuffer buffer_;
};

// With DOS text rules a line ends at CR LF or LF and byte 26 ends the text;
// otherwise the file is read back exactly as written: a line ends only at
// CR LF. A line longer than maxLineLength comes in pieces of that length,
// so that memory never grows with a line, and a first line is found without
// reading more of the file than that length.
class TextReader {
 public:
  static constexpr std::size_t kMaxLineLength = std::size_t{1} << 16;
  explicit TextReader(bool dosText, std::size_t maxLineLength = kMaxLineLength)
      : dosText_(dosText), maxLineLength_(maxLineLength) {}
  ~TextReader() { Close(); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  int TryOpen(const FileName& name);
  void Open(const FileName& name);
  bool AtEnd();
  // The next line without its line end, valid until the next call; a failed
  // read is run-time error 100.
  std::string_view ReadLine();
  // The next bytes as they were written, line ends and all: size of them,
  // fewer only at the file's end, where none are left. Valid until the
  // next call; a failed read is run-time error 100.
  std::string_view ReadBlock(std::size_t size);
  void Close();

 private:
  bool FillBuffer();

  bool dosText_;
  std::size_t maxLineLength_;
  std::string name_;
  FileDescriptor file_;
  bool regular_ = true;
  // The bytes read and not yet taken are those from pos_ to size_; the
  // room after them is not cleared before a read fills it.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  bool endOfFile_ = false;
  std::string line_;
};

}  // namespace platform
