// The header number of the individuals file.
#include <gtest/gtest.h>

#include "search/max_rin.h"

namespace search {
namespace {

TEST(CheckMaxRin, TakesTheFirstRunOfAtMostElevenDigits) {
  struct Case {
    std::string Header;
    std::optional<int> Rin;
  };
  const Case cases[] = {
      {"RIN 123 of 456", 123},
      {std::string(3, '\0') + "0042", 42},
      {std::string(90, ' ') + "77", 77},
      {"00000000000000017", 0},  // eleven zeros, then the rest is cut off
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"999999999999", std::nullopt},
      {"no digits at all", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MaxRinFromHeader(c.Header), c.Rin) << c.Header;
}

}  // namespace
}  // namespace search
