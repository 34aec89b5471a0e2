#include "converter/event_fields.h"

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "platform/ascii_case.h"

namespace converter {
namespace {

using common::TrimBlanks;

constexpr std::size_t kPlaceWidth = 40;

void CutToPlaceWidth(std::string& text) {
  if (text.size() > kPlaceWidth) text.resize(kPlaceWidth);
}

// Whether the letters of pattern, which holds capitals only, stand in text
// from position at on, in either letter case.
bool LettersAt(std::string_view text, std::size_t at, std::string_view pattern) {
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (platform::UpCaseAscii(text[at + i]) != pattern[i]) return false;
  }
  return true;
}

// The kinds whose word parts begin at position at.
void FindEventPartsAt(std::string_view word, std::size_t at, EventKind& kind) {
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

}  // namespace

EventKind ClassifyEvent(std::string_view word) {
  std::string_view trimmed = TrimBlanks(word);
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
