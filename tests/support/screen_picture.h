#pragma once
// The console's cells as text, for comparing with a literal picture: CP437
// frame characters as Unicode, trailing blanks removed.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"

namespace testing_support {

inline std::vector<std::string> Picture(const platform::Console& console, int firstRow = 1,
                                        int lastRow = platform::Console::kRows) {
  std::vector<std::string> rows;
  for (int row = firstRow; row <= lastRow; ++row) {
    std::string text;
    int last = platform::Console::kColumns;
    while (last > 0 && console.CellAt(last, row).Ch == ' ') --last;
    for (int column = 1; column <= last; ++column) {
      platform::AppendUtf8(text, platform::Cp437ToUnicode(console.CellAt(column, row).Ch));
    }
    rows.push_back(text);
  }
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
