/*
 * Turns raw input bytes into key codes appended to the caller's vector. TermKeyDecoder takes out
 * escape sequences with a small state machine and passes the other bytes to its ByteKeyDecoder,
 * which gathers UTF-8 sequences and folds line ends. Both hold unfinished input between calls, so
 * a pause or the end of input has to be reported through Timeout or Flush.
 */
#include "platform/keys.h"

#include "platform/ascii_case.h"
#include "platform/cp437.h"

namespace platform {

int UpCaseKey(int key) {
  // Keys past 127 are no letters, nor is a special key.
  return key >= 0 && key < 128 ? UpCaseAscii(static_cast<char>(key)) : key;
}

void ByteKeyDecoder::Feed(std::uint8_t byte, std::vector<int>& keys) {
  if (!utf8_.empty()) {
    // Any byte but a continuation breaks the sequence: the held bytes go out singly, then this one
    // is handled afresh below.
    if ((byte & 0xC0) == 0x80) {
      utf8_ += static_cast<char>(byte);
      if (utf8_.size() == utf8Length_) {
        long cp = DecodeUtf8(utf8_);
        if (cp < 0) {
          EmitRaw(keys);
        } else {
          // For example, C3 A9 decodes to U+00E9 and gives key 130.
          int code = UnicodeToCp437(static_cast<char32_t>(cp));
          keys.push_back(code < 0 ? kKeyRefused : code);
          utf8_.clear();
        }
      }
      return;
    }
    EmitRaw(keys);
  }
  if (byte >= 0x80) {
    std::size_t length = Utf8LengthOf(byte);
    if (length > 0) {
      // Otherwise CR, an accented letter and LF would lose the second Enter.
      afterCr_ = false;
      utf8_ = static_cast<char>(byte);
      utf8Length_ = length;
      return;
    }
  }
  Plain(byte, keys);
}

void ByteKeyDecoder::Flush(std::vector<int>& keys) {
  if (!utf8_.empty()) EmitRaw(keys);
}

void ByteKeyDecoder::Plain(std::uint8_t byte, std::vector<int>& keys) {
  // The flag reaches one byte only: CR LF gives one Enter, LF LF two.
  bool wasCr = afterCr_;
  afterCr_ = byte == 13;
  switch (byte) {
    case 13:
      keys.push_back(kKeyEnter);
      return;
    case 10:
      if (!wasCr) keys.push_back(kKeyEnter);
      return;
    case 8:
    case 127:
      keys.push_back(kKeyBackspace);
      return;
    default:
      keys.push_back(byte);
  }
}

void ByteKeyDecoder::EmitRaw(std::vector<int>& keys) {
  for (char c : utf8_) keys.push_back(static_cast<std::uint8_t>(c));
  utf8_.clear();
}

void TermKeyDecoder::Feed(std::uint8_t byte, std::vector<int>& keys) {
  switch (state_) {
    case State::kGround:
      if (byte == 27) {
        bytes_.Flush(keys);
        state_ = State::kEscape;
      } else {
        bytes_.Feed(byte, keys);
      }
      return;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kCsi;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else {
        keys.push_back(kKeyEsc);
        state_ = State::kGround;
        // ESC ESC thus gives one Esc and leaves the second waiting.
        Feed(byte, keys);
      }
      return;
    case State::kCsi:
      if (byte >= 0x20 && byte <= 0x3F) return;  // parameters and intermediates
      keys.push_back(kKeySpecial);
      state_ = State::kGround;
      // A final byte, 0x40 to 0x7E, is swallowed; an ESC here starts a new sequence.
      if (byte < 0x40 || byte > 0x7E) Feed(byte, keys);  // a broken sequence ends here
      return;
    case State::kSs3:
      keys.push_back(kKeySpecial);
      state_ = State::kGround;
      return;
  }
}

void TermKeyDecoder::Timeout(std::vector<int>& keys) {
  switch (state_) {
    case State::kGround:
      break;
    case State::kEscape:
      keys.push_back(kKeyEsc);
      break;
    case State::kCsi:
    case State::kSs3:
      keys.push_back(kKeySpecial);
      break;
  }
  state_ = State::kGround;
  bytes_.Flush(keys);
}

}  // namespace platform
