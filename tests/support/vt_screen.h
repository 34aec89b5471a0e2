#pragma once
// A small terminal for the tests: an 80 x 25 screen that takes the bytes a
// program sent to its terminal, so that a test can read what the user was
// left with. It knows what the terminal painter sends and line ends; every
// other escape sequence or control code is kept in Unknown().
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class VtScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  VtScreen();

  void Apply(std::string_view bytes);

  // Row 1 to 25 in UTF-8, trailing blanks removed.
  std::string Row(int row) const;
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  const std::vector<std::string>& Unknown() const { return unknown_; }

 private:
  enum class State { kText, kEscape, kSequence };

  void Take(char byte);
  void Control(char byte);
  void Sequence(const std::string& sequence);
  void Put(const std::string& glyph);
  void LineFeed();
  void MoveTo(int column, int row);

  std::array<std::array<std::string, kColumns>, kRows> cells_;
  int column_ = 1;
  int row_ = 1;
  // After the last column a terminal waits with the wrap until the next
  // character, so that writing the bottom-right cell does not scroll.
  bool wrapPending_ = false;
  State state_ = State::kText;
  std::string pending_;  // an escape sequence or a UTF-8 character so far
  std::size_t utf8Length_ = 0;
  std::vector<std::string> unknown_;
};

}  // namespace testing_support
