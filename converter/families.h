#pragma once
// Family linking: the relatives that the relationship codes of a record
// name become individuals of their own, and the record's marriage and its
// parents become family records in the temporary family file.
#include <string_view>

#include "converter/state.h"

namespace converter {

// Finds the first "F-", the first "M-" and the deciding spouse code.
void ScanRelations(ConverterState& state);
// The person's family links, the created relatives and the families.
void WriteFamilies(ConverterState& state);
void WriteSpouseFamily(ConverterState& state);
void WriteParentsFamily(ConverterState& state);
enum class Parent { kFather, kMother };
void WriteSingleParent(ConverterState& state, Parent parent);

// The name texts cut from Relations, for the name parser: views of the
// record's field.
std::string_view SpouseNameText(const ConverterState& state);
std::string_view ParentNameText(const ConverterState& state, Parent parent);

}  // namespace converter
