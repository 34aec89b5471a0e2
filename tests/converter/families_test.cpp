#include <gtest/gtest.h>

#include "common/text.h"
#include "converter/families.h"
#include "tools/research_data.h"

namespace {

using converter::Parent;

struct CutCase {
  std::string Relations;
  std::string Father, Mother, Spouse;  // "-" when that relative is absent
};

// The name texts cut for each relative, as the name parser receives them
// (it trims them itself). A record without a spouse code is taken as a
// marriage record, whose spouse comes from the text alone.
TEST(FamilyLinking, EachRelativesNameStopsAtTheNextCode) {
  const CutCase cases[] = {
      {"F-Thomas Clark M-Ann Wood", "Thomas Clark", "Ann Wood", "Thomas Clark M-Ann Wood"},
      {"M-Ann Wood F-Thomas Clark", "Thomas Clark", "Ann Wood", "Ann Wood F-Thomas Clark"},
      {"son of F-John Smith M-Ann Wood", "John Smith", "Ann Wood", "John Smith M-Ann Wood"},
      {"W-Mary Clark F-John Smith", "John Smith", "-", "Mary Clark"},
      {"F-Tom Hill M-Ann Wood W-Mary Clark", "Tom Hill", "Ann Wood", "Mary Clark"},
      {"F-Thomas Clark W-Ann Wood", "Thomas Clark", "-", "Ann Wood"},
      {"  F-John Smith", "John Smith", "-", "John Smith"},
      {"WD-Ann Lee H-Bob Lee", "-", "-", "Ann Lee H-Bob Lee"},  // only the deciding spouse code ends a name
      {"h-bob lee m-eve", "-", "eve", "bob lee"},
      {"Wolff-Smith", "Smith", "-", "Smith"},  // a code inside a word is a code
      {std::string(49, 'x') + "F-", "", "-", ""},
      {"Clark-Wife", "-", "-", "Clark"},
      {"W-Wife", "-", "-", ""},
      {"Clark W-Wife", "-", "-", "Clark"},
      {"  Clark-Husband", "-", "-", "Clark"},
      {"Wife", "-", "-", ""},
      {"John Smith", "-", "-", "John Smith"},
      {"", "-", "-", ""},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE("'" + c.Relations + "'");
    tools::DatFields fields;
    fields.Relations = c.Relations;
    std::string bytes = tools::DatBytes(fields);
    converter::DatRecord record;
    std::copy(bytes.begin(), bytes.end(), record.Bytes.begin());
    converter::RelationCodes codes = converter::ScanRelations(record);
    auto cut = [&](bool present, Parent parent) {
      return present ? std::string(common::TrimBlanks(converter::ParentNameText(record, codes, parent))) : "-";
    };
    EXPECT_EQ(cut(codes.HasFather, Parent::kFather), c.Father);
    EXPECT_EQ(cut(codes.HasMother, Parent::kMother), c.Mother);
    EXPECT_EQ(common::TrimBlanks(converter::SpouseNameText(record, codes)), c.Spouse);
  }
}

}  // namespace
