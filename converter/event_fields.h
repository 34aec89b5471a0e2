#pragma once
// The event of a research-data record: the kind its word names, and the
// date and place fields as the GEDCOM record writes them.
#include <string>
#include <string_view>

#include "converter/records.h"

namespace converter {

enum class EventKind { kNoEvent, kBirth, kChristening, kDeath, kBurial, kMarriage };

// The kind an event word names; when several tests succeed the last wins.
EventKind ClassifyEvent(std::string_view word);

// Largest unit first becomes smallest unit first: the comma-separated
// parts, each trimmed, in reverse order joined by ", ", cut to 40.
std::string ReversePlace(std::string_view place);

// Moves a date with leading blanks to the field's start.
void AlignEventDate(DatRecord& record);
// Reorders the place when asked to, then moves it to the field's start.
void NormaliseEventPlace(DatRecord& record, bool placesReversed);

}  // namespace converter
