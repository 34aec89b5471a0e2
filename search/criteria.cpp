/*
 * Completes typed dates to eight-character bounds and tests texts against a criterion folded
 * beforehand, so that each test folds just the text.
 */
#include "search/criteria.h"

#include "common/text.h"
#include "search/letter_case.h"

namespace search {
namespace {

// A typed "1850" gives the bounds "18500000" and "18509999"; characters past the eighth are cut.
std::string CompleteDate(std::string_view typed, std::string_view whenEmpty, char fill) {
  if (typed.empty()) return std::string(whenEmpty);
  std::string date(typed.substr(0, kDateCapacity));
  date.resize(kDateCapacity, fill);
  return date;
}

}  // namespace

std::string CompleteLowDate(std::string_view typed) { return CompleteDate(typed, "        ", '0'); }

std::string CompleteHighDate(std::string_view typed) { return CompleteDate(typed, "99999999", '9'); }

Criterion::Criterion(std::string_view typed) : folded_(FoldedCase(typed)) {}

bool Criterion::Meets(std::string_view text, std::string& scratch) const {
  if (folded_.empty()) return true;
  FoldCase(text, scratch);
  return common::ContainsText(scratch, folded_);
}

}  // namespace search
