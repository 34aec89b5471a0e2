#include "converter/event_fields.h"

#include <array>
#include <vector>

#include "common/text.h"
#include "platform/ascii_case.h"

namespace converter {
namespace {

using common::ContainsText;
using common::TrimBlanks;

constexpr std::size_t kPlaceWidth = 40;

void CutToPlaceWidth(std::string& text) {
  if (text.size() > kPlaceWidth) text.resize(kPlaceWidth);
}

}  // namespace

namespace {

// A word's letters in capitals, held in place for a word of the field's
// size: the word is looked at once for each event.
class CapitalWord {
 public:
  explicit CapitalWord(std::string_view word) {
    if (word.size() > inPlace_.size()) {
      long_ = common::UpCaseText(word);
      text_ = long_;
      return;
    }
    for (std::size_t i = 0; i < word.size(); ++i) inPlace_[i] = platform::UpCaseAscii(word[i]);
    text_ = std::string_view(inPlace_.data(), word.size());
  }
  bool operator==(std::string_view other) const { return text_ == other; }
  bool Contains(std::string_view part) const {
    for (std::size_t start = 0; start + part.size() <= text_.size(); ++start) {
      if (text_[start] == part[0] && text_.substr(start, part.size()) == part) return true;
    }
    return false;
  }

 private:
  std::array<char, 16> inPlace_{};
  std::string long_;
  std::string_view text_;
};

}  // namespace

EventKind ClassifyEvent(std::string_view word) {
  CapitalWord u(TrimBlanks(word));
  EventKind kind = EventKind::kNoEvent;
  if (u.Contains("BIRT") || u == "B" || u.Contains("BORN")) kind = EventKind::kBirth;
  if (u.Contains("CHR") || u == "C" || u.Contains("BAPT")) kind = EventKind::kChristening;
  if (u.Contains("DEAT") || u == "D" || u.Contains("DIED")) kind = EventKind::kDeath;
  if (u.Contains("BURI") || u.Contains("FUN")) kind = EventKind::kBurial;
  if (u.Contains("MARR") || u == "M" || u.Contains("DIV") || u.Contains("WED")) {
    kind = EventKind::kMarriage;
  }
  return kind;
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
  std::string_view date = TrimBlanks(record.EventDate());
  if (StartsBlank(record.EventDate()) && !date.empty()) record.SetField(DatRecord::kEventDate, date);
}

void NormaliseEventPlace(DatRecord& record, bool placesReversed) {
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
