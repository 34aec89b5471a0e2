#pragma once
// The criteria, the scan of every marriage and the collecting of matches.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "search/state.h"

namespace search {

// An empty low date takes every key; a short one is filled with zeros.
std::string CompleteLowDate(std::string_view typed);
// An empty high date takes every key; a short one is filled with nines, so
// that a year takes in the whole year.
std::string CompleteHighDate(std::string_view typed);

// A place, groom or bride criterion, taken in upper case once for the
// whole scan.
class Criterion {
 public:
  explicit Criterion(std::string_view typed) : upper_(common::UpCaseText(typed)) {}
  // Whether the criterion is part of the text, letters a to z compared
  // without regard to case; an empty criterion takes every text. scratch
  // holds the text in upper case, its room used again from call to call.
  bool Meets(std::string_view text, std::string& scratch) const;

 private:
  std::string upper_;
};

void QueryMarriages(SearchState& state);

}  // namespace search
