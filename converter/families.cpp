#include "converter/families.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/text.h"
#include "converter/event_fields.h"
#include "converter/ged_file.h"
#include "converter/names.h"

namespace converter {
namespace {

using common::IntToText;
using common::TrimBlanks;


std::string IndiRef(std::int64_t number) { return "@I" + IntToText(number) + "@"; }
std::string FamRef(std::int64_t number) { return "@F" + IntToText(number) + "@"; }

// 1-based position of the first occurrence, 0 when there is none.
std::size_t FindCode(std::string_view text, std::string_view code) {
  std::size_t at = text.find(code);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string UpperSex(const ConverterState& state) { return common::UpCaseText(state.Record.Sex()); }

// A relative's name runs from just after its code's hyphen to just before
// the next code found in the field, so that it never takes in another
// relative's code and name.
std::string TextAfterCode(const ConverterState& state, std::size_t hyphenPos) {
  std::string_view relations = state.Record.Relations();
  std::size_t end = relations.size() + 1;
  const std::array<std::size_t, 3> codeStarts = {state.FatherPos > 0 ? state.FatherPos - 1 : 0,
                                                 state.MotherPos > 0 ? state.MotherPos - 1 : 0, state.SpousePos};
  for (std::size_t start : codeStarts) {
    if (start > hyphenPos) end = std::min(end, start);
  }
  return std::string(relations.substr(hyphenPos, end - hyphenPos - 1));
}

void WriteRefLine(ConverterState& state, std::string_view ref) {
  if (ref[0] != ' ') WriteGedLine(state, {"1 REFN ", ref});
}

// A created relative's individual record: name, sex, reference number and
// the family in which it is a spouse.
void WriteRelative(ConverterState& state, std::string_view nameText, std::string_view sex, std::string_view ref) {
  ++state.IndiCounter;
  WriteGedLine(state, {"0 @I", IntToText(state.IndiCounter), "@ INDI"});
  WriteName(state, nameText);
  WriteGedLine(state, {"1 SEX ", sex});
  WriteRefLine(state, ref);
  WriteGedLine(state, {"1 FAMS ", FamRef(state.FamCounter)});
}

void WriteMarriageFact(ConverterState& state) {
  if (state.EventKind != kMarriage) return;
  if (state.IsDivorce) {
    WriteFamLine(state, "1 DIV Y");
    return;
  }
  std::string_view date = TrimBlanks(state.Record.EventDate());
  std::string_view place = TrimBlanks(state.Record.EventPlace());
  if (date.empty() && place.empty()) return;
  WriteFamLine(state, "1 MARR");
  if (!date.empty()) WriteFamLine(state, {"2 DATE ", date});
  if (!place.empty()) WriteFamLine(state, {"2 PLAC ", place});
}

std::string_view ParentSex(Parent parent) { return parent == Parent::kFather ? "M" : "F"; }

}  // namespace

void ScanRelations(ConverterState& state) {
  std::string upper = common::UpCaseText(state.Record.Relations());
  std::size_t father = FindCode(upper, "F-");
  std::size_t mother = FindCode(upper, "M-");
  state.FatherPos = father > 0 ? father + 1 : 0;
  state.MotherPos = mother > 0 ? mother + 1 : 0;
  state.SpousePos = 0;
  // The later code of this list decides, each at its first occurrence.
  for (std::string_view code : {"S-", "H-", "W-", "WD-"}) {
    if (std::size_t at = FindCode(upper, code)) state.SpousePos = at;
  }
  state.HasFather = state.FatherPos > 0;
  state.HasMother = state.MotherPos > 0;
  state.HasSpouse = state.SpousePos > 0;
}

std::string SpouseNameText(const ConverterState& state) {
  std::string_view relations = state.Record.Relations();
  std::string_view trimmed = TrimBlanks(relations);
  std::string name;
  std::size_t before = 0;  // the characters before the spouse's code or hyphen
  if (trimmed.find('-') == std::string_view::npos) {
    name = trimmed;
  } else if (state.SpousePos > 0) {
    std::size_t hyphenPos = relations.find('-', state.SpousePos - 1) + 1;
    name = TrimBlanks(TextAfterCode(state, hyphenPos));
    before = state.SpousePos - 1;
  } else {
    // No spouse code: the spouse is what follows the first hyphen.
    std::size_t hyphen = relations.find('-');
    name = TrimBlanks(relations.substr(hyphen + 1));
    before = hyphen;
  }
  if (name == "Wife" || name == "Husband") name = std::string(relations.substr(0, before));
  return name;
}

std::string ParentNameText(const ConverterState& state, Parent parent) {
  return TextAfterCode(state, parent == Parent::kFather ? state.FatherPos : state.MotherPos);
}

void WriteFamilies(ConverterState& state) {
  bool hasParent = state.HasFather || state.HasMother;
  if (state.HasSpouse) {
    // The parents' family is written right after the spouse family.
    if (hasParent) WriteGedLine(state, {"1 FAMC ", FamRef(state.FamCounter + 1)});
    WriteSpouseFamily(state);
  }
  if (!hasParent) return;
  if (!state.HasSpouse) WriteGedLine(state, {"1 FAMC ", FamRef(state.FamCounter)});
  if (state.HasFather && state.HasMother) {
    WriteParentsFamily(state);
  } else {
    WriteSingleParent(state, state.HasFather ? Parent::kFather : Parent::kMother);
  }
  ++state.FamCounter;
}

void WriteSpouseFamily(ConverterState& state) {
  WriteGedLine(state, {"1 FAMS ", FamRef(state.FamCounter)});
  WriteFamLine(state, {"0 ", FamRef(state.FamCounter), " FAM"});
  std::string sex = UpperSex(state);
  WriteRelative(state, SpouseNameText(state), sex == "M" ? "F" : "M", state.Record.RelRef1());
  std::int64_t spouse = state.IndiCounter;
  if (sex == "M") {
    WriteFamLine(state, {"1 HUSB ", IndiRef(state.SelfNumber)});
    WriteFamLine(state, {"1 WIFE ", IndiRef(spouse)});
  } else if (sex == "F") {
    WriteFamLine(state, {"1 HUSB ", IndiRef(spouse)});
    WriteFamLine(state, {"1 WIFE ", IndiRef(state.SelfNumber)});
  }
  WriteMarriageFact(state);
  ++state.FamCounter;
}

void WriteParentsFamily(ConverterState& state) {
  bool fatherFirst = state.FatherPos < state.MotherPos || state.MotherPos == 0;
  Parent first = fatherFirst ? Parent::kFather : Parent::kMother;
  Parent second = fatherFirst ? Parent::kMother : Parent::kFather;
  WriteRelative(state, ParentNameText(state, first), ParentSex(first), state.Record.RelRef1());
  std::int64_t firstNumber = state.IndiCounter;
  WriteRelative(state, ParentNameText(state, second), ParentSex(second), state.Record.RelRef2());
  std::int64_t secondNumber = state.IndiCounter;
  WriteFamLine(state, {"0 ", FamRef(state.FamCounter), " FAM"});
  WriteFamLine(state, {"1 HUSB ", IndiRef(fatherFirst ? firstNumber : secondNumber)});
  WriteFamLine(state, {"1 WIFE ", IndiRef(fatherFirst ? secondNumber : firstNumber)});
  WriteFamLine(state, {"1 CHIL ", IndiRef(state.SelfNumber)});
}

void WriteSingleParent(ConverterState& state, Parent parent) {
  WriteRelative(state, ParentNameText(state, parent), ParentSex(parent), state.Record.RelRef1());
  WriteFamLine(state, {"0 ", FamRef(state.FamCounter), " FAM"});
  WriteFamLine(state, {parent == Parent::kFather ? "1 HUSB " : "1 WIFE ", IndiRef(state.IndiCounter)});
  WriteFamLine(state, {"1 CHIL ", IndiRef(state.SelfNumber)});
}

}  // namespace converter
