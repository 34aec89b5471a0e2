#pragma once
// Where the report goes: the console, at its cursor in its current colours,
// or plain characters to the disk file or the printer.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/dos_names.h"

namespace search {

class ReportFile {
 public:
  virtual ~ReportFile() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  virtual void FormFeed() = 0;
  virtual void Close() = 0;
};

std::unique_ptr<ReportFile> ConsoleReport(platform::Console& screen);
// A text file ("NUPTRAX.TXT", or one named on the command line), created
// empty. The database files are never created over. With utf8 the bytes
// 128-255 are written as their characters in UTF-8.
std::unique_ptr<ReportFile> DiskReport(const platform::FileName& name,
                                       const std::vector<platform::FileId>& databaseFiles, bool utf8);
// The disk file's report on standard output, which stays open, as Unix
// text: UTF-8 with LF line ends, whatever standard output is. Refused, as a
// disk file would be, when it is one of the database files (a shell's ">>"
// onto one).
std::unique_ptr<ReportFile> StandardOutputReport(const std::vector<platform::FileId>& databaseFiles);
std::unique_ptr<ReportFile> PrinterReport();
// The text given as its bytes, each line ended by lineEnd, into the file
// named, or onto standard output for none; refused as the disk file and
// standard output are.
std::unique_ptr<ReportFile> DataReport(const std::optional<platform::FileName>& name,
                                       const std::vector<platform::FileId>& databaseFiles, std::string_view lineEnd);

}  // namespace search
