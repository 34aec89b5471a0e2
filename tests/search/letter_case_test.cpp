// The query's letter case: which bytes fold to which, and none else.
#include "search/letter_case.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace search {
namespace {

TEST(FoldCase, TakesEachLetterOfBothCasesAsItsCapitalAndLeavesEveryOtherByte) {
  // Small letter and capital in code page 437.
  const std::map<int, int> kFolded = {
      {135, 128},  // ç Ç
      {129, 154},  // ü Ü
      {130, 144},  // é É
      {132, 142},  // ä Ä
      {134, 143},  // å Å
      {145, 146},  // æ Æ
      {148, 153},  // ö Ö
      {164, 165},  // ñ Ñ
  };
  for (int code = 0; code < 256; ++code) {
    int expected = code;
    if (code >= 'a' && code <= 'z') expected = code - 'a' + 'A';
    if (auto pair = kFolded.find(code); pair != kFolded.end()) expected = pair->second;
    EXPECT_EQ(static_cast<unsigned char>(FoldCase(static_cast<char>(code))), expected) << "byte " << code;
  }
}

TEST(FoldCase, FoldsATextIntoRoomUsedAgain) {
  std::string room = "a longer text left over";
  FoldCase("Schr\x94""der, Z\x81rich \x83", room);
  EXPECT_EQ(room, "SCHR\x99""DER, Z\x9aRICH \x83");
  FoldCase("", room);
  EXPECT_EQ(room, "");
  EXPECT_EQ(FoldedCase("M\x81ller-\xe1"), "M\x9aLLER-\xe1");
}

}  // namespace
}  // namespace search
