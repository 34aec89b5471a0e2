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

// The host path under which an existing file is found: the exact path when
// it exists, otherwise each part matched without regard to ASCII letter case;
// the path itself when nothing matches.
std::string FindExisting(const std::string& hostPath);

// The host path of an existing file named DOS-style.
inline std::string ExistingHostPath(std::string_view dosName) { return FindExisting(HostPath(dosName)); }

// The host path under which a new file is created: its directories found as
// for an existing file, its own name exactly as given.
std::string CreationHostPath(std::string_view dosName);

// "C:" followed by the working directory with '/' turned into '\'.
std::string DosCurrentDirectory();

struct FileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileId&) const = default;
};

// The identity of an existing file, when it has one.
bool IdentityOf(std::string_view dosName, FileId& id);

// Whether two names name one file: the same file when both exist,
// otherwise the same directory and the same last part.
bool NamesSameFile(std::string_view dosA, std::string_view dosB);

// False when the file could not be erased.
bool EraseFile(std::string_view dosName);

// A name with a NUL byte names no file at all.
inline bool IsUsableName(std::string_view dosName) { return dosName.find('\0') == std::string_view::npos; }

}  // namespace platform
