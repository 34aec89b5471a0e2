#pragma once
// The console's rows as the scripted run shows them, for comparing with a
// literal picture: CP437 as Unicode, trailing blanks removed.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/script_frontend.h"

namespace testing_support {

inline std::vector<std::string> Picture(const platform::Console& console, int firstRow = 1,
                                        int lastRow = platform::Console::kRows) {
  std::vector<std::string> rows;
  for (int row = firstRow; row <= lastRow; ++row) rows.push_back(platform::ScreenRowText(console, row));
  return rows;
}

// Each byte of the text as one key.
inline std::vector<int> Keys(const std::string& text) {
  std::vector<int> keys;
  for (char c : text) keys.push_back(static_cast<std::uint8_t>(c));
  return keys;
}

// A host that hands out prepared keys and counts bells.
class FakeHost : public platform::ConsoleHost {
 public:
  explicit FakeHost(std::vector<int> keys) : keys_(std::move(keys)) {}
  int ReadKey(const platform::Console&) override {
    if (next_ >= keys_.size()) throw std::out_of_range("no more keys");
    return keys_[next_++];
  }
  void Bell() override { ++Bells; }
  void ScreenChanged(const platform::Console&) override {}
  int Bells = 0;

 private:
  std::vector<int> keys_;
  std::size_t next_ = 0;
};

}  // namespace testing_support
