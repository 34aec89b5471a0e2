#pragma once
// DOS-style file names on Linux: drive letters dropped, backslashes as
// slashes, existing files found without regard to letter case.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// Backslashes become '/', a leading drive letter and colon is dropped, CP437
// bytes above 127 become UTF-8.
std::string HostPath(std::string_view dosName);

// A file's name as the program holds it: typed DOS-style in CP437, or a
// path given on the command line, which is used as it stands. Text() is
// the name as it is shown and written into files, always CP437.
class FileName {
 public:
  FileName() = default;
  FileName(std::string_view dosName) : text_(dosName) {}
  FileName(const std::string& dosName) : text_(dosName) {}
  FileName(const char* dosName) : text_(dosName) {}
  // A host path's text has "?" for each character CP437 lacks.
  static FileName FromHostPath(std::string_view path);

  const std::string& Text() const { return text_; }
  // The file's own name: the part after the last "/" or "\".
  std::string_view OwnName() const;
  bool IsHostPath() const { return isHostPath_; }
  // Adds plain ASCII text, such as an extension, to the name.
  FileName& operator+=(std::string_view ascii);
  // The path looked for on the system before letter case is matched.
  std::string HostPath() const { return isHostPath_ ? host_ : platform::HostPath(text_); }
  // A name with a NUL byte names no file at all.
  bool IsUsable() const;

 private:
  std::string text_;
  std::string host_;
  bool isHostPath_ = false;
};

// The host path under which an existing file is found: the exact path when
// it exists, otherwise each part matched without regard to ASCII letter case;
// the path itself when nothing matches.
std::string FindExisting(const std::string& hostPath);

// The host path of an existing file.
inline std::string ExistingHostPath(const FileName& name) { return FindExisting(name.HostPath()); }

// The host path under which a new file is created: its directories found as
// for an existing file, its own name exactly as given.
std::string CreationHostPath(const FileName& name);

// Whether the name names an existing device or pipe, or the file that
// standard output or error goes to, rather than a file of its own: such a
// thing is written to as it is named.
bool NamesDeviceOrPipe(const FileName& name);

// "C:" followed by the working directory with '/' turned into '\'.
std::string DosCurrentDirectory();

struct FileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileId&) const = default;
};

// The identity of an existing file, when it has one.
bool IdentityOf(const FileName& name, FileId& id);

// Whether two names name one file: the same file when both exist,
// otherwise the same directory and the same last part.
bool NamesSameFile(const FileName& a, const FileName& b);

// False when the file could not be erased.
bool EraseFile(const FileName& name);

}  // namespace platform
