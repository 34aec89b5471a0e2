#pragma once
// The texts of one marriage as the query tests them and the report shows
// them: the spouses' names, and its date and place.
#include <cstddef>
#include <string_view>

#include "search/bounded_text.h"

namespace search {

constexpr std::size_t kPieceCapacity = 17;
constexpr std::size_t kMaxNameWidth = 39;
// Four pieces and the three ", " between them.
constexpr std::size_t kMaxPlaceWidth = 4 * kPieceCapacity + 3 * 2;
// "Bef 31 Dec 4095/4350": a qualifier, a day, a month, a year of 12 bits and
// a second year at most 255 later.
constexpr std::size_t kMaxDateWidth = 20;
constexpr std::size_t kDateKeyWidth = 8;

using JoinedName = BoundedText<kMaxNameWidth>;
using JoinedPlace = BoundedText<kMaxPlaceWidth>;

struct MarriageTexts {
  BoundedText<kMaxDateWidth> DateText;
  // "yyyymmdd"; "00000000" for a marriage without a date.
  BoundedText<kDateKeyWidth> DateKey{std::string_view("00000000")};
  JoinedPlace PlaceText;
};

}  // namespace search
