/*
 * Turns names as the program holds them into Linux paths and answers questions about the files
 * behind them. A FileName yields its raw host path, which then goes one of two ways: FindExisting
 * matches every part without regard to case, while CreationHostPath does so for the directories
 * only. The identity, device and erase functions build on these two and refuse names with a NUL
 * byte before asking the system. Results depend on the file system and working directory at the
 * time of the call, as nothing is cached.
 */
#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/cp437.h"
#include "platform/file_io.h"
#include "platform/file_system.h"

namespace platform {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowCaseAscii(a[i]) != LowCaseAscii(b[i])) return false;
  }
  return true;
}

// stat follows symbolic links, so a link whose target is gone counts as not existing.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of directory dir whose name matches part without regard to case;
// the first in byte order when several do.
std::string MatchEntry(const std::string& dir, const std::string& part) {
  // FindExisting passes an empty dir for the first part of a relative path, meaning the working
  // directory.
  DIR* handle = ::opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr) return {};
  std::vector<std::string> matches;
  while (dirent* entry = ::readdir(handle)) {
    if (SameIgnoringCase(entry->d_name, part)) matches.emplace_back(entry->d_name);
  }
  ::closedir(handle);
  if (matches.empty()) return {};
  // readdir promises no order, so the smallest name is taken to make the choice repeatable:
  // "README" wins over "Readme".
  return *std::min_element(matches.begin(), matches.end());
}

// The absolute directory and last part of a host path.
std::string AbsoluteName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Resolving the directory makes "a.txt" and "./a.txt" compare equal. The last part is left out
  // because the file need not exist, which would make realpath fail.
  char* real = ::realpath(dir.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string absolute = std::string(real) + "/" + base;
  std::free(real);
  return absolute;
}

}  // namespace

std::string HostPath(std::string_view dosName) {
  // "C:\DATA\A.TXT" becomes "/DATA/A.TXT", and "c:a.txt" becomes the relative "a.txt".
  if (dosName.size() >= 2 && dosName[1] == ':' &&
      ((dosName[0] >= 'A' && dosName[0] <= 'Z') || (dosName[0] >= 'a' && dosName[0] <= 'z'))) {
    dosName.remove_prefix(2);
  }
  std::string path = Cp437TextToUtf8(dosName);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

FileName FileName::FromHostPath(std::string_view path) {
  FileName name;
  name.text_ = Utf8TextToCp437Shown(path);
  // The exact bytes are kept beside the text, since a "?" in the text could not be turned back
  // into the character it replaced.
  name.host_ = std::string(path);
  name.isHostPath_ = true;
  return name;
}

FileName& FileName::operator+=(std::string_view ascii) {
  text_ += ascii;
  // ASCII has the same bytes in CP437 and UTF-8, so one string extends both forms and keeps them
  // in step.
  if (isHostPath_) host_ += ascii;
  return *this;
}

// The view points into text_, so it must not be used after the name is changed or destroyed. A
// name ending in a separator gives an empty view.
std::string_view FileName::OwnName() const {
  std::string_view text = text_;
  std::size_t separator = text.find_last_of("/\\");
  return separator == std::string_view::npos ? text : text.substr(separator + 1);
}

bool FileName::IsUsable() const {
  // The system calls take C strings, which would end at the NUL and name a different file.
  return (isHostPath_ ? host_ : text_).find('\0') == std::string::npos;
}

std::string FindExisting(const std::string& hostPath) {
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
    // An exact name wins over a variant in other case at each level. With only "DATA/README.TXT"
    // present, "data/readme.txt" resolves first to "DATA/" and then to "DATA/README.TXT".
    if (part != "." && part != ".." && !Exists(candidate)) {
      std::string match = MatchEntry(resolved, part);
      // One unmatched part gives back the whole original path, without the parts already matched.
      if (match.empty()) return hostPath;
      candidate = resolved + match;
    }
    resolved = candidate;
    if (slash < hostPath.size()) resolved += '/';
  }
  return resolved;
}

std::string CreationHostPath(const FileName& name) {
  std::string path = name.HostPath();
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return path;
  // substr(slash) keeps the slash and the name as typed: "docs/New.txt" becomes "DOCS/New.txt"
  // when only "DOCS" exists.
  return FindExisting(path.substr(0, slash)) + path.substr(slash);
}

bool NamesDeviceOrPipe(const FileName& name) {
  struct stat st;
  if (!name.IsUsable()) return false;
  std::string path = CreationHostPath(name);
  if (::stat(path.c_str(), &st) != 0) return false;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return true;
  // "/dev/stdout" while standard output goes into a file is that file, but
  // still the name of a stream, not of a file of its own.
  return StandardStreamNamedBy(path) >= 0;
}

std::string DosCurrentDirectory() {
  std::string dir;
  std::vector<char> buffer(PATH_MAX + 1);
  if (::getcwd(buffer.data(), buffer.size()) != nullptr) dir = buffer.data();
  // Names are CP437 text; a directory name that has no CP437 form stays as
  // its bytes.
  std::string cp437;
  // A separate string receives the result because a failed conversion leaves it only partly
  // filled.
  if (Utf8TextToCp437(dir, cp437)) dir = cp437;
  if (dir.empty()) return "C:\\";
  std::replace(dir.begin(), dir.end(), '/', '\\');
  return "C:" + dir;
}

bool IdentityOf(const FileName& name, FileId& id) {
  if (!name.IsUsable()) return false;
  struct stat st;
  if (::stat(ExistingHostPath(name).c_str(), &st) != 0) return false;
  id = FileId{st.st_dev, st.st_ino};
  return true;
}

bool NamesSameFile(const FileName& a, const FileName& b) {
  FileId idA, idB;
  bool hasA = IdentityOf(a, idA);
  bool hasB = IdentityOf(b, idB);
  // Device and inode together identify a file, so hard links and symbolic links to it count as the
  // same.
  if (hasA && hasB) return idA == idB;
  if (hasA || hasB) return false;
  // With neither file found only the names can be compared, and the last part must then match in
  // letter case too.
  return AbsoluteName(CreationHostPath(a)) == AbsoluteName(CreationHostPath(b));
}

bool EraseFile(const FileName& name) {
  return name.IsUsable() && Files().Erase(ExistingHostPath(name).c_str()) == 0;
}

}  // namespace platform
