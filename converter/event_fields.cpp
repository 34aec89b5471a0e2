#include "converter/event_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

#include "common/text.h"
#include "platform/ascii_case.h"
#include "platform/blanks.h"

namespace converter {
namespace {

using common::TrimBlanks;

constexpr std::size_t kPlaceWidth = 40;

void CutToPlaceWidth(std::string& text) {
  if (text.size() > kPlaceWidth) text.resize(kPlaceWidth);
}

// Whether the letters of pattern, which holds capitals only, stand in text
// from position at on, in either letter case.
constexpr bool LettersAt(std::string_view text, std::size_t at, std::string_view pattern) {
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (platform::UpCaseAscii(text[at + i]) != pattern[i]) return false;
  }
  return true;
}

// The kinds whose word parts begin at position at.
constexpr void FindEventPartsAt(std::string_view word, std::size_t at, EventKind& kind) {
  auto found = [&kind](EventKind named) { kind = std::max(kind, named); };
  auto partAt = [&](std::string_view pattern) { return LettersAt(word, at, pattern); };
  switch (platform::UpCaseAscii(word[at])) {
    case 'B':
      if (partAt("BIRT") || partAt("BORN")) found(EventKind::kBirth);
      if (partAt("BAPT")) found(EventKind::kChristening);
      if (partAt("BURI")) found(EventKind::kBurial);
      break;
    case 'C':
      if (partAt("CHR")) found(EventKind::kChristening);
      break;
    case 'D':
      if (partAt("DEAT") || partAt("DIED")) found(EventKind::kDeath);
      if (partAt("DIV")) found(EventKind::kMarriage);
      break;
    case 'F':
      if (partAt("FUN")) found(EventKind::kBurial);
      break;
    case 'M':
      if (partAt("MARR")) found(EventKind::kMarriage);
      break;
    case 'W':
      if (partAt("WED")) found(EventKind::kMarriage);
      break;
    default:
      break;
  }
}

// The tests run in the order of the kinds, so that the last one to succeed
// gives the largest kind found; one pass over the word finds every part that
// a test looks for, in place of a search of the whole word for each.
static_assert(EventKind::kNoEvent < EventKind::kBirth && EventKind::kBirth < EventKind::kChristening &&
              EventKind::kChristening < EventKind::kDeath && EventKind::kDeath < EventKind::kBurial &&
              EventKind::kBurial < EventKind::kMarriage);

// The kind of a word without blanks around it.
constexpr EventKind KindOfTrimmedWord(std::string_view trimmed) {
  if (trimmed.size() == 1) {
    switch (platform::UpCaseAscii(trimmed[0])) {
      case 'B':
        return EventKind::kBirth;
      case 'C':
        return EventKind::kChristening;
      case 'D':
        return EventKind::kDeath;
      case 'M':
        return EventKind::kMarriage;
      default:
        return EventKind::kNoEvent;
    }
  }
  EventKind kind = EventKind::kNoEvent;
  for (std::size_t at = 0; at < trimmed.size(); ++at) FindEventPartsAt(trimmed, at, kind);
  return kind;
}

// The bytes of a word of two to seven characters in one number, in their
// order in memory, with the word's length in the eighth byte.
constexpr std::size_t kLongestKeyedWord = 7;
constexpr std::uint64_t WordBytes(std::string_view word) {
  std::array<char, 8> bytes{};
  std::size_t count = word.size();
  if (std::is_constant_evaluated()) {
    std::ranges::copy(word, bytes.begin());
  } else if (count >= 4) {
    // Two pieces of four that may overlap: no loop and no call.
    std::memcpy(bytes.data(), word.data(), 4);
    std::memcpy(bytes.data() + count - 4, word.data() + count - 4, 4);
  } else {
    bytes[0] = word[0];
    bytes[1] = word[1];
    bytes[count - 1] = word[count - 1];
  }
  bytes[7] = static_cast<char>(count);
  return std::bit_cast<std::uint64_t>(bytes);
}

// Each of the eight bytes that is a to z made A to Z, as UpCaseAscii does,
// the others left as they are.
constexpr std::uint64_t UpCaseBytes(std::uint64_t bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t low7Bits = bytes & ~kHighBits;
  std::uint64_t fromA = low7Bits + 0x1F1F1F1F1F1F1F1Fu;  // high bit set from 'a' (0x61) on
  std::uint64_t pastZ = low7Bits + 0x0505050505050505u;  // high bit set after 'z' (0x7A)
  std::uint64_t smallLetters = fromA & ~pastZ & ~bytes & kHighBits;
  return bytes - (smallLetters >> 2);
}

// A word of two to seven characters as one number that tells it from every
// other word but for letter case, on which its kind does not depend.
constexpr std::uint64_t WordKey(std::string_view word) { return UpCaseBytes(WordBytes(word)); }

// The words that most records hold, the commonest first, with the kinds
// the tests find in them worked out when compiling: such a word is told by
// its key instead of a test at each of its positions.
struct KnownWord {
  std::uint64_t Key;
  EventKind Kind;
};
constexpr std::string_view kCommonWords[] = {"BIRTH", "MARR", "DEATH", "CHR", "CENSUS", "BURIAL", "DIVORCE",
                                             "BORN", "DIED", "BURIED", "MARRIED", "BAPT", "WEDDING", "FUNERAL"};
constexpr auto kKnownWords = [] {
  std::array<KnownWord, std::size(kCommonWords)> known{};
  for (std::size_t i = 0; i < known.size(); ++i) {
    known[i] = {WordKey(kCommonWords[i]), KindOfTrimmedWord(kCommonWords[i])};
  }
  return known;
}();
static_assert(std::ranges::all_of(kCommonWords, [](std::string_view word) {
  return word.size() >= 2 && word.size() <= kLongestKeyedWord;
}));

}  // namespace

EventKind ClassifyEvent(std::string_view word) {
  // Trimmed in place: an event field is classified for each record.
  word = word.substr(0, platform::LengthWithoutTrailingBlanks(word));
  std::size_t first = 0;
  while (first < word.size() && word[first] == ' ') ++first;
  std::string_view trimmed = word.substr(first);
  if (trimmed.size() >= 2 && trimmed.size() <= kLongestKeyedWord) {
    std::uint64_t key = WordKey(trimmed);
    for (const KnownWord& known : kKnownWords) {
      if (known.Key == key) return known.Kind;
    }
  }
  return KindOfTrimmedWord(trimmed);
}

std::string ReversePlace(std::string_view place) {
  std::vector<std::string> parts(1);
  for (char ch : place) {
    if (ch == ',') {
      parts.emplace_back();
    } else {
      parts.back() += ch;
    }
  }
  std::string reversed;
  for (std::size_t i = parts.size(); i-- > 0;) {
    if (i + 1 < parts.size() && !reversed.empty()) reversed += ", ";
    CutToPlaceWidth(reversed);
    reversed += TrimBlanks(parts[i]);
    CutToPlaceWidth(reversed);
  }
  return reversed;
}

void AlignEventDate(DatRecord& record) {
  if (!StartsBlank(record.EventDate())) return;
  std::string_view date = TrimBlanks(record.EventDate());
  if (StartsBlank(record.EventDate()) && !date.empty()) record.SetField(DatRecord::kEventDate, date);
}

void NormaliseEventPlace(DatRecord& record, bool placesReversed) {
  // Most places are neither reordered nor moved: they need no trimming.
  if (!placesReversed && !StartsBlank(record.EventPlace())) return;
  std::string_view place = TrimBlanks(record.EventPlace());
  std::string reversed;
  if (placesReversed && !place.empty()) {
    reversed = ReversePlace(place);
    place = reversed;
    if (!place.empty()) record.SetField(DatRecord::kEventPlace, place);
  }
  // The place may be a view of the field itself, which SetField allows.
  if (StartsBlank(record.EventPlace()) && !place.empty()) record.SetField(DatRecord::kEventPlace, place);
}

}  // namespace converter
