#pragma once
// The packed marriage date: the text the report shows and the 8-character
// key "yyyymmdd" that the query compares and sorts by.
#include <string>
#include <string_view>

namespace search {

struct DecodedDate {
  std::string Text;
  std::string Key;
};

// The 4 bytes of MarriageDate.
DecodedDate DecodeDate(std::string_view marriageDate);

}  // namespace search
