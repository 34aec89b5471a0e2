/*
 * Plays a byte stream onto a grid of cells, one UTF-8 character each. Take is a state machine that
 * handles one byte at a time, so a sequence may be split between calls of Apply; it passes
 * complete pieces to Control, Sequence or Put. These share the cursor and the delayed wrap, which
 * MoveTo cancels. pending_ serves both escape sequences and UTF-8 characters.
 */
#include "tests/support/vt_screen.h"

#include <algorithm>

namespace testing_support {
namespace {

// The parameters of a CSI sequence, missing ones as 0.
std::vector<int> Numbers(std::string_view parameters) {
  // Starts with one 0, so numbers[0] exists even for empty parameters. "25;80" gives 25 and 80,
  // ";5" gives 0 and 5.
  std::vector<int> numbers{0};
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

VtScreen::VtScreen() {
  for (auto& row : cells_) row.fill(" ");
}

void VtScreen::Apply(std::string_view bytes) {
  for (char byte : bytes) Take(byte);
}

std::string VtScreen::Row(int row) const {
  std::string text;
  for (const std::string& cell : cells_[static_cast<std::size_t>(row - 1)]) text += cell;
  // On a blank row the search returns npos, and npos + 1 wraps to 0, which gives "".
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void VtScreen::Take(char byte) {
  auto value = static_cast<unsigned char>(byte);
  switch (state_) {
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kSequence;
        pending_.clear();
      } else {
        unknown_.push_back(std::string("\x1b") + byte);
        state_ = State::kText;
      }
      return;
    case State::kSequence:
      // A byte in this range ends the sequence and is its command; earlier bytes are parameters.
      if (value >= 0x40 && value <= 0x7E) {
        state_ = State::kText;
        Sequence(pending_ + byte);
      } else {
        pending_ += byte;
      }
      return;
    case State::kText:
      break;
  }
  if (utf8Length_ > 0 && (value & 0xC0) == 0x80) {
    pending_ += byte;
    if (pending_.size() == utf8Length_) {
      utf8Length_ = 0;
      Put(pending_);
    }
    return;
  }
  // Any other byte abandons an unfinished character, and is then handled on its own.
  utf8Length_ = 0;
  if (byte == '\x1b') {
    state_ = State::kEscape;
  } else if (value < 0x20 || value == 0x7F) {
    Control(byte);
  } else if (value < 0x80) {
    Put(std::string(1, byte));
  } else if (Utf8Length(value) == 1) {
    Put(std::string(1, byte));  // a stray continuation byte
  } else {
    pending_ = std::string(1, byte);
    utf8Length_ = Utf8Length(value);
  }
}

void VtScreen::Control(char byte) {
  switch (byte) {
    case '\r':
      MoveTo(1, row_);
      return;
    case '\n':
      // A line feed keeps the column; only '\r' returns to the first.
      wrapPending_ = false;
      LineFeed();
      return;
    case '\b':
      MoveTo(std::max(1, column_ - 1), row_);
      return;
    case '\a':
      return;
    default:
      unknown_.push_back(std::string(1, byte));
  }
}

void VtScreen::Sequence(const std::string& sequence) {
  char command = sequence.back();
  std::string_view parameters(sequence.data(), sequence.size() - 1);
  std::vector<int> numbers = Numbers(parameters);
  if (command == 'H' && !parameters.starts_with('?')) {
    // A missing or zero position means 1, and one beyond the screen is held at its edge.
    int row = std::max(1, numbers[0]);
    int column = numbers.size() > 1 ? std::max(1, numbers[1]) : 1;
    MoveTo(std::min(column, kColumns), std::min(row, kRows));
  } else if (command == 'J' && parameters == "2") {
    for (auto& row : cells_) row.fill(" ");
  } else if (command == 'm') {
    // Colours do not show in the text of the screen.
  } else if ((command == 'h' || command == 'l') && parameters == "?25") {
    // Nor does the cursor's visibility.
  } else {
    unknown_.push_back("\x1b[" + sequence);
  }
}

void VtScreen::Put(const std::string& glyph) {
  // The wrap left by the last column happens only now, before the new glyph is placed.
  if (wrapPending_) {
    wrapPending_ = false;
    column_ = 1;
    LineFeed();
  }
  cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = glyph;
  if (column_ == kColumns) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

void VtScreen::LineFeed() {
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // Moves the top row to the bottom, where its old text is then blanked.
  std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
  cells_.back().fill(" ");
}

void VtScreen::MoveTo(int column, int row) {
  wrapPending_ = false;
  column_ = column;
  row_ = row;
}

}  // namespace testing_support
