#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>

#include "common/text.h"
#include "converter/families.h"
#include "tools/research_data.h"

namespace {

using converter::Parent;

struct CutCase {
  std::string Relations;
  std::string Father, Mother, Spouse;  // "-" when that relative is absent
};

converter::DatRecord RecordWithRelations(const std::string& relations) {
  tools::DatFields fields;
  fields.Relations = relations;
  std::string bytes = tools::DatBytes(fields);
  converter::DatRecord record;
  std::copy(bytes.begin(), bytes.end(), record.Bytes.begin());
  return record;
}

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
      {"Wolff-Smith", "-", "-", "Smith"},  // the "F-" inside the name is no code
      {std::string(48, 'x') + " F-", "", "-", ""},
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
    converter::DatRecord record = RecordWithRelations(c.Relations);
    converter::RelationCodes codes = converter::ScanRelations(record);
    auto cut = [&](bool present, Parent parent) {
      return present ? std::string(common::TrimBlanks(converter::ParentNameText(record, codes, parent))) : "-";
    };
    EXPECT_EQ(cut(codes.HasFather, Parent::kFather), c.Father);
    EXPECT_EQ(cut(codes.HasMother, Parent::kMother), c.Mother);
    EXPECT_EQ(common::TrimBlanks(converter::SpouseNameOf(record, codes).Text), c.Spouse);
  }
}

struct CodeCase {
  std::string Relations;
  std::string Father, Mother, Spouse;  // "-" when the field has no such code
};

// A code counts where it begins the field or follows a character that is
// no letter; each relative's name then runs to the next code that counts.
TEST(FamilyLinking, CodesCountOnlyWhereNoLetterStandsBeforeThem) {
  const CodeCase cases[] = {
      // The worked examples: codes at the start or after a blank.
      {"F-Thomas Clark M-Ann Wood", "Thomas Clark", "Ann Wood", "-"},
      {"W-Mary Clark", "-", "-", "Mary Clark"},
      // Hyphens inside names make neither relatives nor cuts.
      {"F-John Smith-Jones", "John Smith-Jones", "-", "-"},
      {"son of F-Hans-Peter Lee", "Hans-Peter Lee", "-", "-"},
      {"Wolff-Smith", "-", "-", "-"},
      {"S-Ann Marlow-Smith", "-", "-", "Ann Marlow-Smith"},
      {"F-Tom Howd-Lee", "Tom Howd-Lee", "-", "-"},
      {"F-Tom Jones-Lee M-Ann", "Tom Jones-Lee", "Ann", "-"},
      // The first occurrence that counts gives the position.
      {"Wolff-Smith F-Tom", "Tom", "-", "-"},
      // After a digit or a punctuation mark a code counts.
      {"1F-x", "x", "-", "-"},
      {"(M-Ann)", "-", "Ann)", "-"},
      {"F-Tom Lee,W-Mary Lee", "Tom Lee,", "-", "Mary Lee"},
      {"F-Tom.WD-Ann", "Tom.", "-", "Ann"},
      // A CP437 letter is a letter: the "H-" after u-umlaut is no code.
      {"F-Karl K\x81h-Berg", "Karl K\x81h-Berg", "-", "-"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE("'" + c.Relations + "'");
    converter::DatRecord record = RecordWithRelations(c.Relations);
    converter::RelationCodes codes = converter::ScanRelations(record);
    auto parent = [&](bool present, Parent which) {
      return present ? std::string(common::TrimBlanks(converter::ParentNameText(record, codes, which))) : "-";
    };
    EXPECT_EQ(parent(codes.HasFather, Parent::kFather), c.Father);
    EXPECT_EQ(parent(codes.HasMother, Parent::kMother), c.Mother);
    EXPECT_EQ(codes.HasSpouse ? std::string(common::TrimBlanks(converter::SpouseNameOf(record, codes).Text)) : "-",
              c.Spouse);
  }
}


}  // namespace
