#pragma once
// The packed marriage date: the text the report shows and the 8-character
// key "yyyymmdd" that the query compares and sorts by.
#include <string_view>

#include "search/bounded_text.h"
#include "search/marriage_texts.h"

namespace search {

// The 4 bytes of MarriageDate into the date's text and key.
void DecodeDate(std::string_view marriageDate, BoundedText<kMaxDateWidth>& dateText,
                BoundedText<kDateKeyWidth>& dateKey);

}  // namespace search
