/*
 * Checks the two decoders that turn input bytes into key codes, one for scripts and one for a
 * terminal. Both are fed byte by byte and append to the caller's list; a byte may add no key while
 * a sequence is open, or several when one breaks off. Script ends the input with Finish, whereas
 * Term closes open sequences only through Timeout.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace {

using platform::kKeyBackspace;
using platform::kKeyEnter;
using platform::kKeyEsc;
using platform::kKeySpecial;

// Finish has to come after the last byte, since it releases what is still held: for "a\xe2\x95" it
// yields 0xe2 and 0x95. The cast keeps bytes from 0x80 up from turning negative where char is
// signed.
std::vector<int> Script(const std::string& bytes) {
  platform::ScriptKeyDecoder decoder;
  std::vector<int> keys;
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), keys);
  decoder.Finish(keys);
  return keys;
}

TEST(ScriptKeys, EveryByteIsAKeyWithLineEndsAndUtf8Folded) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<int> Keys;
  };
  // An LF is swallowed only directly after a CR; with é between them, as in the last case, it is
  // an Enter again. The overlong c0 a9 would decode to 0x29, a closing parenthesis, but its bytes
  // stay separate keys.
  const Case cases[] = {
      {"letters", "aB", {'a', 'B'}},
      {"LF, CR and CR LF are one Enter each", "a\nb\rc\r\nd\n\n", {'a', 13, 'b', 13, 'c', 13, 'd', 13, 13}},
      {"CR CR is two", "\r\r", {13, 13}},
      {"backspace both ways", "\b\x7f", {kKeyBackspace, kKeyBackspace}},
      {"escape", "\x1b[A", {kKeyEsc, '[', 'A'}},
      {"UTF-8 of a CP437 letter", "\xc3\xa9", {130}},
      {"UTF-8 box drawing", "\xe2\x95\x94", {201}},
      {"UTF-8 not in CP437 is refused", "\xe2\x82\xac", {platform::kKeyRefused}},
      {"z with a dot above is refused", "\xc5\xbc", {platform::kKeyRefused}},
      {"broken sequence stays bytes", "\xc3x", {0xc3, 'x'}},
      {"lone continuation byte", "\x82", {0x82}},
      {"overlong form stays bytes", "\xc0\xa9", {0xc0, 0xa9}},
      {"sequence cut by the end of input", "a\xe2\x95", {'a', 0xe2, 0x95}},
      {"CR then UTF-8 then LF", "\r\xc3\xa9\n", {13, 130, 13}},
  };
  for (const Case& c : cases) EXPECT_EQ(Script(c.Bytes), c.Keys) << c.Name;
}

struct TermStep {
  std::string Bytes;  // fed one by one
  bool TimeoutAfter;  // then the caller's wait ran out
};

// Nothing is flushed at the end, so a sequence left open adds no keys; steps that end in a lone
// Esc or a UTF-8 lead byte need TimeoutAfter.
std::vector<int> Term(const std::vector<TermStep>& steps) {
  platform::TermKeyDecoder decoder;
  std::vector<int> keys;
  for (const TermStep& step : steps) {
    for (char c : step.Bytes) decoder.Feed(static_cast<std::uint8_t>(c), keys);
    if (step.TimeoutAfter) decoder.Timeout(keys);
  }
  return keys;
}

TEST(TermKeys, EscapeSequencesAreOneSpecialKeyAndEscAloneIs27) {
  struct Case {
    const char* Name;
    std::vector<TermStep> Steps;
    std::vector<int> Keys;
  };
  // The sequence's final byte is consumed with it: in "\x1b[15~y" the tilde ends the function key
  // and only y follows. After a timeout the decoder starts afresh, so the late y is a plain
  // letter.
  const Case cases[] = {
      {"cursor key", {{"\x1b[A", false}}, {kKeySpecial}},
      {"function key with parameters", {{"\x1b[15~y", false}}, {kKeySpecial, 'y'}},
      {"SS3 key", {{"\x1bOPn", false}}, {kKeySpecial, 'n'}},
      {"Esc alone after the timeout", {{"\x1b", true}}, {kKeyEsc}},
      {"Esc then a letter", {{"\x1bq", false}}, {kKeyEsc, 'q'}},
      {"two Escs", {{"\x1b\x1b", true}}, {kKeyEsc, kKeyEsc}},
      {"sequence cut short by the timeout", {{"\x1b[1", true}, {"y", false}}, {kKeySpecial, 'y'}},
      {"Enter and Backspace", {{"\r\x7f", false}}, {kKeyEnter, kKeyBackspace}},
      {"UTF-8 typed", {{"\xc3\xbc", false}}, {129}},
      {"UTF-8 lead byte alone after the timeout", {{"\xc3", true}}, {0xc3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Term(c.Steps), c.Keys) << c.Name;
}

TEST(TermKeys, WaitingOnlyWhileASequenceIsOpen) {
  platform::TermKeyDecoder decoder;
  std::vector<int> keys;
  EXPECT_FALSE(decoder.Waiting());
  // A lone 27 may be the Esc key or the start of a sequence, so no key is given yet. The '[' keeps
  // it open, and the final byte 'B' settles it.
  decoder.Feed(27, keys);
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed('[', keys);
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed('B', keys);
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(keys, std::vector<int>{kKeySpecial});
}

TEST(Keys, UpCaseKeyChangesOnlyLetters) {
  EXPECT_EQ(platform::UpCaseKey('g'), 'G');
  EXPECT_EQ(platform::UpCaseKey('Q'), 'Q');
  // 130 is é, which stays as it is although CP437 has É at 144.
  EXPECT_EQ(platform::UpCaseKey(130), 130);
  EXPECT_EQ(platform::UpCaseKey(kKeySpecial), kKeySpecial);
}

// A byte that cannot stand inside an escape sequence ends it as a special
// key and is then a key of its own; the final bytes '@' to '~' belong to
// the sequence.
TEST(TermKeys, AByteThatBreaksOffAnEscapeSequenceIsAKeyOfItsOwn) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<int> Keys;
  };
  // Backspace is 0x7f, one past the highest final byte '~'. In the Esc case the second Esc closes
  // the first sequence and opens another, which 'A' ends: two special keys, then y.
  const Case cases[] = {
      {"Enter", "\x1b[1\r", {kKeySpecial, kKeyEnter}},
      {"a control byte", "\x1b[2\x01x", {kKeySpecial, 1, 'x'}},
      {"Backspace", "\x1b[\x7f", {kKeySpecial, kKeyBackspace}},
      {"Esc starts the next sequence", "\x1b[1\x1b[Ay", {kKeySpecial, kKeySpecial, 'y'}},
      {"UTF-8", "\x1b[\xc3\xbc", {kKeySpecial, 129}},
      {"lowest final byte", "\x1b[@x", {kKeySpecial, 'x'}},
      {"highest final byte", "\x1b[5~x", {kKeySpecial, 'x'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Term({{c.Bytes, false}}), c.Keys) << c.Name;
}

// A UTF-8 form of a surrogate (U+D800 to U+DFFF) is no character: its
// bytes are keys as typed, as for an overlong form. Its neighbours are
// characters that code page 437 lacks.
TEST(ScriptKeys, Utf8SurrogatesAreNoCharacters) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<int> Keys;
  };
  // The four forms decode to U+D800, U+DFFF, U+D7FF and U+E000, the edges of the range on both
  // sides.
  const Case cases[] = {
      {"first surrogate", "\xed\xa0\x80", {0xed, 0xa0, 0x80}},
      {"last surrogate", "\xed\xbf\xbf", {0xed, 0xbf, 0xbf}},
      {"below them", "\xed\x9f\xbf", {platform::kKeyRefused}},
      {"above them", "\xee\x80\x80", {platform::kKeyRefused}},
  };
  for (const Case& c : cases) EXPECT_EQ(Script(c.Bytes), c.Keys) << c.Name;
}

}  // namespace
