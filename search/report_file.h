#pragma once
// Where the report goes: the console, at its cursor in its current colours,
// or plain characters to the disk file or the printer.
#include <memory>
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
// "NUPTRAX.TXT" in the current directory, created empty. The database
// files are never created over.
std::unique_ptr<ReportFile> DiskReport(std::string_view name, const std::vector<platform::FileId>& databaseFiles);
std::unique_ptr<ReportFile> PrinterReport();

}  // namespace search
