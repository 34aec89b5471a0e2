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

// Whether the criterion, in upper case, is part of the text in upper case;
// an empty criterion takes every text. scratch holds the upper-case text.
bool MeetsCriterion(std::string_view upperCriterion, std::string_view text, std::string& scratch);
inline bool MeetsCriterion(std::string_view criterion, std::string_view text) {
  std::string scratch;
  return MeetsCriterion(common::UpCaseText(criterion), text, scratch);
}

void QueryMarriages(SearchState& state);

}  // namespace search
