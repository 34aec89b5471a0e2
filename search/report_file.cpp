#include "search/report_file.h"

#include "platform/printer.h"
#include "platform/text_files.h"

namespace search {
namespace {

class ConsoleFile : public ReportFile {
 public:
  explicit ConsoleFile(platform::Console& screen) : screen_(screen) {}
  void Write(std::string_view text) override { screen_.Write(text); }
  void EndLine() override { screen_.WriteLn(); }
  void FormFeed() override { screen_.Write('\f'); }
  // The screen is borrowed and must outlive this object; text is passed on at once, so nothing is
  // left to finish.
  void Close() override {}

 private:
  platform::Console& screen_;
};

class DiskFile : public ReportFile {
 public:
  DiskFile(const platform::FileName& name, const std::vector<platform::FileId>& databaseFiles, bool utf8) {
    file_.Create(name, databaseFiles);
    // Set before any text arrives, so that the whole report is in one encoding.
    file_.WriteUtf8(utf8);
  }
  void Write(std::string_view text) override { file_.Append(text); }
  void EndLine() override { file_.EndLine(); }
  void FormFeed() override { file_.Append("\f"); }
  void Close() override { file_.Close(); }

 private:
  platform::TextWriter file_;
};

// Unix text: UTF-8, and LF for the disk file's CR LF.
class StandardOutputFile : public ReportFile {
 public:
  explicit StandardOutputFile(const std::vector<platform::FileId>& databaseFiles) {
    file_.CreateOnStandardOutput(databaseFiles);
    file_.WriteUtf8(true);
  }
  // An entry comes as the list keeps it, its lines ended by CR LF.
  void Write(std::string_view text) override {
    for (std::size_t end; (end = text.find(kDiskLineEnd)) != std::string_view::npos;) {
      file_.Append(text.substr(0, end));
      EndLine();
      text.remove_prefix(end + kDiskLineEnd.size());
    }
    file_.Append(text);
  }
  void EndLine() override { file_.Append("\n"); }
  void FormFeed() override { file_.Append("\f"); }
  void Close() override { file_.Close(); }

 private:
  static constexpr std::string_view kDiskLineEnd = "\r\n";
  platform::TextWriter file_;
};

// Bytes already in their final encoding, with the form's own line ends.
class DataFile : public ReportFile {
 public:
  DataFile(const std::optional<platform::FileName>& name, const std::vector<platform::FileId>& databaseFiles,
           std::string_view lineEnd)
      : lineEnd_(lineEnd) {
    if (name) {
      file_.Create(*name, databaseFiles);
    } else {
      file_.CreateOnStandardOutput(databaseFiles);
    }
  }
  void Write(std::string_view text) override { file_.Append(text); }
  void EndLine() override { file_.Append(lineEnd_); }
  void FormFeed() override { file_.Append("\f"); }
  void Close() override { file_.Close(); }

 private:
  std::string_view lineEnd_;
  platform::TextWriter file_;
};

class PrinterFile : public ReportFile {
 public:
  PrinterFile() { printer_.Open(); }
  void Write(std::string_view text) override { printer_.Write(text); }
  void EndLine() override { printer_.EndLine(); }
  void FormFeed() override { printer_.FormFeed(); }
  void Close() override { printer_.Close(); }

 private:
  platform::Printer printer_;
};

}  // namespace

std::unique_ptr<ReportFile> ConsoleReport(platform::Console& screen) { return std::make_unique<ConsoleFile>(screen); }

std::unique_ptr<ReportFile> DiskReport(const platform::FileName& name,
                                       const std::vector<platform::FileId>& databaseFiles, bool utf8) {
  return std::make_unique<DiskFile>(name, databaseFiles, utf8);
}

std::unique_ptr<ReportFile> StandardOutputReport(const std::vector<platform::FileId>& databaseFiles) {
  return std::make_unique<StandardOutputFile>(databaseFiles);
}

std::unique_ptr<ReportFile> PrinterReport() { return std::make_unique<PrinterFile>(); }

std::unique_ptr<ReportFile> DataReport(const std::optional<platform::FileName>& name,
                                       const std::vector<platform::FileId>& databaseFiles, std::string_view lineEnd) {
  return std::make_unique<DataFile>(name, databaseFiles, lineEnd);
}

}  // namespace search
