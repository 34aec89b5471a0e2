#include "converter/event_fields.h"

#include <vector>

#include "common/text.h"

namespace converter {
namespace {

using common::ContainsText;
using common::TrimBlanks;

constexpr std::size_t kPlaceWidth = 40;

void CutToPlaceWidth(std::string& text) {
  if (text.size() > kPlaceWidth) text.resize(kPlaceWidth);
}

}  // namespace

EventKind ClassifyEvent(std::string_view word) {
  std::string u = common::UpCaseText(TrimBlanks(word));
  EventKind kind = EventKind::kNoEvent;
  if (ContainsText(u, "BIRT") || u == "B" || ContainsText(u, "BORN")) kind = EventKind::kBirth;
  if (ContainsText(u, "CHR") || u == "C" || ContainsText(u, "BAPT")) kind = EventKind::kChristening;
  if (ContainsText(u, "DEAT") || u == "D" || ContainsText(u, "DIED")) kind = EventKind::kDeath;
  if (ContainsText(u, "BURI") || ContainsText(u, "FUN")) kind = EventKind::kBurial;
  if (ContainsText(u, "MARR") || u == "M" || ContainsText(u, "DIV") || ContainsText(u, "WED")) {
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
  std::string place(TrimBlanks(record.EventPlace()));
  if (placesReversed && !place.empty()) {
    place = ReversePlace(place);
    if (!place.empty()) record.SetField(DatRecord::kEventPlace, place);
  }
  if (StartsBlank(record.EventPlace()) && !place.empty()) record.SetField(DatRecord::kEventPlace, place);
}

}  // namespace converter
