// Marriage dates, from the bytes of the records.
#include <gtest/gtest.h>

#include "search/marriage_date.h"
#include "tools/paf_database.h"

namespace search {
namespace {

std::string Hex(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text += static_cast<char>(b);
  return text;
}

TEST(DecodeDate, GivesTheTextAndTheKey) {
  struct Case {
    std::string Bytes, Text, Key;
  };
  const Case cases[] = {
      {Hex({0x73, 0xA3, 0x32, 0x00}), "12 Jun 1850", "18500612"},
      {Hex({0x73, 0xA3, 0x15, 0x00}), "Abt  5 Jun 1850", "18500605"},
      {Hex({0x73, 0xA0, 0x00, 0x00}), "Bef 1850", "18500000"},
      {Hex({0x76, 0xC0, 0x83, 0x00}), "Aft Jan 1900", "19000100"},
      {Hex({0x6D, 0x61, 0x0E, 0x01}), " 3 Feb 1750/1751", "17500203"},
      {Hex({0x3E, 0x76, 0x7E, 0x00}), "31 Dec  999", " 9991231"},
      {Hex({0x00, 0x00, 0x00, 0x00}), "", "00000000"},
      {Hex({0x00, 0x00, 0x02, 0x00}), "", "00000000"},
      // Only a month, a day without a month, a qualifier on nothing.
      {tools::PackDate(0, 6), "Jun", "00000600"},
      {tools::PackDate(1850, 0, 5), " 5 1850", "18500005"},
      {tools::PackDate(0, 0, 0, tools::kAfter), "", "00000000"},
      {tools::PackDate(0, 0, 0, tools::kExact, 7), "", "00000000"},
      // A second year without a year is the offset alone.
      {tools::PackDate(0, 6, 0, tools::kExact, 1), "Jun/   1", "00000600"},
      {tools::PackDate(4095, 12, 31, tools::kBefore, 255), "Bef 31 Dec 4095/4350", "40951231"},
      {tools::PackDate(12, 0, 0), "  12", "  120000"},
      // Months past December show their number where the name would stand.
      {tools::PackDate(1850, 13, 2), " 2 13 1850", "18501302"},
      {tools::PackDate(1850, 31), "31 1850", "18503100"},
  };
  for (const Case& c : cases) {
    BoundedText<kMaxDateWidth> text(std::string_view("left over"));
    BoundedText<kDateKeyWidth> key(std::string_view("left ove"));
    DecodeDate(c.Bytes, text, key);
    EXPECT_EQ(text.View(), c.Text) << c.Key;
    EXPECT_EQ(key.View(), c.Key) << c.Text;
  }
}

}  // namespace
}  // namespace search
