#pragma once
// Scripted front end: keys from standard input, nothing drawn while the
// program runs, the final screen on standard output at the end.
#include <deque>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/keys.h"

namespace platform {

// One row of the screen as UTF-8, its trailing blanks (codes 32 and 0)
// removed.
std::string ScreenRowText(const Console& console, int row);
// The screen as text: its 25 rows, each ended by LF.
std::string ScreenText(const Console& console);

class ScriptFrontend : public Frontend {
 public:
  explicit ScriptFrontend(int inputFd = 0, int outputFd = 1) : inputFd_(inputFd), outputFd_(outputFd) {}

  int ReadKey(const Console& console) override;
  void Bell() override {}
  void ScreenChanged(const Console& console) override;
  void Finish(const Console& console) override;
  bool IsScripted() const override { return true; }

 private:
  bool ReadMore();

  int inputFd_;
  int outputFd_;
  ScriptKeyDecoder decoder_;
  std::deque<int> keys_;
  bool endOfInput_ = false;
  std::vector<char> buffer_ = std::vector<char>(4096);
};

}  // namespace platform
