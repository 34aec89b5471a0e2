#pragma once
// An exclusive advisory lock on a file of the current run, so that a second
// run started in the same directory does not share the file.
#include <string_view>

#include "platform/dos_names.h"
#include "platform/file_descriptor.h"

namespace platform {

class RunLock {
 public:
  enum class Result {
    kLocked,
    // Another run holds the lock, or the name is a symbolic link.
    kHeldElsewhere,
    // No lock can be had here for another reason; the run goes on without.
    kUnavailable,
  };

  RunLock() = default;
  ~RunLock() { Release(); }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Opens the file without truncating it and without following a link,
  // creating it when it is missing, and locks it without waiting. When the
  // name no longer names the locked file afterwards (another run erased or
  // replaced it), starts again.
  Result Acquire(const FileName& name);
  bool IsHeld() const { return held_.IsOpen(); }
  // Whether this run created the file it holds.
  bool CreatedHere() const { return held_.IsOpen() && created_; }
  // Closes the file, which gives the lock up. A file that is to go is
  // erased before, so that no other run takes over a file on its way out.
  void Release();

 private:
  FileDescriptor held_;
  bool created_ = false;
};

}  // namespace platform
