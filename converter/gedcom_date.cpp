#include "converter/gedcom_date.h"

#include <array>
#include <compare>
#include <initializer_list>
#include <optional>
#include <span>

#include "platform/ascii_case.h"

namespace converter {
namespace {

using WordSpan = std::span<const std::string_view>;

// The words of a date text, held in place: a date's conversion allocates
// nothing for them. Words beyond the room are joined to the last one,
// blanks and all, which no date word holds.
class Words {
 public:
  static constexpr std::size_t kRoom = 16;

  void Add(std::string_view word) {
    if (count_ < kRoom) {
      words_[count_++] = word;
      return;
    }
    const char* start = words_[kRoom - 1].data();
    words_[kRoom - 1] = std::string_view(start, static_cast<std::size_t>(word.data() + word.size() - start));
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  const std::string_view* data() const { return words_.data(); }
  const std::string_view* begin() const { return words_.data(); }
  const std::string_view* end() const { return words_.data() + count_; }
  const std::string_view& operator[](std::size_t at) const { return words_[at]; }

 private:
  std::array<std::string_view, kRoom> words_{};
  std::size_t count_ = 0;
};

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsControlByte(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return !text.empty();
}

int NumberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Whether word is pattern, which holds capitals, in any letter case.
bool SameLetters(std::string_view word, std::string_view pattern) {
  if (word.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (platform::UpCaseAscii(word[i]) != pattern[i]) return false;
  }
  return true;
}

bool IsAnyOf(std::string_view word, std::initializer_list<std::string_view> patterns) {
  for (std::string_view pattern : patterns) {
    if (SameLetters(word, pattern)) return true;
  }
  return false;
}

std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A control byte, a CR LF among them, would break the GEDCOM line: it
// counts as a blank.
std::string WithoutControlBytes(std::string_view text) {
  std::string cleaned(text);
  for (char& c : cleaned) {
    if (IsControlByte(c)) c = ' ';
  }
  return std::string(Trimmed(cleaned));
}

// The words between blanks. A full stop after a letter also ends a word
// when a digit follows it, as in "ca.1760".
Words SplitWords(std::string_view text) {
  Words words;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      if (start != std::string_view::npos) words.Add(text.substr(start, i - start));
      start = std::string_view::npos;
      continue;
    }
    if (start == std::string_view::npos) start = i;
    if (text[i] == '.' && i > start && IsAsciiLetter(text[i - 1]) && i + 1 < text.size() && IsDigit(text[i + 1])) {
      words.Add(text.substr(start, i + 1 - start));
      start = std::string_view::npos;
    }
  }
  return words;
}

struct CalendarDay {
  int Year, Month, Day;
  auto operator<=>(const CalendarDay&) const = default;
};

// A date of the grammar in capitals, and the first and last day it can
// mean, by which a range's two ends are put in order.
struct Date {
  std::string Text;
  CalendarDay Earliest, Latest;
};

struct Year {
  int First;
  // The later year of a dual year, else the year itself.
  int Last;
};

// A year of 3 or 4 digits from 1 on, or the dual year of the turn from old
// to new style: such a year and the next one's last two digits, "1747/48".
std::optional<Year> ParseYear(std::string_view word) {
  if (word.size() < 3) return std::nullopt;
  std::size_t slash = word.find('/');
  std::string_view number = word.substr(0, slash);
  if (number.size() < 3 || number.size() > 4 || !AllDigits(number) || NumberOf(number) == 0) return std::nullopt;
  int year = NumberOf(number);
  if (slash == std::string_view::npos) return Year{year, year};
  std::string_view next = word.substr(slash + 1);
  if (next.size() != 2 || !AllDigits(next) || NumberOf(next) != (year + 1) % 100) return std::nullopt;
  return Year{year, year + 1};
}

std::optional<int> ParseMonth(std::string_view word) {
  if (word.size() != 3) return std::nullopt;
  // Upper-cased once, not once for every month it is held against.
  const std::array<char, 3> capitals = {platform::UpCaseAscii(word[0]), platform::UpCaseAscii(word[1]),
                                        platform::UpCaseAscii(word[2])};
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    std::string_view month = kMonths[i];
    if (month[0] == capitals[0] && month[1] == capitals[1] && month[2] == capitals[2]) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

struct DaySpan {
  CalendarDay Earliest, Latest;
};

// The days that a year alone, a year before Christ, a month and year, or a
// day, month and year of the Gregorian calendar can mean; none for any
// other words.
std::optional<DaySpan> DaysOf(WordSpan words) {
  if (words.empty() || words.size() > 3) return std::nullopt;
  if (words.size() == 2 && SameLetters(words[1], "B.C.")) {
    if (words[0].find('/') != std::string_view::npos) return std::nullopt;
    std::optional<Year> year = ParseYear(words[0]);
    if (!year) return std::nullopt;
    return DaySpan{{-year->First, 1, 1}, {-year->First, 12, 31}};
  }
  std::optional<Year> year = ParseYear(words.back());
  if (!year) return std::nullopt;
  if (words.size() == 1) return DaySpan{{year->First, 1, 1}, {year->Last, 12, 31}};
  std::optional<int> month = ParseMonth(words[words.size() - 2]);
  if (!month) return std::nullopt;
  if (words.size() == 2) return DaySpan{{year->First, *month, 1}, {year->Last, *month, 31}};
  std::string_view dayText = words[0];
  if (dayText.size() > 2 || !AllDigits(dayText)) return std::nullopt;
  int day = NumberOf(dayText);
  // The day of a dual year falls in its later year, as January to March did.
  if (day == 0 || day > DaysInMonth(year->Last, *month)) return std::nullopt;
  return DaySpan{{year->First, *month, day}, {year->Last, *month, day}};
}

std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = platform::UpCaseAscii(c);
  return capitals;
}

// Such a date in capitals, its words joined by single blanks.
std::optional<Date> ParseDate(WordSpan words) {
  std::optional<DaySpan> days = DaysOf(words);
  if (!days) return std::nullopt;
  std::string text;
  for (std::string_view word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return Date{Capitals(text), days->Earliest, days->Latest};
}

std::optional<std::string> DateText(WordSpan words) {
  std::optional<Date> date = ParseDate(words);
  if (!date) return std::nullopt;
  return date->Text;
}

// keyword DATE, or keyword DATE joint DATE; an empty joint for none.
std::optional<std::string> KeywordForm(WordSpan words, std::string_view keyword, std::string_view joint) {
  if (words.empty() || !SameLetters(words[0], keyword)) return std::nullopt;
  WordSpan rest = words.subspan(1);
  std::size_t at = 0;
  while (at < rest.size() && !SameLetters(rest[at], joint)) ++at;
  std::optional<std::string> first = DateText(rest.first(at));
  if (!first) return std::nullopt;
  if (at == rest.size()) return Joined({keyword, *first});
  std::optional<std::string> second = DateText(rest.subspan(at + 1));
  if (!second) return std::nullopt;
  return Joined({keyword, *first, joint, *second});
}

// The date values of the grammar but the interpreted date and the phrase.
std::optional<std::string> GrammarDateValue(const Words& words) {
  if (words.empty()) return std::nullopt;
  for (std::string_view keyword : {"ABT", "CAL", "EST", "BEF", "AFT", "TO"}) {
    if (SameLetters(words[0], keyword)) return KeywordForm(words, keyword, "");
  }
  if (SameLetters(words[0], "BET")) {
    std::optional<std::string> range = KeywordForm(words, "BET", "AND");
    // BET takes its AND.
    if (range && range->find(" AND ") != std::string::npos) return range;
    return std::nullopt;
  }
  if (SameLetters(words[0], "FROM")) return KeywordForm(words, "FROM", "TO");
  return DateText(words);
}

// The text of a phrase, "@" doubled as a GEDCOM line has it, parentheses
// made brackets so that only the phrase's own are left.
std::string PhraseText(std::string_view text) {
  std::string phrase;
  for (char c : text) {
    if (c == '(') {
      phrase += '[';
    } else if (c == ')') {
      phrase += ']';
    } else {
      phrase += c;
      if (c == '@') phrase += '@';
    }
  }
  return phrase;
}

std::string Phrase(std::string_view text) { return "(" + PhraseText(text) + ")"; }

bool IsPhrase(std::string_view text) { return text.size() >= 2 && text.front() == '(' && text.back() == ')'; }

bool EndsInPhrase(std::string_view text) { return text.back() == ')' && text.find('(') != std::string_view::npos; }

// INT DATE (phrase): a date interpreted from the phrase.
std::optional<std::string> InterpretedDate(std::string_view text, const Words& words) {
  if (words.empty() || !SameLetters(words[0], "INT") || !EndsInPhrase(text)) return std::nullopt;
  std::size_t open = text.find('(');
  std::optional<std::string> date = DateText(SplitWords(text.substr(3, open - 3)));
  if (!date) return std::nullopt;
  return Joined({"INT", *date, Phrase(text.substr(open + 1, text.size() - open - 2))});
}

// A date value of the grammar in any letter case, its words in capitals
// and single blanks.
std::optional<std::string> GrammarForm(std::string_view text) {
  if (IsPhrase(text)) return Phrase(text.substr(1, text.size() - 2));
  Words words = SplitWords(text);
  if (std::optional<std::string> interpreted = InterpretedDate(text, words)) return interpreted;
  return GrammarDateValue(words);
}

DateChange KeptChange(std::string_view original, std::string_view kept) {
  if (original == kept) return DateChange::kNone;
  if (original.size() != kept.size()) return DateChange::kRespelled;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (platform::UpCaseAscii(original[i]) != platform::UpCaseAscii(kept[i])) return DateChange::kRespelled;
  }
  return DateChange::kCapitals;
}

bool IsAboutWord(std::string_view word) { return IsAnyOf(word, {"ABT", "ABT.", "CA", "CA.", "C", "C.", "CIRCA", "ABOUT"}); }

// An approximation word that is no keyword before a date: "ca. 1760".
std::optional<std::string> Approximation(const Words& words) {
  if (words.size() < 2) return std::nullopt;
  std::string_view keyword = IsAboutWord(words[0])                     ? "ABT"
                             : IsAnyOf(words[0], {"BEF.", "BEFORE"}) ? "BEF"
                             : IsAnyOf(words[0], {"AFT.", "AFTER"})  ? "AFT"
                             : SameLetters(words[0], "EST.")         ? "EST"
                             : SameLetters(words[0], "CAL.")         ? "CAL"
                                                                     : "";
  if (keyword.empty()) return std::nullopt;
  std::optional<std::string> date = DateText(WordSpan(words).subspan(1));
  if (!date) return std::nullopt;
  return Joined({keyword, *date});
}

struct HyphenRange {
  std::string Text;
  bool ApproximationDropped;
};

// Two dates joined by one hyphen, the first perhaps after an approximation
// word, the second not wholly before the first.
std::optional<HyphenRange> RangeOfHyphen(std::string_view text) {
  std::size_t hyphen = text.find('-');
  if (hyphen == std::string_view::npos || text.find('-', hyphen + 1) != std::string_view::npos) return std::nullopt;
  Words first = SplitWords(text.substr(0, hyphen));
  bool dropped = first.size() > 1 && IsAboutWord(first[0]);
  std::optional<Date> from = ParseDate(WordSpan(first).subspan(dropped ? 1 : 0));
  std::optional<Date> to = ParseDate(SplitWords(text.substr(hyphen + 1)));
  if (!from || !to || to->Latest < from->Earliest) return std::nullopt;
  return HyphenRange{Joined({"BET", from->Text, "AND", to->Text}), dropped};
}

// Most dates are a date of the grammar alone, in single blanks, which only
// their letters' case keeps from being written as they stand: they are
// told without the search through the other forms.
bool IsPlainDate(std::string_view text) {
  std::array<std::string_view, 3> words;
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    std::size_t blank = text.find(' ', start);
    std::string_view word = text.substr(start, blank - start);
    if (word.empty() || count == words.size()) return false;
    words[count++] = word;
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return DaysOf(WordSpan(words.data(), count)).has_value();
}

}  // namespace

GedcomDate ToGedcomDate(std::string_view text) {
  if (IsPlainDate(text)) {
    std::string capitals = Capitals(text);
    DateChange change = capitals == text ? DateChange::kNone : DateChange::kCapitals;
    return {std::move(capitals), change};
  }
  std::string cleaned = WithoutControlBytes(text);
  if (cleaned.empty()) return {"", DateChange::kPhrase};
  if (std::optional<std::string> kept = GrammarForm(cleaned)) return {*kept, KeptChange(text, *kept)};
  if (std::optional<std::string> approximated = Approximation(SplitWords(cleaned))) {
    return {*approximated, DateChange::kApproximation};
  }
  if (std::optional<HyphenRange> range = RangeOfHyphen(cleaned)) {
    return {range->Text, range->ApproximationDropped ? DateChange::kRangeApproximationDropped : DateChange::kRange};
  }
  return {Phrase(cleaned), DateChange::kPhrase};
}

bool IsGedcomDateText(std::string_view text) { return IsPlainDate(text) || IsGedcomDate(ToGedcomDate(text).Change); }

}  // namespace converter
