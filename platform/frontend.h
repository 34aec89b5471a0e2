#pragma once
#include "platform/console.h"

namespace platform {

// A console host that also ends the session: the terminal restores its
// modes, the scripted front end prints the final screen.
class Frontend : public ConsoleHost {
 public:
  virtual void Finish(const Console& console) = 0;
  virtual bool IsScripted() const = 0;
};

}  // namespace platform
