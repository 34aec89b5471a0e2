#pragma once
// The criteria as the query takes them: what their fields hold, the dates'
// completion and the test of a place or a name.
#include <cstddef>
#include <string>
#include <string_view>

namespace search {

// The characters a field of the dialogue holds.
inline constexpr std::size_t kDateCapacity = 8;
inline constexpr std::size_t kCriterionCapacity = 17;

// An empty low date takes every key; a short one is filled with zeros.
std::string CompleteLowDate(std::string_view typed);
// An empty high date takes every key; a short one is filled with nines, so
// that a year takes in the whole year.
std::string CompleteHighDate(std::string_view typed);

// A place, groom or bride criterion, its letters folded once for the whole
// scan.
class Criterion {
 public:
  explicit Criterion(std::string_view typed);
  // Whether the criterion is part of the text, letters compared without
  // regard to case (search/letter_case.h); an empty criterion takes every
  // text. scratch holds the folded text, its room used again from call to
  // call.
  bool Meets(std::string_view text, std::string& scratch) const;

 private:
  std::string folded_;
};

}  // namespace search
