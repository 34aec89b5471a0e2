#pragma once
// Keys as the programs see them: a CP437 byte 0-255, with Enter, Backspace
// and Esc normalised, or kKeySpecial for a function or cursor key. The front
// ends also hand out kKeyRefused for a character that CP437 lacks; the
// console rings the bell for it and never passes it on.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kKeySpecial = 0x100;
constexpr int kKeyRefused = 0x101;

// Upper case for the letters a to z only.
int UpCaseKey(int key);

// The rules both front ends share: CR, LF and CR LF are one Enter, 8 and
// 127 are Backspace, a UTF-8 sequence for a CP437 character is that byte,
// one for a character that CP437 lacks is kKeyRefused, and every other byte
// is taken as it is.
class ByteKeyDecoder {
 public:
  void Feed(std::uint8_t byte, std::vector<int>& keys);
  // No more bytes are coming (end of input, or a pause on the terminal).
  void Flush(std::vector<int>& keys);
  bool Pending() const { return !utf8_.empty(); }

 private:
  void Plain(std::uint8_t byte, std::vector<int>& keys);
  void EmitRaw(std::vector<int>& keys);

  std::string utf8_;
  std::size_t utf8Length_ = 0;
  bool afterCr_ = false;
};

// Standard input of a scripted run: every byte is a key, 27 is Esc.
class ScriptKeyDecoder {
 public:
  void Feed(std::uint8_t byte, std::vector<int>& keys) { bytes_.Feed(byte, keys); }
  void Finish(std::vector<int>& keys) { bytes_.Flush(keys); }

 private:
  ByteKeyDecoder bytes_;
};

// Raw terminal input: as scripted input, but an escape sequence (ESC [ ...
// final byte, or ESC O x) is one kKeySpecial, and ESC followed by nothing
// within the timeout is Esc.
class TermKeyDecoder {
 public:
  void Feed(std::uint8_t byte, std::vector<int>& keys);
  // The caller waited the timeout and no byte came.
  void Timeout(std::vector<int>& keys);
  // Whether bytes wait for a continuation, so that the caller reads with a
  // timeout rather than blocking.
  bool Waiting() const { return state_ != State::kGround || bytes_.Pending(); }

 private:
  enum class State { kGround, kEscape, kCsi, kSs3 };
  State state_ = State::kGround;
  ByteKeyDecoder bytes_;
};

}  // namespace platform
