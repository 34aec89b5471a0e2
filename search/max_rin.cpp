/*
 * Takes the highest RIN from the header record of INDIV2.DAT and stops the program when the file
 * can't be opened or the header yields no usable number. CheckMaxRin drops the number itself: what
 * counts is that one could be read.
 */
#include "search/max_rin.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/colours.h"
#include "platform/errors.h"
#include "search/locate.h"

namespace search {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eleven digits reach at most 99999999999, so the 64-bit sum can't overflow before it is held
// against the 32-bit limit. Later digits of a longer run are ignored: 000000000012 gives 1.
constexpr std::size_t kMaxRinDigits = 11;

}  // namespace

std::optional<int> MaxRinFromHeader(std::string_view header) {
  auto first = std::find_if(header.begin(), header.end(), IsDigit);
  if (first == header.end()) return std::nullopt;
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (auto it = first; it != header.end() && IsDigit(*it) && digits < kMaxRinDigits; ++it, ++digits) {
    value = value * 10 + (*it - '0');
  }
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<int>(value);
}

void CheckMaxRin(SearchState& state) {
  platform::RecordFile indiv(kIndivRecordSize);
  platform::FileName name = DatabaseFile(state.DataPath, "INDIV2.DAT");
  if (indiv.TryOpen(name) != 0) {
    state.Screen.TextColor(common::kOrdinaryText);
    const char* message = "Cannot open INDIV2.DAT file";
    state.Screen.WriteLnAlone(message);
    throw platform::ProgramStop{0, message};
  }
  IndivRecord header{indiv.RecordAt(0)};
  if (!MaxRinFromHeader(header.Bytes)) {
    const char* message = "Error in reading maximum RIN";
    state.Screen.WriteLnAlone(message);
    throw platform::ProgramStop{0, message};
  }
}

}  // namespace search
