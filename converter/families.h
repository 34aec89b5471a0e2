#pragma once
// Family linking: the relatives that the relationship codes of a record
// name become individuals of their own, and the record's marriage and its
// parents become family records in the temporary family file.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "converter/event_fields.h"
#include "converter/records.h"
#include "converter/state.h"

namespace converter {

// Where a record's Relations field names the person's relatives.
struct RelationCodes {
  // Positions in Relations, from 1; 0 when the code is absent. The parents'
  // are those of their codes' hyphens, the spouse's that of its first letter.
  std::size_t FatherPos = 0;
  std::size_t MotherPos = 0;
  std::size_t SpousePos = 0;
  bool HasFather = false;
  bool HasMother = false;
  // Also set for every marriage record, with or without a spouse code.
  bool HasSpouse = false;
};

// The record's own person, as its families need it.
struct IndividualFacts {
  explicit IndividualFacts(std::int64_t selfNumber) : SelfNumber(selfNumber), SelfText(selfNumber) {}
  std::int64_t SelfNumber;  // the person's individual number
  // Its text, made once for the individual record and each family record.
  common::NumberText SelfText;
  EventKind Event = EventKind::kNoEvent;
  bool IsDivorce = false;
  RelationCodes Relatives;
};

// Finds the first "F-", the first "M-" and the deciding spouse code, each
// where it begins the field or follows a character that is no letter.
RelationCodes ScanRelations(const DatRecord& record);
// The person's family links, the created relatives and the families.
void WriteFamilies(ConverterState& state, const IndividualFacts& person);
void WriteSpouseFamily(ConverterState& state, const IndividualFacts& person);
// The parents' family is given its number's text, already written in the
// person's FAMC line.
void WriteParentsFamily(ConverterState& state, const IndividualFacts& person, std::string_view familyNumber);
enum class Parent { kFather, kMother };
void WriteSingleParent(ConverterState& state, const IndividualFacts& person, Parent parent,
                       std::string_view familyNumber);

// The name texts cut from Relations, for the name parser: views of the
// record's field, with the blanks around them that the parser drops.
struct SpouseName {
  std::string_view Text;
  // "Wife" or "Husband" where the name stood, which stands for no name and
  // gave way to the text before it; empty when the name is the one found.
  std::string_view ReplacedWord;
};
SpouseName SpouseNameOf(const DatRecord& record, const RelationCodes& codes);
std::string_view ParentNameText(const DatRecord& record, const RelationCodes& codes, Parent parent);

}  // namespace converter
